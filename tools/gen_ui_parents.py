"""The screens for grown-ups and for the child's own pictures: the parental
gate, the "My pictures" gallery with its large view, the gallery button of
the shelf, the question before a picture is deleted, the gate's switch in
the settings dialog and the picture that flies into the gallery button
after a save. Drawn in the style of the other screens (tools/uiart.py)."""
import math
import os

import cairo

import uiart
from tinart import blob, circle, rrect, star
from uiart import INK, PALETTE as P, Pic

# The gate's hold buttons sit this far apart (design units): two thumbs of a
# grown-up holding the device reach them; one small hand does not.
HOLD_APART = 440
CARD = (250, 200)          # one thumbnail card of the gallery
THUMB = (226, 168)         # the picture's room on a card
BIG = (640, 520)           # the frame of the large view
BIG_PICTURE = (596, 476)   # the picture's room in it


# ---------------------------------------------------------------- icons

def icon_hand(p, cx, cy, r, color=(1, 1, 1)):
    """An open hand, palm towards the viewer: "put your finger here"."""
    palm = [(cx - r * 0.55, cy + r * 0.05), (cx - r * 0.5, cy + r * 0.6), (cx, cy + r * 0.85),
            (cx + r * 0.5, cy + r * 0.6), (cx + r * 0.55, cy + r * 0.05), (cx, cy - r * 0.1)]
    for k, dx in enumerate((-0.42, -0.14, 0.14, 0.42)):
        top = cy - r * (0.75 if k in (1, 2) else 0.6)
        p.fill(rrect(cx + dx * r - r * 0.12, top, r * 0.24, cy - top + r * 0.2, r * 0.12), color, width=3,
               shine=False)
    p.fill(rrect(cx - r * 0.95, cy - r * 0.05, r * 0.55, r * 0.22, r * 0.11), color, width=3, shine=False)
    p.fill(blob(palm, 0.45), color, width=3, shine=False)


def icon_bin(p, cx, cy, r, color=(1, 1, 1)):
    p.fill(rrect(cx - r * 0.5, cy - r * 0.35, r * 1.0, r * 1.05, r * 0.12), color, width=3, shine=False)
    p.fill(rrect(cx - r * 0.68, cy - r * 0.58, r * 1.36, r * 0.2, r * 0.08), color, width=3, shine=False)
    p.fill(rrect(cx - r * 0.18, cy - r * 0.75, r * 0.36, r * 0.2, r * 0.06), color, width=3, shine=False)
    for dx in (-0.22, 0, 0.22):
        p.line(lambda c, dx=dx: (c.move_to(cx + dx * r, cy - r * 0.18), c.line_to(cx + dx * r, cy + r * 0.52)),
               INK, 3)


def icon_share(p, cx, cy, r, color=(1, 1, 1)):
    """A letter with a heart: "send my picture"."""
    p.fill(rrect(cx - r * 0.75, cy - r * 0.45, r * 1.5, r * 1.0, r * 0.1), color, width=3, shine=False)
    p.line(lambda c: (c.move_to(cx - r * 0.7, cy - r * 0.4), c.line_to(cx, cy + r * 0.12),
                      c.line_to(cx + r * 0.7, cy - r * 0.4)), INK, 3)
    heart = [(cx, cy + r * 0.42), (cx - r * 0.3, cy + r * 0.12), (cx - r * 0.18, cy - r * 0.05), (cx, cy + r * 0.05),
             (cx + r * 0.18, cy - r * 0.05), (cx + r * 0.3, cy + r * 0.12)]
    p.fill(blob(heart, 0.35), P["pink"], width=2.5, shine=False)


def icon_gallery(p, cx, cy, r, color=(1, 1, 1)):
    """Two framed pictures, one behind the other: "my pictures"."""
    p.fill(rrect(cx - r * 0.45, cy - r * 0.75, r * 1.2, r * 1.0, r * 0.12), P["cream"], width=3, shine=False)
    p.fill(rrect(cx - r * 0.8, cy - r * 0.35, r * 1.25, r * 1.05, r * 0.12), color, width=3, shine=False)
    p.fill(rrect(cx - r * 0.62, cy - r * 0.18, r * 0.9, r * 0.7, r * 0.06), P["sky"], width=3, shine=False)
    p.fill(circle(cx - r * 0.1, cy - r * 0.02, r * 0.12), P["yellow"], width=2, shine=False)
    p.fill(blob([(cx - r * 0.6, cy + r * 0.5), (cx - r * 0.35, cy + r * 0.15), (cx - r * 0.05, cy + r * 0.5)], 0.2),
           P["green"], width=2, shine=False)


def icon_lock(p, cx, cy, r, color=(1, 1, 1)):
    def shackle(c):
        c.new_sub_path()
        c.arc(cx, cy - r * 0.1, r * 0.38, math.pi, 2 * math.pi)
    p.line(shackle, INK, r * 0.3)
    p.line(shackle, color, r * 0.16)
    p.fill(rrect(cx - r * 0.62, cy - r * 0.12, r * 1.24, r * 0.9, r * 0.16), P["yellow"], width=3)
    p.fill(circle(cx, cy + r * 0.25, r * 0.12), INK, outline=False, shine=False)


# ---------------------------------------------------------------- gate

def make_gate(res, gen):
    d = os.path.join(res, "layouts", "gate")
    gen.board(os.path.join(d, "board.png"), 680, 420, color=P["cream"])
    for name, color in (("hold.png", P["blue"]), ("hold-on.png", P["green"])):
        gen.button_bg(150, color, icon_hand)(os.path.join(d, name))
    for name, color in (("lamp-off.png", (0.82, 0.8, 0.78)), ("lamp-on.png", P["yellow"])):
        p = Pic(64, 64)
        p.fill(star(32, 33, 28, 12), color, width=3)
        p.save(os.path.join(d, name))
    gen.button_bg(76, P["red"], uiart.icon_cross)(os.path.join(d, "close.png"))
    # The instruction without words: two thumbs on the two buttons, and the
    # three stars they light one after another.
    p = Pic(420, 120)
    for x in (70, 350):
        p.fill(circle(x, 72, 38), P["blue"])
        icon_hand(p, x, 72, 22)
        p.fill(blob([(x - 14, 10), (x + 14, 10), (x + 10, 44), (x - 10, 44)], 0.4), P["cream"], width=3)
    for k in range(3):
        p.fill(star(160 + 50 * k, 72, 20, 9), P["yellow"], width=3)
    p.line(lambda c: (c.move_to(138, 108), c.line_to(282, 108)), INK, 4)
    p.fill(blob([(290, 108), (276, 100), (276, 116)], 0.1), INK, outline=False, shine=False)
    p.save(os.path.join(d, "hint.png"))

    cx, cy = 480, 320
    # The gate itself takes every touch (it counts the fingers), so its cover
    # only dims.
    cover = gen.shade()
    cover["options"]["touchEnabled"] = False
    gen.write_layout(res, "gate.json", gen.root([
        cover,
        gen.W("ImageView", "board", fileNameData=gen.pic("gate/board.png"), x=cx, y=cy),
        gen.W("ImageView", "hint", fileNameData=gen.pic("gate/hint.png"), x=cx, y=cy + 100),
        gen.W("ImageView", "hold-1", fileNameData=gen.pic("gate/hold.png"), x=cx - HOLD_APART / 2, y=cy - 50),
        gen.W("ImageView", "hold-2", fileNameData=gen.pic("gate/hold.png"), x=cx + HOLD_APART / 2, y=cy - 50),
        gen.W("ImageView", "lamp-1", fileNameData=gen.pic("gate/lamp-off.png"), x=cx - 60, y=cy - 50),
        gen.W("ImageView", "lamp-2", fileNameData=gen.pic("gate/lamp-off.png"), x=cx, y=cy - 50),
        gen.W("ImageView", "lamp-3", fileNameData=gen.pic("gate/lamp-off.png"), x=cx + 60, y=cy - 50),
        gen.W("Button", "close", normalData=gen.pic("gate/close.png"), x=cx + 310, y=cy + 180),
    ]))


# ---------------------------------------------------------------- gallery

def make_gallery(res, gen):
    d = os.path.join(res, "layouts", "gallery")
    p = Pic(*gen.BG)                                      # a wall to hang pictures on
    p.c.set_source_rgb(*P["cream"])
    p.c.paint()
    for y in range(0, gen.BG[1], 60):
        for x in range(-30 if (y // 60) % 2 else 0, gen.BG[0], 120):
            p.c.set_source_rgba(*P["pink"], 0.12)
            p.c.arc(x + 30, y + 30, 10, 0, 2 * math.pi)
            p.c.fill()
    p.save(os.path.join(d, "bg.png"))
    gen.button_bg(84, P["orange"], uiart.icon_back)(os.path.join(d, "back.png"))
    p = Pic(360, 80)
    p.fill(rrect(6, 6, 348, 68, 34), P["pink"])
    icon_gallery(p, 46, 42, 26)
    p.text("My pictures", 200, 40, 32)
    p.save(os.path.join(d, "title.png"))
    p = Pic(*CARD)                                        # one card of the list
    p.fill(rrect(8, 12, CARD[0] - 14, CARD[1] - 16, 14), (0.85, 0.78, 0.7), outline=False, shine=False)
    p.fill(rrect(4, 4, CARD[0] - 12, CARD[1] - 14, 14), P["white"], width=3, shine=False)
    p.save(os.path.join(d, "card.png"))
    p = Pic(300, 240)                                     # nothing saved yet: an empty frame and a pen
    p.fill(rrect(20, 20, 260, 200, 18), P["yellow"])
    p.fill(rrect(44, 44, 212, 152, 8), P["white"], shine=False)
    p.fill(blob([(170, 150), (230, 70), (246, 84), (186, 164)], 0.2), P["blue"], width=3)
    p.fill(blob([(170, 150), (186, 164), (160, 172)], 0.1), P["cream"], width=3, shine=False)
    for k in range(3):
        p.fill(star(80 + 30 * k, 90 + 12 * (k % 2), 12, 5), (0.85, 0.85, 0.88), width=2, shine=False)
    p.save(os.path.join(d, "empty.png"))
    p = Pic(*BIG)                                         # the large view's frame, open in the middle
    ox, oy = (BIG[0] - BIG_PICTURE[0]) / 2.0, (BIG[1] - BIG_PICTURE[1]) / 2.0
    c = p.c
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    p.fill(lambda cc: (rrect(4, 4, BIG[0] - 8, BIG[1] - 8, 26)(cc),
                       rrect(ox, oy, BIG_PICTURE[0], BIG_PICTURE[1], 4)(cc)), P["wood"])
    p.save(os.path.join(d, "big-frame.png"))
    p = Pic(*BIG_PICTURE)
    p.fill(rrect(0, 0, BIG_PICTURE[0], BIG_PICTURE[1], 2), P["white"], outline=False, shine=False)
    p.save(os.path.join(d, "big-paper.png"))
    gen.button_bg(100, P["teal"], icon_share)(os.path.join(d, "share.png"))
    gen.button_bg(100, P["red"], icon_bin)(os.path.join(d, "delete.png"))
    gen.button_bg(84, P["orange"], uiart.icon_back)(os.path.join(d, "close.png"))

    gen.write_layout(res, "gallery.json", gen.root([
        gen.backdrop("gallery/bg.png"),
        gen.W("ImageView", "title", fileNameData=gen.pic("gallery/title.png"), x=480, y=590,
              layoutParameter=gen.at("top", top=10)),
        # The scene spreads the list over the window below the title.
        gen.W("ListView", "pictures", x=20, y=10, width=920, height=520, direction="vertical",
              itemMargin=12, gravity="center", clipAble=True, bounceEnable=True),
        gen.W("ImageView", "empty", fileNameData=gen.pic("gallery/empty.png"), x=480, y=290),
        gen.W("Button", "back", normalData=gen.pic("gallery/back.png"), x=58, y=582, zOrder=3,
              layoutParameter=gen.at("topLeft", top=16, left=16)),
    ]))
    gen.write_layout(res, "gallery-view.json", gen.root([
        gen.shade(),
        gen.W("ImageView", "paper", fileNameData=gen.pic("gallery/big-paper.png"), x=420, y=320),
        gen.W("ImageView", "frame", fileNameData=gen.pic("gallery/big-frame.png"), x=420, y=320),
        gen.W("Button", "close", normalData=gen.pic("gallery/close.png"), x=880, y=560),
        gen.W("Button", "share", normalData=gen.pic("gallery/share.png"), x=880, y=360),
        gen.W("Button", "delete", normalData=gen.pic("gallery/delete.png"), x=880, y=180),
    ]))


def make_shelf_button(res, gen):
    d = os.path.join(res, "layouts", "choose-1")
    gen.button_bg(84, P["pink"], icon_gallery)(os.path.join(d, "gallery.png"))


def make_questions(res, gen):
    d = os.path.join(res, "layouts", "popup")
    p = Pic(480, 130)                                     # throw this picture away?
    p.fill(rrect(90, 18, 120, 96, 10), P["white"], width=3, shine=False)
    p.fill(rrect(100, 28, 100, 76, 4), P["sky"], width=2, shine=False)
    p.line(lambda c: (c.move_to(216, 66), c.line_to(238, 66)), INK, 5)
    p.fill(blob([(252, 66), (236, 54), (236, 78)], 0.1), INK, outline=False, shine=False)
    icon_bin(p, 310, 68, 52, color=P["red"])
    p.text("?", 396, 66, 64, color=P["purple"])
    p.save(os.path.join(d, "text_delete.png"))


def make_setting_icon(res, gen):
    d = os.path.join(res, "layouts", "setting")
    p = Pic(90, 90)
    icon_lock(p, 45, 48, 40, color=P["purple"])
    p.save(os.path.join(d, "gate.png"))


def main(res, gen):
    make_gate(res, gen)
    make_gallery(res, gen)
    make_shelf_button(res, gen)
    make_questions(res, gen)
    make_setting_icon(res, gen)
