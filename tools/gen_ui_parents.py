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

CARD = (250, 200)          # one thumbnail card of the gallery
THUMB = (226, 168)         # the picture's room on a card
BIG = (640, 520)           # the frame of the large view
BIG_PICTURE = (596, 476)   # the picture's room in it


# ---------------------------------------------------------------- icons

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

# The keypad: ten digit keys in two rows of five, this far apart; the gate
# deals the digits to these places afresh for every question.
KEY = 92
KEY_APART = 112


def icon_digit(digit):
    def draw(p, cx, cy, r, color=(1, 1, 1)):
        p.text(str(digit), cx, cy + 1, r * 1.45, color=color, outline=True)
    return draw


def icon_timer(p, cx, cy, r, color=(1, 1, 1)):
    """A sand-timer: "wait"."""
    p.fill(rrect(cx - r * 0.7, cy - r * 0.95, r * 1.4, r * 0.22, r * 0.08), P["wood"], width=3, shine=False)
    p.fill(rrect(cx - r * 0.7, cy + r * 0.73, r * 1.4, r * 0.22, r * 0.08), P["wood"], width=3, shine=False)
    glass = [(cx - r * 0.5, cy - r * 0.72), (cx + r * 0.5, cy - r * 0.72), (cx + r * 0.08, cy),
             (cx + r * 0.5, cy + r * 0.72), (cx - r * 0.5, cy + r * 0.72), (cx - r * 0.08, cy)]
    p.fill(blob(glass, 0.1), color, width=3, shine=False)
    p.fill(blob([(cx - r * 0.3, cy + r * 0.7), (cx + r * 0.3, cy + r * 0.7), (cx, cy + r * 0.35)], 0.2),
           P["yellow"], width=2, shine=False)


def gate_keys(gen, cx, cy):
    """key-0 to key-9 at the places of the two rows, in order; the gate moves them."""
    keys = []
    for k in range(10):
        row, col = divmod(k, 5)
        keys.append(gen.W("Button", "key-%d" % k, normalData=gen.pic("gate/key-%d.png" % k),
                          x=cx + (col - 2) * KEY_APART, y=cy - 10 - row * (KEY_APART - 4)))
    return keys


def make_gate(res, gen):
    d = os.path.join(res, "layouts", "gate")
    gen.board(os.path.join(d, "board.png"), 680, 440, color=P["cream"])
    for k in range(10):
        gen.button_bg(KEY, P["blue"], icon_digit(k))(os.path.join(d, "key-%d.png" % k))
    for name, color in (("slot.png", (0.82, 0.8, 0.78)), ("slot-on.png", P["green"])):
        p = Pic(44, 44)
        p.fill(circle(22, 22, 17), color, width=3)
        p.save(os.path.join(d, name))
    p = Pic(120, 120)
    p.fill(circle(60, 60, 54), P["sky"], width=3)
    icon_timer(p, 60, 60, 40)
    p.save(os.path.join(d, "wait.png"))
    gen.button_bg(76, P["red"], uiart.icon_cross)(os.path.join(d, "close.png"))
    for stale in ("hint.png", "hold.png", "hold-on.png", "lamp-off.png", "lamp-on.png"):
        if os.path.exists(os.path.join(d, stale)):
            os.remove(os.path.join(d, stale))

    cx, cy = 480, 320
    ink = [60, 45, 90]
    gen.write_layout(res, "gate.json", gen.root([
        gen.shade(),
        gen.W("ImageView", "board", fileNameData=gen.pic("gate/board.png"), x=cx, y=cy),
        # The question, in words: written by the gate for every question.
        gen.W("Text", "question", text="", fontSize=30, textColor=ink, x=cx, y=cy + 160),
        gen.W("ImageView", "slot-1", fileNameData=gen.pic("gate/slot.png"), x=cx - 56, y=cy + 104),
        gen.W("ImageView", "slot-2", fileNameData=gen.pic("gate/slot.png"), x=cx, y=cy + 104),
        gen.W("ImageView", "slot-3", fileNameData=gen.pic("gate/slot.png"), x=cx + 56, y=cy + 104),
        gen.W("ImageView", "wait", fileNameData=gen.pic("gate/wait.png"), x=cx, y=cy - 90, visible=False),
    ] + gate_keys(gen, cx, cy) + [
        gen.W("Button", "close", normalData=gen.pic("gate/close.png"), x=cx + 310, y=cy + 190),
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
    # Nothing saved yet: the colouring scene's save button, an arrow, and the
    # frame a saved picture lands in, so a child who cannot read sees how
    # pictures get here.
    p = Pic(520, 240)
    p.fill(circle(80, 122, 52), tuple(v * 0.7 for v in P["pink"]), shine=False)
    p.fill(circle(80, 119, 51), P["pink"])
    uiart.icon_save(p, 80, 119, 32)
    for k in range(3):                                    # the way the picture goes
        p.fill(circle(156 + 28 * k, 120, 8), P["orange"], width=2, shine=False)
    p.fill(blob([(268, 120), (236, 94), (236, 146)], 0.1), P["orange"], width=3, shine=False)
    p.fill(rrect(290, 20, 210, 200, 18), P["yellow"])
    p.fill(rrect(310, 40, 170, 160, 8), P["white"], shine=False)
    p.fill(rrect(322, 52, 146, 104, 4), P["sky"], width=2, shine=False)
    p.fill(circle(440, 82, 16), P["yellow"], width=2, shine=False)
    p.fill(blob([(322, 156), (360, 112), (400, 156)], 0.2), P["green"], width=2, shine=False)
    p.fill(star(395, 180, 14, 6), P["pink"], width=2, shine=False)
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
    gen.button_bg(44, P["green"], uiart.icon_check)(os.path.join(d, "saved-tick.png"))  # "saved!"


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
