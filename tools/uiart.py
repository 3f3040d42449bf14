"""The look of Tintaro's screens: bright rounded pictures with a dark outline
and a soft shine, drawn with cairo."""
import math

import cairo

from tinart import blob, circle, poly, rrect, star, write_png

INK = (0.20, 0.16, 0.28)          # outline colour of every UI picture
LINE = 4.0


def rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


PALETTE = {
    "red": rgb("#ef4b4b"), "orange": rgb("#ff9f2e"), "yellow": rgb("#ffd43b"), "green": rgb("#5cc45a"),
    "teal": rgb("#2ec4b6"), "blue": rgb("#3d8bfd"), "sky": rgb("#9ad8ff"), "purple": rgb("#9b6bdf"),
    "pink": rgb("#ff7eb6"), "wood": rgb("#c98a4b"), "wood_dark": rgb("#8f5a2b"), "cream": rgb("#fff6df"),
    "white": (1, 1, 1), "grass": rgb("#7ed957"), "paper": rgb("#fffdf6"),
}


class Pic:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.c = cairo.Context(self.s)
        self.c.set_line_join(cairo.LINE_JOIN_ROUND)
        self.c.set_line_cap(cairo.LINE_CAP_ROUND)

    def fill(self, path, color, outline=True, width=LINE, alpha=1.0, shine=True):
        c = self.c
        c.new_path()
        path(c)
        c.set_source_rgba(color[0], color[1], color[2], alpha)
        c.fill_preserve()
        if shine:
            x0, y0, x1, y1 = c.fill_extents()
            g = cairo.LinearGradient(0, y0, 0, y1)
            g.add_color_stop_rgba(0, 1, 1, 1, 0.35)
            g.add_color_stop_rgba(0.45, 1, 1, 1, 0.0)
            g.add_color_stop_rgba(1, 0, 0, 0, 0.12)
            c.set_source(g)
            c.fill_preserve()
        if outline:
            c.set_source_rgba(*INK, 1)
            c.set_line_width(width)
            c.stroke()
        c.new_path()

    def line(self, path, color=INK, width=LINE):
        c = self.c
        c.new_path()
        path(c)
        c.set_source_rgba(color[0], color[1], color[2], 1)
        c.set_line_width(width)
        c.stroke()

    def text(self, s, x, y, size, color=(1, 1, 1), outline=True, anchor="center", bold=True):
        c = self.c
        c.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL,
                           cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
        c.set_font_size(size)
        ext = c.text_extents(s)
        if anchor == "center":
            tx = x - ext.width / 2 - ext.x_bearing
        elif anchor == "right":
            tx = x - ext.width - ext.x_bearing
        else:
            tx = x
        ty = y - ext.height / 2 - ext.y_bearing
        c.new_path()
        c.move_to(tx, ty)
        c.text_path(s)
        if outline:
            c.set_source_rgba(*INK, 1)
            c.set_line_width(size * 0.16)
            c.stroke_preserve()
        c.set_source_rgba(color[0], color[1], color[2], 1)
        c.fill()
        c.new_path()

    def save(self, path):
        self.s.flush()
        write_png(self.s, path)


# ---------------------------------------------------------------- icons

def icon_back(p, cx, cy, r, color=(1, 1, 1)):
    pts = [(cx - r * 0.7, cy), (cx + r * 0.05, cy - r * 0.62), (cx + r * 0.05, cy - r * 0.25),
           (cx + r * 0.65, cy - r * 0.25), (cx + r * 0.65, cy + r * 0.25), (cx + r * 0.05, cy + r * 0.25),
           (cx + r * 0.05, cy + r * 0.62)]
    p.fill(blob(pts, 0.15), color, width=3, shine=False)


def icon_gear(p, cx, cy, r, color=(1, 1, 1)):
    pts = []
    for i in range(32):
        a = 2 * math.pi * i / 32
        rr = r if (i // 2) % 2 == 0 else r * 0.78
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    p.fill(blob(pts, 0.2), color, width=3, shine=False)
    p.fill(circle(cx, cy, r * 0.32), PALETTE["blue"], width=3, shine=False)


def icon_check(p, cx, cy, r, color=(1, 1, 1)):
    def path(c):
        c.move_to(cx - r * 0.6, cy)
        c.line_to(cx - r * 0.15, cy + r * 0.45)
        c.line_to(cx + r * 0.65, cy - r * 0.45)
    p.line(path, INK, r * 0.42)
    p.line(path, color, r * 0.26)


def icon_cross(p, cx, cy, r, color=(1, 1, 1)):
    for a, b in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
        def path(c, a=a, b=b):
            c.move_to(cx + a[0] * r * 0.5, cy + a[1] * r * 0.5)
            c.line_to(cx + b[0] * r * 0.5, cy + b[1] * r * 0.5)
        p.line(path, INK, r * 0.42)
    for a, b in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
        def path(c, a=a, b=b):
            c.move_to(cx + a[0] * r * 0.5, cy + a[1] * r * 0.5)
            c.line_to(cx + b[0] * r * 0.5, cy + b[1] * r * 0.5)
        p.line(path, color, r * 0.24)


def icon_arrow(p, cx, cy, r, direction, color=(1, 1, 1)):
    s = 1 if direction == "right" else -1
    pts = [(cx + s * r * 0.7, cy), (cx - s * r * 0.3, cy - r * 0.7), (cx - s * r * 0.3, cy + r * 0.7)]
    p.fill(blob(pts, 0.2), color, width=3, shine=False)


def icon_refresh(p, cx, cy, r, color=(1, 1, 1)):
    def path(c):
        c.new_sub_path()
        c.arc(cx, cy, r * 0.55, math.radians(40), math.radians(320))
    p.line(path, INK, r * 0.36)
    p.line(path, color, r * 0.2)
    a = math.radians(320)
    tx, ty = cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a)
    p.fill(blob([(tx + r * 0.32, ty - r * 0.1), (tx - r * 0.05, ty + r * 0.38), (tx - r * 0.28, ty - r * 0.3)], 0.1),
           color, width=3, shine=False)


def icon_undo(p, cx, cy, r, direction="left", color=(1, 1, 1)):
    """A hooked arrow pointing back (left) or forward again (right)."""
    s = -1 if direction == "left" else 1
    ax, ay, ar = cx - s * r * 0.1, cy + r * 0.05, r * 0.45   # the hook's half circle

    def path(c):
        c.move_to(ax + s * r * 0.1, ay - ar)
        c.line_to(ax, ay - ar)
        if s < 0:
            c.arc(ax, ay, ar, -math.pi / 2, math.pi / 2)
        else:
            c.arc_negative(ax, ay, ar, -math.pi / 2, math.pi / 2)
        c.line_to(ax - s * r * 0.35, ay + ar)
    p.line(path, INK, r * 0.38)
    p.line(path, color, r * 0.22)
    tx, ty = ax + s * r * 0.1, ay - ar
    p.fill(poly([(tx + s * r * 0.52, ty), (tx - s * r * 0.02, ty - r * 0.42), (tx - s * r * 0.02, ty + r * 0.42)]),
           color, width=3, shine=False)


def icon_page(p, cx, cy, r, coloured, badge):
    """A sheet of paper, blank or coloured in, with a tick, a cross or a start-again badge."""
    w, h = r * 1.1, r * 1.4
    x0, y0 = cx - w / 2 - r * 0.12, cy - h / 2
    p.fill(rrect(x0, y0, w, h, r * 0.1), PALETTE["white"], width=3, shine=False)
    if coloured:
        p.c.save()
        rrect(x0, y0, w, h, r * 0.1)(p.c)
        p.c.clip()
        for i, col in enumerate((PALETTE["red"], PALETTE["yellow"], PALETTE["blue"])):
            yy = y0 + h * (0.25 + 0.25 * i)
            p.line(lambda c, yy=yy: (c.move_to(x0 + w * 0.15, yy),
                                     c.curve_to(x0 + w * 0.4, yy - r * 0.25, x0 + w * 0.6, yy + r * 0.25,
                                                x0 + w * 0.88, yy)), col, r * 0.2)
        p.c.restore()
        p.fill(rrect(x0, y0, w, h, r * 0.1), PALETTE["white"], width=3, alpha=0.0, shine=False)
    bx, by, br = cx + r * 0.45, cy + r * 0.45, r * 0.42
    badges = {"tick": (PALETTE["green"], icon_check), "cross": (PALETTE["red"], icon_cross),
              "again": (PALETTE["orange"], icon_refresh)}
    color, icon = badges[badge]
    p.fill(circle(bx, by, br), color, width=3, shine=False)
    icon(p, bx, by, br)


def icon_camera(p, cx, cy, r, color=(1, 1, 1)):
    p.fill(rrect(cx - r * 0.75, cy - r * 0.45, r * 1.5, r * 1.0, r * 0.18), color, width=3, shine=False)
    p.fill(rrect(cx - r * 0.3, cy - r * 0.62, r * 0.6, r * 0.25, r * 0.08), color, width=3, shine=False)
    p.fill(circle(cx, cy + r * 0.05, r * 0.32), PALETTE["sky"], width=3, shine=False)


def icon_save(p, cx, cy, r, color=(1, 1, 1)):
    """A picture frame with a star: "keep my picture"."""
    p.fill(rrect(cx - r * 0.7, cy - r * 0.6, r * 1.4, r * 1.2, r * 0.15), color, width=3, shine=False)
    p.fill(rrect(cx - r * 0.48, cy - r * 0.38, r * 0.96, r * 0.76, r * 0.08), PALETTE["sky"], width=3, shine=False)
    p.fill(star(cx, cy + r * 0.02, r * 0.32, r * 0.14), PALETTE["yellow"], width=2.5, shine=False)


def icon_note(p, cx, cy, r, color=(1, 1, 1)):
    p.fill(circle(cx - r * 0.3, cy + r * 0.4, r * 0.26), color, width=3, shine=False)
    p.fill(circle(cx + r * 0.4, cy + r * 0.28, r * 0.26), color, width=3, shine=False)
    p.fill(blob([(cx - r * 0.1, cy + r * 0.4), (cx - r * 0.1, cy - r * 0.55), (cx + r * 0.66, cy - r * 0.7),
                 (cx + r * 0.66, cy + r * 0.28), (cx + r * 0.5, cy + r * 0.28), (cx + r * 0.5, cy - r * 0.4),
                 (cx + r * 0.06, cy - r * 0.28), (cx + r * 0.06, cy + r * 0.4)], 0.05), color, width=3, shine=False)


def icon_speaker(p, cx, cy, r, color=(1, 1, 1)):
    p.fill(blob([(cx - r * 0.7, cy - r * 0.25), (cx - r * 0.3, cy - r * 0.25), (cx + r * 0.15, cy - r * 0.65),
                 (cx + r * 0.15, cy + r * 0.65), (cx - r * 0.3, cy + r * 0.25), (cx - r * 0.7, cy + r * 0.25)], 0.05),
           color, width=3, shine=False)
    for k in (0.45, 0.7):
        def path(c, k=k):
            c.new_sub_path()
            c.arc(cx + r * 0.1, cy, r * k, math.radians(-45), math.radians(45))
        p.line(path, INK, r * 0.2)
        p.line(path, color, r * 0.09)


def round_button(path, size, color, icon, **kw):
    p = Pic(size, size)
    r = size / 2.0
    p.fill(circle(r, r + 2, r - 4), tuple(v * 0.7 for v in color), shine=False)     # shadow lip
    p.fill(circle(r, r - 1, r - 5), color)
    icon(p, r, r - 1, r * 0.62, **kw)
    p.save(path)
