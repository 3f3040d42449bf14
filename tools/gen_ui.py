#!/usr/bin/python3
"""The pictures of every screen and the layout files that place them.

Layouts are written for the 960 x 640 design area: the root is a 960 x 640
"relative" panel whose children are put against its edges, and every
background is larger than the design area and centred on it, so that nothing
is cut and nothing is bare on windows from 4:3 to 16:9."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cairo  # noqa: E402

import catalog  # noqa: E402
import uiart  # noqa: E402
from tinart import blob, bumpy, circle, cloud_path, ellipse, poly, rrect, star, write_png  # noqa: E402
from uiart import PALETTE as P, Pic, round_button  # noqa: E402

DESIGN = (960, 640)
BG = (1280, 800)          # backgrounds: larger than any window, centred on the design area

PACK_THEMES = [("Animals", P["orange"]), ("Sea", P["blue"]), ("Garden", P["green"]),
               ("Vehicles", P["red"]), ("Space", P["purple"])]


# ---------------------------------------------------------------- layout files

def W(cls, name, children=None, **opts):
    o = {"name": name}
    o.update(opts)
    return {"classname": cls, "options": o, "children": children or []}


def pic(path):
    return {"path": path}


def at(align, left=0, top=0, right=0, bottom=0):
    return {"type": "relative", "align": align,
            "margin": {"left": left, "top": top, "right": right, "bottom": bottom}}


def root(children, name="root"):
    return W("Panel", name, children, width=DESIGN[0], height=DESIGN[1], layoutType="relative")


def backdrop(path, name="bg"):
    return W("ImageView", name, fileNameData=pic(path), x=DESIGN[0] / 2, y=DESIGN[1] / 2,
             layoutParameter=at("center"))


def shade(name="shade"):
    """A dimmed, touch-swallowing cover for dialogs."""
    return W("Panel", name, width=BG[0], height=BG[1], anchorPointX=0.5, anchorPointY=0.5,
             x=DESIGN[0] / 2, y=DESIGN[1] / 2, backGroundColor=[30, 20, 50], backGroundColorOpacity=150,
             touchEnabled=True, layoutParameter=at("center"))


def write_layout(res, rel, tree):
    path = os.path.join(res, "layouts", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "w") as f:
        json.dump({"widgetTree": tree}, f, indent=1, sort_keys=False)
        f.write("\n")
    os.replace(path + ".tmp", path)


# ---------------------------------------------------------------- shared art

def sky(p, top=(0.55, 0.82, 1.0), bottom=(0.85, 0.95, 1.0)):
    g = cairo.LinearGradient(0, 0, 0, p.h)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    p.c.set_source(g)
    p.c.paint()


def soft_cloud(p, cx, cy, w, h, alpha=0.95):
    p.fill(cloud_path(cx, cy, w, h, 4), (1, 1, 1), width=3, alpha=alpha, shine=False)


def hills(p, y, colors=(P["grass"], P["green"])):
    for i, col in enumerate(colors):
        yy = y + i * 40

        def path(c, yy=yy, i=i):
            c.move_to(-10, p.h + 10)
            c.line_to(-10, yy)
            for k in range(6):
                x0 = k * p.w / 5.0 - (i * 90)
                c.curve_to(x0 + p.w / 15, yy - 60 + i * 20, x0 + p.w / 7.5, yy - 60 + i * 20, x0 + p.w / 5, yy)
            c.line_to(p.w + 10, p.h + 10)
            c.close_path()
        p.fill(path, col, width=4)


def wood(p, x, y, w, h, r=14):
    p.fill(rrect(x, y, w, h, r), P["wood"])
    for k in range(1, 4):
        yy = y + h * k / 4.0

        def grain(c, yy=yy):
            c.move_to(x + 18, yy)
            c.curve_to(x + w * 0.3, yy - 4, x + w * 0.6, yy + 4, x + w - 18, yy)
        p.line(grain, P["wood_dark"], 2)


def button_bg(size, color, icon, **kw):
    def make(path):
        round_button(path, size, color, icon, **kw)
    return make


# ---------------------------------------------------------------- home

def make_home(res):
    d = os.path.join(res, "layouts", "play")
    p = Pic(*BG)
    sky(p)
    for x, y, w in ((180, 170, 220), (1000, 120, 260), (640, 90, 170)):
        soft_cloud(p, x, y, w, w * 0.45)
    p.save(os.path.join(d, "bg.png"))

    p = Pic(440, 210)                                    # the logo sign the armature plays on
    wood(p, 10, 20, 420, 170, 40)
    p.fill(rrect(30, 40, 380, 130, 28), P["cream"], shine=False)
    # The title keeps to the left of the plate: the armature's pencil leans on
    # its right end.
    p.text("Tintaro", 192, 100, 62, color=P["pink"])
    p.save(os.path.join(d, "logo.png"))
    button_bg(100, P["blue"], uiart.icon_gear)(os.path.join(d, "setting.png"))

    p = Pic(100, 100)                                    # more games: a monkey face
    p.fill(circle(50, 53, 44), P["orange"], shine=False)
    p.fill(circle(16, 48, 16), P["wood"])
    p.fill(circle(84, 48, 16), P["wood"])
    p.fill(circle(50, 50, 34), P["wood"])
    p.fill(ellipse(50, 64, 24, 17), P["cream"], shine=False)
    p.fill(circle(39, 44, 6), uiart.INK, outline=False, shine=False)
    p.fill(circle(61, 44, 6), uiart.INK, outline=False, shine=False)
    p.line(lambda c: (c.new_sub_path(), c.arc(50, 62, 10, 0.3, math.pi - 0.3)), uiart.INK, 3)
    p.save(os.path.join(d, "monkey.png"))

    # The scene adds the title animations to the root at z 0 (the hills) and
    # 41 (sun, rainbow, clouds, the character): the controls stay in front.
    write_layout(res, "play.json", root([
        backdrop("play/bg.png"),
        W("Button", "logo", normalData=pic("play/logo.png"), pressedData=pic("play/logo.png"),
          x=480, y=140, zOrder=42, layoutParameter=at("bottom", bottom=35)),
        W("Button", "setting", normalData=pic("play/setting.png"), x=900, y=580, zOrder=42,
          layoutParameter=at("topRight", top=16, right=16)),
        W("Button", "monkey", normalData=pic("play/monkey.png"), x=60, y=580, zOrder=42,
          layoutParameter=at("topLeft", top=16, left=16)),
    ]))


# ---------------------------------------------------------------- shelf

# Covers are drawn on a 150 x 200 grid and written at this scale (128 x 170),
# so that the shelf row holds the spacer and five books beside the character.
COVER_SCALE = 0.85


def cover_pic():
    p = Pic(int(round(150 * COVER_SCALE)), int(round(200 * COVER_SCALE)))
    p.c.scale(COVER_SCALE, COVER_SCALE)
    return p


def blank_cover(color):
    """A book of `color` with an empty window and an empty label."""
    w, h = 150, 200
    p = cover_pic()
    p.fill(rrect(6, 4, w - 10, h - 8, 12), tuple(v * 0.75 for v in color), shine=False)   # pages edge
    p.fill(rrect(4, 4, w - 14, h - 12, 12), color)
    p.fill(rrect(4, 4, 18, h - 12, 8), tuple(v * 0.8 for v in color), shine=False)       # spine
    p.fill(rrect(32, 26, w - 50, 104, 14), P["cream"], shine=False)
    return p


def book_cover(path, title, color, subject):
    w = 150
    p = blank_cover(color)
    subject(p, 32 + (w - 50) / 2.0, 78)
    p.fill(rrect(28, 142, w - 42, 36, 12), P["white"], shine=False)
    p.text(title, 28 + (w - 42) / 2.0, 160, 20, color=color)
    p.save(path)


def cover_cat(p, cx, cy):
    p.fill(blob([(cx - 32, cy - 10), (cx - 30, cy - 42), (cx - 12, cy - 24)], 0.4), P["orange"])
    p.fill(blob([(cx + 32, cy - 10), (cx + 30, cy - 42), (cx + 12, cy - 24)], 0.4), P["orange"])
    p.fill(circle(cx, cy, 32), P["orange"])
    for dx in (-12, 12):
        p.fill(circle(cx + dx, cy - 4, 5), uiart.INK, outline=False, shine=False)
    p.line(lambda c: (c.new_sub_path(), c.arc(cx, cy + 6, 9, 0.3, math.pi - 0.3)), uiart.INK, 3)


def cover_fish(p, cx, cy):
    p.fill(blob([(cx + 20, cy), (cx + 44, cy - 22), (cx + 44, cy + 22)], 0.3), P["orange"])
    p.fill(ellipse(cx - 6, cy, 36, 24), P["sky"])
    p.fill(circle(cx - 22, cy - 4, 5), uiart.INK, outline=False, shine=False)


def cover_flower(p, cx, cy):
    for k in range(6):
        a = k * math.pi / 3
        p.fill(circle(cx + 20 * math.cos(a), cy + 20 * math.sin(a), 15), P["pink"])
    p.fill(circle(cx, cy, 14), P["yellow"])


def cover_car(p, cx, cy):
    p.fill(blob([(cx - 28, cy - 6), (cx - 16, cy - 28), (cx + 16, cy - 28), (cx + 30, cy - 6)], 0.3), P["sky"])
    p.fill(rrect(cx - 44, cy - 10, 88, 30, 10), P["red"])
    p.fill(circle(cx - 24, cy + 22, 11), uiart.INK, shine=False)
    p.fill(circle(cx + 24, cy + 22, 11), uiart.INK, shine=False)


def cover_rocket(p, cx, cy):
    p.fill(blob([(cx - 14, cy + 18), (cx - 30, cy + 36), (cx - 10, cy + 34)], 0.3), P["red"])
    p.fill(blob([(cx + 14, cy + 18), (cx + 30, cy + 36), (cx + 10, cy + 34)], 0.3), P["red"])
    p.fill(blob([(cx, cy - 44), (cx + 18, cy - 10), (cx + 16, cy + 32), (cx - 16, cy + 32), (cx - 18, cy - 10)], 0.7),
           P["white"])
    p.fill(circle(cx, cy - 2, 9), P["sky"])


COVERS = [cover_cat, cover_fish, cover_flower, cover_car, cover_rocket]


def cover_my_pages(p, cx, cy):
    """A parent's own page: a sheet with a drawn heart, a crayon beside it."""
    p.fill(rrect(cx - 30, cy - 40, 56, 74, 6), P["paper"], shine=False)
    heart = blob([(cx - 2, cy + 16), (cx - 20, cy - 2), (cx - 16, cy - 17), (cx - 6, cy - 18), (cx - 2, cy - 10),
                  (cx + 2, cy - 18), (cx + 12, cy - 17), (cx + 16, cy - 2)], 0.6)
    p.fill(heart, P["pink"], width=3, shine=False)
    p.fill(blob([(cx + 30, cy + 34), (cx + 24, cy + 28), (cx + 40, cy - 20), (cx + 46, cy - 16)], 0.2),
           P["orange"])


MY_PAGES_TITLE = ("My pages", P["teal"])


def cover_picture(path):
    """A pack without a cover of its own shows its first picture in the window."""
    def subject(p, cx, cy):
        art = cairo.ImageSurface.create_from_png(path)
        k = min(96.0 / art.get_width(), 96.0 / art.get_height())
        p.c.save()
        p.c.translate(cx - art.get_width() * k / 2, cy - art.get_height() * k / 2)
        p.c.scale(k, k)
        p.c.set_source_surface(art, 0, 0)
        p.c.paint()
        p.c.restore()
    return subject


def shelf_covers(res):
    """(k, title, colour, subject) of every book of the local catalog: the
    themed covers for the packs they were drawn for, the others in the
    colours of the server books with their first picture."""
    themes = {title: (color, subject) for (title, color), subject in zip(PACK_THEMES, COVERS)}
    out = []
    for k, name, _count in catalog.local_packs(res):
        color, subject = themes.get(name, (P[SERVER_BOOK_COLOURS[(k - 1) % len(SERVER_BOOK_COLOURS)]], None))
        out.append((k, name, color, subject or cover_picture(os.path.join(res, catalog.picture_name(k, 1)))))
    return out


# Books of server packs: the colours cycle through these; the game puts the
# pack's logo in the window and its name on the label.
SERVER_BOOK_COLOURS = ["teal", "pink", "yellow", "sky", "grass"]


def make_server_books(d):
    w, h = 150, 200
    for k, name in enumerate(SERVER_BOOK_COLOURS, start=1):
        p = blank_cover(P[name])
        p.fill(rrect(28, 142, w - 42, 36, 12), P["white"], shine=False)
        p.save(os.path.join(d, "server-book-%d.png" % k))
    # The coming-soon state: the cover veiled, a cloud with the words, and a
    # spinner the game turns.
    p = cover_pic()
    p.fill(rrect(4, 4, w - 14, h - 12, 12), P["white"], outline=False, alpha=0.55, shine=False)
    p.fill(cloud_path(w / 2.0 - 4, 142, 112, 64), P["white"], shine=False)
    p.text("Coming", w / 2.0 - 4, 132, 16, color=P["purple"])
    p.text("soon!", w / 2.0 - 4, 152, 16, color=P["purple"])
    p.save(os.path.join(d, "coming-soon.png"))
    p = Pic(56, 56)
    for i in range(8):
        a = i * math.pi / 4
        p.fill(circle(28 + 19 * math.cos(a), 28 + 19 * math.sin(a), 4 + i * 0.5), P["purple"],
               alpha=0.25 + 0.75 * i / 7.0, shine=False, outline=False)
    p.save(os.path.join(d, "spinner.png"))


def make_shelf(res):
    d = os.path.join(res, "layouts", "choose-1")
    p = Pic(*BG)                                          # a playroom wall
    p.c.set_source_rgb(*P["cream"])
    p.c.paint()
    for x in range(0, BG[0], 80):
        p.c.set_source_rgba(*P["yellow"], 0.25)
        p.c.rectangle(x, 0, 40, BG[1])
        p.c.fill()
    p.fill(rrect(-20, BG[1] - 180, BG[0] + 40, 220, 0), P["wood"], shine=False)   # floor
    p.save(os.path.join(d, "bg.png"))
    p = Pic(700, 60)
    wood(p, 4, 6, 692, 48, 16)
    p.save(os.path.join(d, "table.png"))
    button_bg(84, P["orange"], uiart.icon_back)(os.path.join(d, "back.png"))
    for k, title, color, subject in shelf_covers(res):
        book_cover(os.path.join(d, "book-%d.png" % k), title, color, subject)
    book_cover(os.path.join(d, "book-mypages.png"), MY_PAGES_TITLE[0], MY_PAGES_TITLE[1], cover_my_pages)
    make_server_books(d)

    write_layout(res, "choose-1/choose-1.json", root([
        backdrop("choose-1/bg.png"),
        # The row holds the spacer (47) and the five books (128 + 5 each) without
        # scrolling, with room above the books for the bird and the butterfly
        # the shelf puts on books 3 and 2 (the list clips them). The shelf
        # stands the character at half the row's x + 20: at x 236 it is whole
        # on a 960-wide window.
        W("ImageView", "table", fileNameData=pic("choose-1/table.png"), x=606, y=222,
          layoutParameter=at("none")),
        W("ListView", "List", x=236, y=232, width=716, height=280, direction="horizontal",
          itemMargin=5, gravity="bottom", layoutParameter=at("none")),
        W("Button", "back-1 ", normalData=pic("choose-1/back.png"), x=58, y=582, zOrder=3,
          layoutParameter=at("topLeft", top=16, left=16)),
        W("Button", "gallery", normalData=pic("choose-1/gallery.png"), x=902, y=582, zOrder=3,
          layoutParameter=at("topRight", top=16, right=16)),
        W("Text", "page number", text="1", fontSize=28, textColor=[80, 60, 110], x=480, y=40,
          layoutParameter=at("bottom", bottom=20)),
    ]))


# ---------------------------------------------------------------- page browser

BOOK = (740, 580)          # the open book of the page browser
PAGE = (350, 530)          # one of its pages


def make_pages(res):
    d = os.path.join(res, "layouts", "choose-2")
    p = Pic(*BG)                                          # a table top
    p.c.set_source_rgb(*P["wood"])
    p.c.paint()
    for y in range(0, BG[1], 64):
        p.line(lambda c, y=y: (c.move_to(0, y), c.line_to(BG[0], y + 6)), P["wood_dark"], 3)
    p.save(os.path.join(d, "bg.png"))
    # The open book is 740 wide, so that on a 960-wide window it lies between
    # the corner controls (back, previous, next) without meeting them.
    bw, pw = BOOK[0], PAGE[0]
    p = Pic(*BOOK)                                        # the open book
    p.fill(rrect(8, 14, bw - 16, 560, 30), P["red"])
    p.fill(rrect(bw / 2 - pw, 24, pw, 530, 16), P["paper"], shine=False)
    p.fill(rrect(bw / 2, 24, pw, 530, 16), P["paper"], shine=False)
    p.line(lambda c: (c.move_to(bw / 2, 30), c.line_to(bw / 2, 550)), (0.75, 0.7, 0.65), 6)
    p.save(os.path.join(d, "book.png"))
    # Each page is a panel with its own paper (drawn where the book's pages
    # are), so that a copy of a page turns as a page with its sheets.
    for side, spine_x in (("left", pw - 3), ("right", 3)):
        p = Pic(*PAGE)
        p.fill(rrect(2, 2, pw - 4, 526, 16), P["paper"], shine=False)
        p.line(lambda c, x=spine_x: (c.move_to(x, 6), c.line_to(x, 524)), (0.75, 0.7, 0.65), 6)
        p.save(os.path.join(d, "page-%s.png" % side))
    p = Pic(300, 226)                                     # one sheet for a picture
    p.fill(rrect(6, 6, 288, 214, 16), P["white"], shine=False)
    p.fill(rrect(14, 14, 272, 198, 10), (0.97, 0.97, 1.0), outline=False, shine=False)
    p.save(os.path.join(d, "paper.png"))
    button_bg(84, P["orange"], uiart.icon_back)(os.path.join(d, "back.png"))
    button_bg(96, P["green"], uiart.icon_arrow, direction="left")(os.path.join(d, "previous.png"))
    button_bg(96, P["green"], uiart.icon_arrow, direction="right")(os.path.join(d, "next.png"))
    # My pages: a grown-up adds a page from a photo or a file.
    button_bg(84, P["teal"], uiart.icon_camera)(os.path.join(d, "add-page.png"))

    def sheet(name, y):
        return W("Button", name, normalData=pic("choose-2/paper.png"), x=PAGE[0] / 2, y=y)

    def page(name, x, a, b):
        return W("Panel", name, [sheet(a, 395), sheet(b, 135)], x=x, y=291, width=PAGE[0], height=PAGE[1],
                 anchorPointX=0.5, anchorPointY=0.5, backGroundImageData=pic("choose-2/page-%s.png" % name))

    write_layout(res, "choose-2.json", root([
        backdrop("choose-2/bg.png"),
        W("Panel", "book ", [
            W("ImageView", "cover", fileNameData=pic("choose-2/book.png"), x=BOOK[0] / 2, y=290),
            page("left", BOOK[0] / 2 - PAGE[0] / 2, "paper-1", "paper-2"),
            page("right", BOOK[0] / 2 + PAGE[0] / 2, "paper-3", "paper-4"),
        ], x=480, y=300, width=BOOK[0], height=BOOK[1], anchorPointX=0.5, anchorPointY=0.5,
          layoutParameter=at("center")),
        W("Button", "previous page", normalData=pic("choose-2/previous.png"), x=62, y=60,
          layoutParameter=at("bottomLeft", bottom=12, left=12)),
        W("Button", "next page", normalData=pic("choose-2/next.png"), x=898, y=60,
          layoutParameter=at("bottomRight", bottom=12, right=12)),
        W("Button", "back-2", normalData=pic("choose-2/back.png"), x=58, y=582,
          layoutParameter=at("topLeft", top=16, left=16)),
    ]))


# ---------------------------------------------------------------- colouring scene

WIDEST_16_9 = 1138        # design width on the widest 16:9 window
COLUMN = (364, 800)       # the left column: the window's left edge to the picture's on 16:9


def make_colouring(res):
    d = os.path.join(res, "layouts", "rq")
    p = Pic(*COLUMN)                                      # sky and grass beside the picture
    sky(p)
    hills(p, COLUMN[1] - 160)
    p.save(os.path.join(d, "column.png"))
    p = Pic(*COLUMN)                                      # the column's frame, over the clouds
    p.fill(rrect(COLUMN[0] - 24, -10, 40, COLUMN[1] + 20, 14), P["wood"])
    p.save(os.path.join(d, "frame.png"))
    p = Pic(364, 768)                                     # stencil: where the clouds may fly
    p.c.set_source_rgb(1, 1, 1)
    p.c.rectangle(0, 0, 364, 768)
    p.c.fill()
    p.save(os.path.join(d, "stencil.png"))
    p = Pic(150, 80)
    soft_cloud(p, 75, 48, 120, 56)
    p.save(os.path.join(d, "cloud_1.png"))
    p = Pic(772, 40)                                      # the strips above and below the picture
    wood(p, 0, 2, 772, 36, 8)
    p.save(os.path.join(d, "wood.png"))
    # The tray under the pens, right-aligned 40 past the window's edge: wide
    # enough to reach under the column's frame on the widest 16:9 window
    # (1138), where the design area is widest; narrower windows hide its
    # left end under the column.
    tray_w = WIDEST_16_9 - COLUMN[0] + 40 + 24
    p = Pic(tray_w, 100)
    wood(p, 4, 20, tray_w - 8, 80, 20)
    p.save(os.path.join(d, "tray.png"))
    button_bg(84, P["orange"], uiart.icon_back)(os.path.join(d, "back.png"))
    button_bg(84, P["pink"], uiart.icon_save)(os.path.join(d, "save.png"))
    button_bg(76, P["green"], uiart.icon_arrow, direction="left")(os.path.join(d, "refresh.png"))
    button_bg(64, P["yellow"], uiart.icon_arrow, direction="right")(os.path.join(d, "more.png"))  # the tray goes on
    button_bg(76, P["purple"], uiart.icon_undo, direction="left")(os.path.join(d, "undo.png"))
    button_bg(76, P["purple"], uiart.icon_undo, direction="right")(os.path.join(d, "redo.png"))
    button_bg(72, P["yellow"], uiart.icon_refresh)(os.path.join(d, "refresh-1.png"))
    button_bg(72, P["teal"], uiart.icon_camera)(os.path.join(d, "save-1.png"))

    write_layout(res, "rq.json", root([
        W("ImageView", "bg", fileNameData=pic("rq/column.png"), x=COLUMN[0] / 2, y=320,
          layoutParameter=at("left")),
        W("ImageView", "bg-2", fileNameData=pic("rq/frame.png"), x=COLUMN[0] / 2, y=320,
          layoutParameter=at("left")),
        W("Widget", "center", x=0, y=0, width=COLUMN[0], height=640, anchorPointX=0, anchorPointY=0),
        # The tray and the pens under the column: the unclipped pens list
        # scrolls its items out of sight there.
        W("ImageView", "palette", fileNameData=pic("rq/tray.png"), x=COLUMN[0] - 20, y=0,
          anchorPointX=0, anchorPointY=0, zOrder=-2, layoutParameter=at("bottomRight", right=-40, bottom=0)),
        W("Widget", "left_border", x=COLUMN[0], y=50, width=2, height=2),
        W("ListView", "pens", x=COLUMN[0], y=0, width=960 - COLUMN[0], height=112, direction="horizontal",
          gravity="bottom", clipAble=True, bounceEnable=True, zOrder=-1),
        W("Button", "refresh", normalData=pic("rq/refresh.png"), x=COLUMN[0] - 70, y=50),
        W("Button", "back", normalData=pic("rq/back.png"), x=58, y=582,
          layoutParameter=at("topLeft", top=16, left=16)),
        W("Button", "save", normalData=pic("rq/save.png"), x=902, y=582,
          layoutParameter=at("topRight", top=16, right=16)),
        # Undo and redo in the sky under the back control, clear of the
        # character and the picture on every window from 4:3 to 16:9, and in
        # front of the clouds.
        W("Button", "undo", normalData=pic("rq/undo.png"), x=54, y=486, zOrder=100,
          layoutParameter=at("topLeft", top=116, left=16)),
        W("Button", "redo", normalData=pic("rq/redo.png"), x=146, y=486, zOrder=100,
          layoutParameter=at("topLeft", top=116, left=108)),
    ]))


# ---------------------------------------------------------------- dialogs

def board(path, w, h, color=P["cream"]):
    p = Pic(w, h)
    p.fill(rrect(6, 10, w - 12, h - 14, 36), tuple(v * 0.8 for v in P["wood"]), shine=False)
    p.fill(rrect(6, 6, w - 12, h - 16, 36), P["wood"])
    p.fill(rrect(26, 26, w - 52, h - 56, 24), color, shine=False)
    p.save(path)


def text_pic(path, lines, w, h, size=40, color=P["purple"]):
    p = Pic(w, h)
    n = len(lines)
    for i, line in enumerate(lines):
        p.text(line, w / 2.0, h / 2.0 + (i - (n - 1) / 2.0) * size * 1.25, size, color=color)
    p.save(path)


def make_save(res):
    d = os.path.join(res, "layouts", "save")
    p = Pic(560, 420)
    p.fill(rrect(2, 2, 556, 416, 8), P["white"], outline=False, shine=False)
    p.save(os.path.join(d, "sheet.png"))
    p = Pic(620, 480)                                     # a picture frame with an open middle
    c = p.c
    c.new_path()
    rrect(6, 6, 608, 468, 30)(c)
    rrect(36, 36, 548, 408, 6)(c)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    p.fill(lambda cc: (rrect(6, 6, 608, 468, 30)(cc), rrect(36, 36, 548, 408, 6)(cc)), P["yellow"])
    for x, y in ((40, 40), (580, 40), (40, 440), (580, 440)):
        p.fill(star(x, y, 26, 11), P["pink"], width=3)
    p.save(os.path.join(d, "frame.png"))
    button_bg(120, P["green"], uiart.icon_check)(os.path.join(d, "save.png"))
    button_bg(76, P["red"], uiart.icon_cross)(os.path.join(d, "close.png"))

    write_layout(res, "save.json", root([
        shade(),
        W("ImageView", "paper-3", fileNameData=pic("save/sheet.png"), x=440, y=350),
        W("ImageView", "paper", fileNameData=pic("save/frame.png"), x=440, y=350),
        W("Button", "save", normalData=pic("save/save.png"), x=840, y=140,
          layoutParameter=at("bottomRight", bottom=80, right=60)),
        # Beside the frame's top-right corner, clear of its corner star.
        W("Button", "close", normalData=pic("save/close.png"), x=792, y=598),
    ]))


def make_setting(res):
    d = os.path.join(res, "layouts", "setting")
    board(os.path.join(d, "board.png"), 520, 470)
    button_bg(76, P["red"], uiart.icon_cross)(os.path.join(d, "back.png"))
    p = Pic(90, 90)
    uiart.icon_note(p, 45, 45, 40, color=P["purple"])
    p.save(os.path.join(d, "music.png"))
    p = Pic(90, 90)
    uiart.icon_speaker(p, 45, 45, 40, color=P["purple"])
    p.save(os.path.join(d, "sound.png"))
    for name, color, word in (("open.png", P["green"], "ON"), ("close.png", (0.75, 0.75, 0.8), "OFF")):
        p = Pic(170, 70)
        p.fill(rrect(4, 4, 162, 62, 31), color)
        p.text(word, 56 if word == "ON" else 114, 35, 24)
        p.save(os.path.join(d, name))
    p = Pic(66, 66)
    p.fill(circle(33, 33, 29), P["white"])
    p.save(os.path.join(d, "icon.png"))

    # Music, sound and (made by gen_ui_parents) the parental gate's lock.
    write_layout(res, "setting.json", root([
        shade(),
        W("Panel", "popup", [
            W("ImageView", "music", fileNameData=pic("setting/music.png"), x=130, y=360),
            W("ImageView", "sound", fileNameData=pic("setting/sound.png"), x=130, y=240),
            W("ImageView", "gate", fileNameData=pic("setting/gate.png"), x=130, y=120),
            W("Widget", "close", x=320, y=360, width=170, height=70),
            W("Widget", "close-1", x=320, y=240, width=170, height=70),
            W("Widget", "close-2", x=320, y=120, width=170, height=70),
            W("Button", "back", normalData=pic("setting/back.png"), x=490, y=440),
        ], backGroundImageData=pic("setting/board.png"), width=520, height=470, x=480, y=320,
          anchorPointX=0.5, anchorPointY=0.5, layoutParameter=at("center")),
    ]))


def make_popup(res):
    d = os.path.join(res, "layouts", "popup")
    board(os.path.join(d, "board.png"), 580, 400)
    text_pic(os.path.join(d, "text.png"), ["Keep colouring", "this picture?"], 480, 130, 40)
    text_pic(os.path.join(d, "text_1.png"), ["Do you want", "to stop playing?"], 480, 130, 40)
    # Every yes/no question has its green tick, "go on", on the right: here
    # the coloured page goes on; the blank page starts again, on the left.
    button_bg(150, P["green"], lambda p, cx, cy, r: uiart.icon_page(p, cx, cy, r, True, "tick"))(
        os.path.join(d, "continue.png"))
    button_bg(150, P["orange"], lambda p, cx, cy, r: uiart.icon_page(p, cx, cy, r, False, "again"))(
        os.path.join(d, "reset.png"))
    button_bg(150, P["green"], uiart.icon_check)(os.path.join(d, "yes.png"))
    button_bg(150, P["red"], uiart.icon_cross)(os.path.join(d, "no.png"))

    write_layout(res, "popup.json", root([
        shade(),
        W("ImageView", "board", fileNameData=pic("popup/board.png"), x=480, y=320,
          layoutParameter=at("center")),
        W("ImageView", "text", fileNameData=pic("popup/text.png"), x=480, y=415),
        W("Button", "reset", normalData=pic("popup/reset.png"), x=385, y=240),
        W("Button", "continue", normalData=pic("popup/continue.png"), x=575, y=240),
    ]))


def make_reset(res):
    """The colouring scene's question before a reset, in pictures only."""
    d = os.path.join(res, "layouts", "reset")
    board(os.path.join(d, "board.png"), 480, 280)
    for name, coloured, badge, color in (("yes.png", False, "tick", P["green"]),
                                         ("no.png", True, "cross", P["red"])):
        def icon(p, cx, cy, r, coloured=coloured, badge=badge):
            uiart.icon_page(p, cx, cy, r, coloured, badge)
        button_bg(150, color, icon)(os.path.join(d, name))

    write_layout(res, "reset.json", root([
        shade(),
        W("ImageView", "board", fileNameData=pic("reset/board.png"), x=480, y=320,
          layoutParameter=at("center")),
        W("Button", "no", normalData=pic("reset/no.png"), x=385, y=325),
        W("Button", "yes", normalData=pic("reset/yes.png"), x=575, y=325),
    ]))


def make_loading(res):
    d = os.path.join(res, "layouts", "loading")
    p = Pic(*BG)
    sky(p, top=(1.0, 0.86, 0.55), bottom=(1.0, 0.96, 0.85))
    for k in range(14):
        a = 2 * math.pi * k / 14
        x = BG[0] / 2 + 520 * math.cos(a)
        y = BG[1] / 2 + 330 * math.sin(a)
        p.fill(star(x, y, 26, 11), (P["pink"], P["yellow"], P["sky"])[k % 3], width=3)
    p.save(os.path.join(d, "bg.png"))
    # The loading layer puts its dots 102 units right of this picture's
    # centre (the dots' frame starts 46 units further left): the word ends
    # clear of the first dot.
    p = Pic(340, 70)
    p.text("Loading", 170 + 102 - 56 - 10, 35, 44, color=P["orange"], anchor="right")
    p.save(os.path.join(d, "loading.png"))
    for n, col in ((4, P["pink"]), (5, P["yellow"]), (6, P["green"]), (7, P["blue"])):
        p = Pic(112, 30)                                  # the dots share one frame
        p.fill(circle(14 + 28 * (n - 4), 15, 9), col, width=3)
        p.save(os.path.join(d, "point_%d.png" % n))
    p = Pic(360, 220)                                     # the prompt: a palette and a brush
    p.fill(blob([(40, 120), (80, 40), (220, 20), (330, 80), (320, 170), (230, 200), (180, 150),
                 (110, 190), (50, 180)], 0.9), P["cream"])
    for x, y, col in ((110, 90, P["red"]), (170, 60, P["yellow"]), (235, 70, P["green"]), (280, 120, P["blue"]),
                      (250, 165, P["purple"])):
        p.fill(circle(x, y, 22), col)
    p.fill(ellipse(105, 150, 22, 16), P["white"], shine=False)
    p.save(os.path.join(d, "prompt.png"))
    p = Pic(330, 90)
    p.fill(rrect(6, 6, 318, 78, 39), P["pink"])
    p.text("Tap to start!", 165, 45, 36)
    p.save(os.path.join(d, "guide_taptostart.png"))

    # The root takes the tap (the loading layer gives it the start handler and
    # sizes it to the window); the picture under it only shows.
    cover = root([
        W("Panel", "cover", width=BG[0], height=BG[1], x=480, y=320, anchorPointX=0.5, anchorPointY=0.5,
          backGroundImageData=pic("loading/bg.png"), layoutParameter=at("center")),
        W("Widget", "loading", x=420, y=210, width=2, height=2),
    ])
    cover["options"]["touchEnabled"] = True
    write_layout(res, "loading.json", cover)


def phone(p, cx, cy, w, h, angle):
    """A phone of w x h around (cx, cy), turned by `angle` (radians)."""
    c = p.c
    c.save()
    c.translate(cx, cy)
    c.rotate(angle)
    p.fill(rrect(-w / 2, -h / 2, w, h, w * 0.16), P["blue"])
    p.fill(rrect(-w / 2 + w * 0.1, -h / 2 + h * 0.1, w * 0.8, h * 0.74, w * 0.06), P["cream"], shine=False)
    p.fill(circle(0, h / 2 - h * 0.08, w * 0.07), P["cream"], shine=False)
    c.restore()


def make_turn_phone(res):
    """Shown beside the game while the phone is held upright: the upright
    phone, a bent arrow, the phone on its side."""
    d = os.path.join(res, "layouts", "play")
    p = Pic(360, 200)
    p.fill(rrect(6, 6, 348, 188, 36), P["cream"], shine=False)
    phone(p, 78, 100, 64, 116, 0)

    def arrow(c):
        c.new_sub_path()
        c.arc(180, 118, 44, math.pi * 1.15, math.pi * 1.9)

    p.line(arrow, P["orange"], 12)
    end = math.pi * 1.9
    tip_x, tip_y = 180 + 44 * math.cos(end), 118 + 44 * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)           # along the arc at its end
    nx, ny = math.cos(end), math.sin(end)            # across it
    p.fill(poly([(tip_x + 20 * tx, tip_y + 20 * ty), (tip_x + 14 * nx, tip_y + 14 * ny),
                 (tip_x - 14 * nx, tip_y - 14 * ny)]), P["orange"])
    phone(p, 280, 100, 64, 116, math.pi / 2)
    p.save(os.path.join(d, "turn-phone.png"))


def main(res):
    make_home(res)
    make_turn_phone(res)
    make_shelf(res)
    make_pages(res)
    make_colouring(res)
    make_save(res)
    make_setting(res)
    make_popup(res)
    make_reset(res)
    make_loading(res)
    import gen_ui_parents
    gen_ui_parents.main(res, sys.modules[__name__])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
