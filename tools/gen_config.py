#!/usr/bin/python3
"""The brush catalog, the colour list and every picture the brush catalog
names: brush tips at all eight sizes, gold pen and roller pattern textures,
pattern choices, roller skins and the stamp atlas."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cairo  # noqa: E402

import frame  # noqa: E402
import plist  # noqa: E402
import sheets  # noqa: E402
from tinart import blob, circle, ellipse, poly, rrect, star, write_png  # noqa: E402

SIZE_TEXTS = ["1", "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3"]

# 24 bright colours, roughly in rainbow order, then brown, grey, black, white.
COLORS = [
    (230, 30, 40), (250, 110, 90), (250, 140, 20), (255, 190, 140), (255, 215, 0),
    (250, 240, 120), (150, 210, 40), (40, 170, 70), (120, 220, 180), (0, 150, 150),
    (70, 180, 240), (160, 210, 250), (30, 90, 210), (30, 40, 120), (130, 60, 180),
    (190, 150, 230), (250, 120, 180), (255, 190, 215), (210, 40, 140), (140, 85, 40),
    (210, 170, 110), (150, 150, 155), (40, 40, 40), (255, 255, 255),
]
GOLD_PEN_COLOR_INDICES = [0, 2, 6, 7, 10, 12, 14, 16, 18, 19, 20, 21]

# Tip base size (the "1" image) and look of each brush-tip folder.
TIPS = {
    "1": (22, "round"),      # pencil
    "2": (40, "crayon"),
    "3": (44, "round"),      # marker
    "4": (56, "soft"),       # paintbrush
    "5": (60, "roller"),
    "6": (44, "round"),      # gold pen
    "7": (40, "round"),      # seal (the stamp itself is a sprite)
    "8": (46, "round"),      # rainbow pen
    "9": (60, "spray"),
    "10": (64, "round"),     # eraser
}

PEN_SIZE = "{76,104}"
PEN_OFFSET = "{38,8}"


def pen(name, tip, density=4, opacity=100, color=False, select=False, original=None,
        changes="body cap tip", steps=None):
    d = {"Name": name, "Size": PEN_SIZE, "Offset": PEN_OFFSET, "BrushIndex": tip,
         "Density": density, "Opacity": opacity}
    if steps:
        d["StepMax"], d["StepMin"] = steps
    if color:
        d["Color"] = True
    if select:
        d["Select"] = True
    if original:
        d["OriginalColor"] = "%d %d %d" % original
    d["Changes"] = changes
    return d


# Entry 0 is the brush in force before the scene picks its first pen; the
# pens list shows entries 1 to 11. The fill pen (the bucket) fills a whole
# region at one tap; its tip only sets how far from an outline a tap may
# land and still find the region.
BRUSHES = [
    pen("pencil", "1", color=True, original=(40, 40, 40)),
    pen("crayon", "2", density=5, color=True, original=(230, 30, 40)),
    pen("marker", "3", color=True, original=(30, 90, 210)),
    pen("paintbrush", "4", opacity=90, color=True, original=(40, 170, 70), steps=(4.5, 2.0)),
    pen("rollerbrush", "5", select=True, changes="roll roll roll"),
    pen("gold_pen_body", "6", select=True, changes="body cap tip"),
    pen("seal", "7", changes="body body body"),
    pen("rainbowpen", "8", changes="body body body"),
    pen("spray", "9", density=3, opacity=70, color=True, original=(250, 120, 180)),
    pen("pencil", "1", color=True, original=(255, 215, 0)),
    pen("eraser", "10", changes="body body body"),
    pen("fillbucket", "3", color=True, original=(70, 180, 240), changes="body tip tip"),
]

TEXTURE_SIZE = (772, 768)   # at least the canvas: picture width x the tallest window


def surface(w, h, fmt=cairo.FORMAT_ARGB32):
    s = cairo.ImageSurface(fmt, w, h)
    return s, cairo.Context(s)


class Rand:
    """A small fixed generator so textures are the same on every run."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (1103515245 * self.s + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF


# ---------------------------------------------------------------- brush tips

def tip_image(kind, size, seed):
    s, c = surface(size, size)
    r = size / 2.0
    c.set_source_rgba(1, 1, 1, 1)
    if kind == "round":
        c.arc(r, r, r - 0.5, 0, 2 * math.pi)
        c.fill()
    elif kind == "soft":
        g = cairo.RadialGradient(r, r, 0, r, r, r)
        g.add_color_stop_rgba(0, 1, 1, 1, 1)
        g.add_color_stop_rgba(0.55, 1, 1, 1, 0.9)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        c.set_source(g)
        c.arc(r, r, r, 0, 2 * math.pi)
        c.fill()
    elif kind == "roller":
        c.rectangle(0, size * 0.08, size, size * 0.84)
        c.fill()
    elif kind in ("crayon", "spray"):
        rnd = Rand(seed)
        if kind == "crayon":
            c.arc(r, r, r - 0.5, 0, 2 * math.pi)
            c.clip()
            c.paint_with_alpha(0.55)
            dots, dr = int(size * size * 0.12), max(0.6, size / 40.0)
        else:
            dots, dr = int(size * 2.2), max(0.7, size / 28.0)
        for _ in range(dots):
            a = rnd.next() * 2 * math.pi
            d = math.sqrt(rnd.next()) * (r - dr - 0.5)
            c.arc(r + d * math.cos(a), r + d * math.sin(a), dr, 0, 2 * math.pi)
            c.fill()
    return s


def make_tips(root):
    for index, (base, kind) in TIPS.items():
        for t in SIZE_TEXTS:
            size = max(4, int(round(base * float(t))))
            path = os.path.join(root, "game", "brushstroke", index, "%s-%s.png" % (index, t))
            write_png(tip_image(kind, size, seed=int(index) * 97 + size), path)


# ---------------------------------------------------------------- gold pen

def gold_texture(rgb, seed):
    w, h = TEXTURE_SIZE
    s, c = surface(w, h, cairo.FORMAT_RGB24)
    r, g, b = (v / 255.0 for v in rgb)

    def mix(k, t):
        return (k + (1 - k) * t)

    light = (mix(r, 0.65), mix(g, 0.65), mix(b, 0.65))
    dark = (r * 0.55, g * 0.55, b * 0.55)
    base = (r * 0.85 + 0.08, g * 0.85 + 0.06, b * 0.85)
    lg = cairo.LinearGradient(0, 0, w, h)
    for i in range(9):
        t = i / 8.0
        col = (light, base, dark, base, light, base, dark, base, light)[i]
        lg.add_color_stop_rgb(t, *col)
    c.set_source(lg)
    c.paint()
    rnd = Rand(seed)
    for _ in range(260):                    # glitter
        x, y = rnd.next() * w, rnd.next() * h
        rr = 1.5 + rnd.next() * 3.5
        c.set_source_rgba(1, 1, 1, 0.55 + 0.45 * rnd.next())
        c.move_to(x - rr * 2, y)
        c.line_to(x, y - rr * 0.4)
        c.line_to(x + rr * 2, y)
        c.line_to(x, y + rr * 0.4)
        c.close_path()
        c.move_to(x, y - rr * 2)
        c.line_to(x + rr * 0.4, y)
        c.line_to(x, y + rr * 2)
        c.line_to(x - rr * 0.4, y)
        c.close_path()
        c.fill()
    return s


# ---------------------------------------------------------------- patterns

def _fill_bg(c, w, h, rgb):
    c.set_source_rgb(*(v / 255.0 for v in rgb))
    c.rectangle(0, 0, w, h)
    c.fill()


def _rgb(c, rgb):
    c.set_source_rgb(*(v / 255.0 for v in rgb))


def pattern_draw(n, c, w, h):
    """Twelve cheerful patterns, each tiled over w x h."""
    C = COLORS
    if n == 1:      # candy stripes
        _fill_bg(c, w, h, C[17])
        _rgb(c, C[16])
        for x in range(-h, w + h, 48):
            c.move_to(x, 0); c.line_to(x + 24, 0); c.line_to(x + 24 + h, h); c.line_to(x + h, h)
            c.close_path()
        c.fill()
    elif n == 2:    # polka dots
        _fill_bg(c, w, h, C[11])
        _rgb(c, C[23])
        for j, y in enumerate(range(0, h + 40, 40)):
            for x in range(-40, w + 40, 40):
                c.arc(x + (20 if j % 2 else 0), y, 10, 0, 2 * math.pi)
                c.fill()
    elif n == 3:    # stars
        _fill_bg(c, w, h, C[13])
        _rgb(c, C[4])
        for j, y in enumerate(range(20, h + 60, 60)):
            for x in range(0, w + 60, 60):
                star(x + (30 if j % 2 else 0), y, 16, 7)(c)
                c.fill()
    elif n == 4:    # hearts
        _fill_bg(c, w, h, C[23])
        _rgb(c, C[0])
        for j, y in enumerate(range(20, h + 56, 56)):
            for x in range(0, w + 56, 56):
                cx, cy = x + (28 if j % 2 else 0), y
                c.move_to(cx, cy + 14)
                c.curve_to(cx - 22, cy, cx - 12, cy - 16, cx, cy - 6)
                c.curve_to(cx + 12, cy - 16, cx + 22, cy, cx, cy + 14)
                c.fill()
    elif n == 5:    # checks
        _fill_bg(c, w, h, C[5])
        _rgb(c, C[2])
        for j in range(0, h // 32 + 1):
            for i in range(0, w // 32 + 1):
                if (i + j) % 2 == 0:
                    c.rectangle(i * 32, j * 32, 32, 32)
        c.fill()
    elif n == 6:    # zigzag
        _fill_bg(c, w, h, C[8])
        _rgb(c, C[9])
        c.set_line_width(10)
        for y in range(10, h + 40, 40):
            c.move_to(0, y)
            for x in range(0, w + 40, 40):
                c.line_to(x + 20, y - 14)
                c.line_to(x + 40, y)
            c.stroke()
    elif n == 7:    # waves
        _fill_bg(c, w, h, C[10])
        _rgb(c, C[23])
        c.set_line_width(8)
        for y in range(10, h + 36, 36):
            c.move_to(0, y)
            for x in range(0, w + 60, 60):
                c.curve_to(x + 15, y - 14, x + 45, y + 14, x + 60, y)
            c.stroke()
    elif n == 8:    # flowers
        _fill_bg(c, w, h, C[6])
        for j, y in enumerate(range(24, h + 64, 64)):
            for x in range(0, w + 64, 64):
                cx = x + (32 if j % 2 else 0)
                _rgb(c, C[23])
                for k in range(5):
                    a = k * 2 * math.pi / 5
                    c.arc(cx + 10 * math.cos(a), y + 10 * math.sin(a), 8, 0, 2 * math.pi)
                    c.fill()
                _rgb(c, C[4])
                c.arc(cx, y, 6, 0, 2 * math.pi)
                c.fill()
    elif n == 9:    # rainbow stripes
        bands = [C[0], C[2], C[4], C[7], C[10], C[14]]
        for i, y in enumerate(range(0, h, 24)):
            _rgb(c, bands[i % len(bands)])
            c.rectangle(0, y, w, 24)
            c.fill()
    elif n == 10:   # bricks
        _fill_bg(c, w, h, C[1])
        _rgb(c, C[3])
        c.set_line_width(4)
        for j, y in enumerate(range(0, h + 30, 30)):
            c.move_to(0, y); c.line_to(w, y)
            for x in range(-60 if j % 2 else -30, w + 60, 60):
                c.move_to(x, y); c.line_to(x, y + 30)
        c.stroke()
    elif n == 11:   # fish scales
        _fill_bg(c, w, h, C[15])
        _rgb(c, C[14])
        c.set_line_width(4)
        for j, y in enumerate(range(0, h + 24, 24)):
            for x in range(-24, w + 48, 48):
                cx = x + (24 if j % 2 else 0)
                c.new_sub_path()
                c.arc(cx, y, 24, 0, math.pi)
                c.stroke()
    else:           # confetti
        _fill_bg(c, w, h, C[23])
        rnd = Rand(12)
        palette = [C[0], C[2], C[4], C[7], C[10], C[14], C[16]]
        for _ in range(int(w * h / 900)):
            _rgb(c, palette[int(rnd.next() * len(palette)) % len(palette)])
            x, y = rnd.next() * w, rnd.next() * h
            c.save()
            c.translate(x, y)
            c.rotate(rnd.next() * math.pi)
            c.rectangle(-6, -3, 12, 6)
            c.fill()
            c.restore()


def pattern_texture(n, w, h):
    s, c = surface(w, h, cairo.FORMAT_RGB24)
    pattern_draw(n, c, w, h)
    return s


def pattern_choice(n):
    """The round swatch shown for a pattern."""
    size = 64
    s, c = surface(size, size)
    c.arc(32, 32, 29, 0, 2 * math.pi)
    c.save()
    c.clip()
    pattern_draw(n, c, size, size)
    c.restore()
    c.arc(32, 32, 29, 0, 2 * math.pi)
    c.set_source_rgb(1, 1, 1)
    c.set_line_width(4)
    c.stroke()
    return s


def roller_skin(n):
    """The roller's paint cylinder covered with pattern n (the roller pen's
    "roll" bone shows it)."""
    w, h = 64, 28
    s, c = surface(w, h)
    rrect(1, 1, w - 2, h - 2, 10)(c)
    c.save()
    c.clip()
    pattern_draw(n, c, w, h)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.35)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.25)
    c.set_source(g)
    c.paint()
    c.restore()
    rrect(1, 1, w - 2, h - 2, 10)(c)
    c.set_source_rgb(0.25, 0.2, 0.2)
    c.set_line_width(2)
    c.stroke()
    return s


# ---------------------------------------------------------------- stamps

def stamp_paths():
    """Ten stamp shapes in a 72 x 72 box (tinted by the game)."""
    def heart(c):
        c.move_to(36, 62)
        c.curve_to(-6, 34, 12, 2, 36, 20)
        c.curve_to(60, 2, 78, 34, 36, 62)
        c.close_path()

    def flower(c):
        for k in range(6):
            a = k * math.pi / 3
            circle(36 + 17 * math.cos(a), 36 + 17 * math.sin(a), 14)(c)

    def paw(c):
        ellipse(36, 46, 17, 14)(c)
        for x, y in ((16, 26), (29, 16), (43, 16), (56, 26)):
            circle(x, y, 8)(c)

    def fish(c):
        ellipse(30, 36, 24, 17)(c)
        blob([(46, 36), (68, 18), (62, 36), (68, 54)], 0.3)(c)

    def butterfly(c):
        ellipse(22, 26, 16, 14, -0.5)(c)
        ellipse(50, 26, 16, 14, 0.5)(c)
        ellipse(24, 50, 12, 10, 0.4)(c)
        ellipse(48, 50, 12, 10, -0.4)(c)
        ellipse(36, 38, 5, 22)(c)

    def moon(c):
        c.new_sub_path()
        c.arc(36, 36, 28, math.radians(60), math.radians(300))
        c.arc_negative(50, 36, 22, math.radians(235), math.radians(125))
        c.close_path()

    def sun(c):
        circle(36, 36, 16)(c)
        for k in range(8):
            a = k * math.pi / 4
            ellipse(36 + 27 * math.cos(a), 36 + 27 * math.sin(a), 7, 4, a)(c)

    def apple(c):
        blob([(36, 22), (58, 18), (64, 44), (46, 66), (36, 62), (26, 66), (8, 44), (14, 18)], 0.9)(c)
        ellipse(46, 12, 9, 5, -0.5)(c)

    def cloud(c):
        for x, y, r in ((20, 42, 14), (36, 32, 18), (54, 42, 14), (36, 48, 14)):
            circle(x, y, r)(c)

    return [star(36, 38, 32, 14), heart, flower, paw, fish, butterfly, moon, sun, apple, cloud]


def stamp_image(path_fn):
    s, c = surface(76, 76)
    c.translate(2, 2)
    c.new_path()
    path_fn(c)
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    # the rim first and the fill over it, so overlapping parts show one outline
    c.set_source_rgb(0.62, 0.62, 0.62)     # a soft rim that the tint darkens
    c.set_line_width(6)
    c.stroke_preserve()
    c.set_source_rgb(1, 1, 1)
    c.fill()
    return s


# ---------------------------------------------------------------- catalog

def write_catalog(root):
    plist.write(os.path.join(root, "config", "brushStroke.plist"), BRUSHES)
    plist.write(os.path.join(root, "config", "colors.plist"), ["%d %d %d" % c for c in COLORS])


def main(root):
    write_catalog(root)
    make_tips(root)
    gw, gh = TEXTURE_SIZE
    for n, ci in enumerate(GOLD_PEN_COLOR_INDICES, start=1):
        write_png(gold_texture(COLORS[ci], seed=n), os.path.join(root, "game", "goldpen", "goldpen%d.png" % n))
    for n in range(1, 13):
        write_png(pattern_texture(n, gw, gh), os.path.join(root, "game", "pattern", "pattern%d.png" % n))
        write_png(pattern_choice(n), os.path.join(root, "game", "pattern_select", "pattern_sel%d.png" % n))
        write_png(roller_skin(n), os.path.join(root, "game", "roller", "roller%d.png" % n))
    frames = [("stamp%d.png" % (i + 1), stamp_image(p)) for i, p in enumerate(stamp_paths())]
    sheets.write_sheet(os.path.join(root, "game", "stamp"), "Stamp0", frames)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
