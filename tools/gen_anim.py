#!/usr/bin/python3
"""Skeletal animations (".ExportJson"), the sprite sheets they show, the
opening books and the particle systems.

Every armature is built from bones that show sprite-sheet frames or images;
an armature with several animations (Home, Choose_1, Choose_2, RQ) hides every
bone in its setup pose and each animation shows only its own bones, so one
armature instance per animation shows one decoration."""
import json
import math
import os
import plistlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cairo  # noqa: E402

import plist  # noqa: E402
import sheets  # noqa: E402
import uiart  # noqa: E402
from gen_ui import COVERS, PACK_THEMES, book_cover, cover_pic, soft_cloud  # noqa: E402
from tinart import blob, circle, cloud_path, ellipse, poly, rrect, star, tube, write_png  # noqa: E402
from uiart import INK, PALETTE as P, Pic  # noqa: E402

FPS = 24


# ---------------------------------------------------------------- armature data

class Arm:
    def __init__(self, name):
        self.name = name
        self.bones = []
        self.anims = []

    def bone(self, name, displays, parent=None, x=0, y=0, z=0, rotation=0, scale=(1, 1), display=0):
        b = {"name": name, "x": x, "y": y, "z": z, "displays": displays, "display": display}
        if parent:
            b["parent"] = parent
        if rotation:
            b["rotation"] = rotation
        if scale != (1, 1):
            b["scaleX"], b["scaleY"] = scale
        self.bones.append(b)
        return b

    def anim(self, name, duration, keys, loop=False):
        self.anims.append({"name": name, "duration": duration, "loop": loop, "bones": keys})

    def data(self):
        return {"name": self.name, "bones": self.bones, "animations": self.anims}


def frame(name, x=0, y=0, ax=0.5, ay=0.5):
    d = {"frame": name}
    if x or y:
        d["x"], d["y"] = x, y
    if (ax, ay) != (0.5, 0.5):
        d["anchorX"], d["anchorY"] = ax, ay
    return d


def image(name, x=0, y=0, ax=0.5, ay=0.5):
    d = {"image": name}
    if x or y:
        d["x"], d["y"] = x, y
    if (ax, ay) != (0.5, 0.5):
        d["anchorX"], d["anchorY"] = ax, ay
    return d


def hold_displays(arm):
    """A key without "display" shows the bone's setup display (docs/formats.md),
    while the animations here mean the last display a key chose to stay: every
    later key of the track says it again."""
    for anim in arm["animations"]:
        for keys in anim["bones"].values():
            shown = None
            for k in sorted(keys, key=lambda k: k["frame"]):
                if "display" in k:
                    shown = k["display"]
                elif shown is not None:
                    k["display"] = shown
    return arm


def write_arm(folder, fname, arms, sheets_used=()):
    doc = {"tintaroArmature": 1, "frameRate": FPS}
    if sheets_used:
        doc["spriteSheets"] = list(sheets_used)
    doc["armatures"] = [hold_displays(a.data()) for a in arms]
    path = os.path.join(folder, fname)
    os.makedirs(folder, exist_ok=True)
    with open(path + ".tmp", "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    os.replace(path + ".tmp", path)


def wobble(bone_pose, n, duration, key, amp, phase=0.0):
    """Keys for a value swinging around its pose n times over the duration."""
    out = []
    steps = n * 4
    for i in range(steps + 1):
        f = int(round(duration * i / steps))
        v = bone_pose + amp * math.sin(phase + 2 * math.pi * i / 4)
        out.append({"frame": f, key: round(v, 2)})
    return out


def merge(*lists):
    by_frame = {}
    for lst in lists:
        for k in lst:
            by_frame.setdefault(k["frame"], {"frame": k["frame"]}).update(k)
    return [by_frame[f] for f in sorted(by_frame)]


# ---------------------------------------------------------------- the character

def draw_character_parts():
    """Frames of Model01 (the character) and Model02 (its things)."""
    purple = P["purple"]
    parts = {}

    p = Pic(230, 260)                                     # a round paint-drop body
    p.fill(blob([(115, 6), (170, 70), (220, 160), (190, 240), (115, 256), (40, 240), (10, 160), (60, 70)], 0.9),
           purple)
    p.fill(ellipse(115, 190, 62, 50), tuple(min(1, v + 0.25) for v in purple), shine=False)
    p.fill(circle(58, 150, 16), P["pink"], outline=False, shine=False)
    p.fill(circle(172, 150, 16), P["pink"], outline=False, shine=False)
    parts["body.png"] = p

    p = Pic(120, 56)
    for x in (30, 90):
        p.fill(ellipse(x, 28, 18, 24), (1, 1, 1), width=3, shine=False)
        p.fill(circle(x + 3, 32, 10), INK, outline=False, shine=False)
        p.fill(circle(x - 1, 27, 3.5), (1, 1, 1), outline=False, shine=False)
    parts["eyes_open.png"] = p
    p = Pic(120, 56)
    for x in (30, 90):
        p.line(lambda c, x=x: (c.new_sub_path(), c.arc(x, 22, 16, 0.35, math.pi - 0.35)), INK, 5)
    parts["eyes_closed.png"] = p
    p = Pic(70, 40)
    p.line(lambda c: (c.new_sub_path(), c.arc(35, 6, 26, 0.4, math.pi - 0.4)), INK, 5)
    parts["mouth_smile.png"] = p
    p = Pic(70, 44)
    p.fill(blob([(10, 8), (60, 8), (48, 36), (22, 36)], 0.7), (0.75, 0.2, 0.3), width=4, shine=False)
    p.fill(ellipse(35, 30, 12, 6), P["pink"], outline=False, shine=False)
    parts["mouth_open.png"] = p
    p = Pic(40, 40)
    p.fill(ellipse(20, 20, 11, 14), (0.75, 0.2, 0.3), width=4, shine=False)
    parts["mouth_o.png"] = p
    p = Pic(70, 40)
    p.fill(ellipse(35, 20, 31, 15), purple)
    parts["arm.png"] = p
    p = Pic(80, 44)
    p.fill(ellipse(40, 24, 36, 18), tuple(v * 0.85 for v in purple))
    parts["foot.png"] = p
    p = Pic(150, 70)                                      # the beret
    p.fill(ellipse(75, 40, 70, 26), P["red"])
    p.fill(circle(75, 14, 9), P["red"])
    parts["beret.png"] = p

    things = {}
    p = Pic(40, 150)                                      # paintbrush
    p.fill(rrect(13, 40, 14, 106, 7), P["wood"])
    p.fill(rrect(10, 30, 20, 18, 4), (0.8, 0.8, 0.85))
    p.fill(blob([(10, 32), (30, 32), (26, 8), (20, 2), (14, 8)], 0.6), P["blue"])
    things["brush.png"] = p
    p = Pic(150, 110)                                     # palette
    p.fill(blob([(10, 60), (40, 12), (110, 6), (145, 45), (130, 95), (80, 104), (70, 74), (40, 100)], 0.9), P["cream"])
    for x, y, col in ((45, 45, P["red"]), (80, 30, P["yellow"]), (112, 40, P["green"]), (118, 75, P["blue"])):
        p.fill(circle(x, y, 12), col, width=3)
    things["palette.png"] = p
    p = Pic(100, 90)                                      # white paint blob the game tints
    p.fill(blob([(50, 6), (80, 18), (94, 46), (78, 78), (50, 86), (20, 76), (6, 44), (22, 16)], 0.9), (1, 1, 1),
           shine=False)
    p.fill(ellipse(36, 30, 12, 8), (1, 1, 1), outline=False, shine=False)
    things["blob.png"] = p
    p = Pic(50, 60)
    uiart.icon_note(p, 25, 30, 26, color=P["yellow"])
    things["note.png"] = p
    p = Pic(40, 40)
    p.fill(star(20, 20, 18, 7), P["yellow"], width=2.5)
    things["sparkle.png"] = p
    return parts, things


def character_bones(arm, dx=0, dy=0, extra=()):
    """The character's bones; (dx, dy) moves the whole figure so an armature
    placed with an offset still stands where the others stand."""
    arm.bone("root", [], x=dx, y=dy)
    arm.bone("foot_l", [frame("foot.png")], parent="root", x=-50, y=-128, z=1)
    arm.bone("foot_r", [frame("foot.png")], parent="root", x=50, y=-128, z=1)
    arm.bone("arm_l", [frame("arm.png", ax=0.9)], parent="root", x=-92, y=-20, z=2, rotation=-20)
    arm.bone("body", [frame("body.png")], parent="root", x=0, y=0, z=3)
    arm.bone("eyes", [frame("eyes_open.png"), frame("eyes_closed.png")], parent="body", x=0, y=18, z=4)
    arm.bone("mouth", [frame("mouth_smile.png"), frame("mouth_open.png"), frame("mouth_o.png")],
             parent="body", x=0, y=-26, z=4)
    arm.bone("beret", [frame("beret.png")], parent="body", x=6, y=122, z=5, rotation=8)
    arm.bone("arm_r", [frame("arm.png", ax=0.1)], parent="root", x=92, y=-20, z=6, rotation=20)
    for b in extra:
        arm.bone(**b)


def blink_keys(duration, at=(40,)):
    keys = [{"frame": 0, "display": 0}]
    for f in at:
        keys += [{"frame": f, "display": 1}, {"frame": f + 4, "display": 0}]
    return keys


def breathe(duration):
    return {"body": merge(wobble(1.0, 2, duration, "scaleY", 0.025), wobble(1.0, 2, duration, "scaleX", -0.015))}


def make_character(folder):
    sheets_used = ["Model01.plist", "Model02.plist"]
    # ModelWait1: breathing and blinking
    a = Arm("ModelWait1")
    character_bones(a)
    d = 96
    k = breathe(d)
    k["eyes"] = blink_keys(d, (30, 78))
    k["arm_l"] = wobble(-20, 1, d, "rotation", 6)
    k["arm_r"] = wobble(20, 1, d, "rotation", -6)
    a.anim("wait", d, k)
    write_arm(folder, "ModelWait1.ExportJson", [a], sheets_used)

    # ModelWait2: humming; placed (-20, 65) off in the scene, (-22, 71) on the shelf
    a = Arm("ModelWait2")
    character_bones(a, dx=31, dy=-100, extra=[
        {"name": "note", "displays": [frame("note.png")], "parent": "root", "x": 110, "y": 110, "z": 7,
         "display": -1}])
    d = 120
    k = breathe(d)
    k["mouth"] = [{"frame": 0, "display": 2}]
    k["eyes"] = [{"frame": 0, "display": 1}]
    k["body"] = merge(k["body"], wobble(0, 3, d, "rotation", 4))
    k["note"] = [{"frame": 0, "display": -1}, {"frame": 10, "display": 0, "x": 100, "y": 100, "opacity": 255,
                                               "event": "sing_start"},
                 {"frame": 60, "x": 130, "y": 170, "rotation": 15, "opacity": 255},
                 {"frame": 110, "x": 110, "y": 240, "rotation": -10, "opacity": 0},
                 {"frame": 120, "display": -1}]
    a.anim("hum", d, k)
    write_arm(folder, "ModelWait2.ExportJson", [a], sheets_used)

    # ModelWait3: waving hello
    a = Arm("ModelWait3")
    character_bones(a)
    d = 72
    k = breathe(d)
    k["arm_r"] = merge([{"frame": 0, "rotation": 20}, {"frame": 10, "rotation": -60}],
                       [{"frame": 10 + 8 * i, "rotation": -60 if i % 2 == 0 else -30} for i in range(1, 6)],
                       [{"frame": 64, "rotation": -40}, {"frame": 72, "rotation": 20}])
    k["mouth"] = [{"frame": 0, "display": 0}, {"frame": 12, "display": 1}, {"frame": 60, "display": 0}]
    k["eyes"] = blink_keys(d, (50,))
    a.anim("wave", d, k)
    write_arm(folder, "ModelWait3.ExportJson", [a], sheets_used)

    # Paint: dabbing with a brush; placed (5, -16) off
    a = Arm("Paint")
    character_bones(a, dx=-8, dy=25, extra=[
        {"name": "brush", "displays": [frame("brush.png", ay=0.15)], "parent": "arm_r", "x": 34, "y": 0, "z": 7,
         "rotation": -30}])
    d = 96
    k = breathe(d)
    k["arm_r"] = merge([{"frame": 0, "rotation": 10}], [{"frame": 8 + 8 * i, "rotation": -25 if i % 2 == 0 else 15}
                                                       for i in range(11)])
    k["eyes"] = blink_keys(d, (44,))
    k["mouth"] = [{"frame": 0, "display": 0}]
    a.anim("paint", d, k)
    write_arm(folder, "Paint.ExportJson", [a], sheets_used)

    # Talk: the mouth moves; "talk" tells the scene to say a line
    a = Arm("Talk")
    character_bones(a)
    d = 72
    k = breathe(d)
    mouth = [{"frame": 0, "display": 0, "event": "talk"}]
    for i in range(1, 17):
        mouth.append({"frame": 4 * i, "display": 1 if i % 2 else 0})
    k["mouth"] = mouth
    k["arm_l"] = wobble(-20, 2, d, "rotation", 10)
    k["eyes"] = blink_keys(d, (36,))
    a.anim("talk", d, k)
    write_arm(folder, "Talk.ExportJson", [a], sheets_used)

    # Suggest: holds up a blob of paint in the suggested colour; the scene
    # restarts it at frame 115 while the offer stands; placed (12, 0) off
    a = Arm("Suggest")
    character_bones(a, dx=-18, extra=[
        {"name": "palette", "displays": [frame("palette.png")], "parent": "arm_l", "x": -40, "y": 0, "z": 7,
         "display": -1},
        {"name": "blob", "displays": [frame("blob.png")], "parent": "root", "x": 110, "y": 60, "z": 8,
         "display": -1}])
    d = 160
    k = breathe(d)
    k["palette"] = [{"frame": 0, "display": 0, "scaleX": 0.2, "scaleY": 0.2},
                    {"frame": 20, "scaleX": 1.0, "scaleY": 1.0}]
    k["arm_r"] = [{"frame": 0, "rotation": 20}, {"frame": 90, "rotation": 20}, {"frame": 100, "rotation": -40}]
    k["blob"] = merge([{"frame": 0, "display": -1}, {"frame": 100, "display": 0, "scaleX": 0.3, "scaleY": 0.3,
                                                      "event": "suggest_color"},
                       {"frame": 110, "scaleX": 1.1, "scaleY": 1.1}, {"frame": 115, "scaleX": 1.0, "scaleY": 1.0}],
                      [{"frame": 115 + 15 * i, "y": 60 + (8 if i % 2 else 0)} for i in range(4)])
    k["mouth"] = [{"frame": 0, "display": 0}, {"frame": 100, "display": 1}, {"frame": 112, "display": 0}]
    k["eyes"] = blink_keys(d, (60, 140))
    a.anim("suggest", d, k)
    write_arm(folder, "Suggest.ExportJson", [a], sheets_used)


# ---------------------------------------------------------------- decorations

def deco_pictures():
    pics = {}
    # hills with flowers, tall enough to reach the bottom of a 4:3 window
    p = Pic(1300, 340)
    for i, (col, y) in enumerate(((P["grass"], 90), (P["green"], 150))):
        def path(c, y=y, i=i):
            c.move_to(-10, 350)
            c.line_to(-10, y)
            for k in range(7):
                x0 = k * 200 - i * 100
                c.curve_to(x0 + 60, y - 60, x0 + 140, y - 60, x0 + 200, y)
            c.line_to(1310, 350)
            c.close_path()
        p.fill(path, col)
    pics["hills.png"] = p
    p = Pic(70, 90)
    p.fill(tube([(35, 88), (35, 40)], 8), P["green"], width=2.5)
    for k in range(5):
        ang = k * 2 * math.pi / 5
        p.fill(circle(35 + 14 * math.cos(ang), 30 + 14 * math.sin(ang), 11), P["pink"], width=2.5)
    p.fill(circle(35, 30, 9), P["yellow"], width=2.5)
    pics["flower.png"] = p
    p = Pic(700, 360)                                     # rainbow
    cols = [P["red"], P["orange"], P["yellow"], P["green"], P["blue"], P["purple"]]
    for i, col in enumerate(cols):
        r = 340 - i * 26

        def band(c, r=r):
            c.new_sub_path()
            c.arc(350, 350, r, math.pi, 2 * math.pi)
            c.arc_negative(350, 350, r - 26, 2 * math.pi, math.pi)
            c.close_path()
        p.fill(band, col, width=3, shine=False)
    pics["rainbow.png"] = p
    p = Pic(200, 200)                                     # sun face
    p.fill(circle(100, 100, 62), P["yellow"])
    for x in (78, 122):
        p.fill(circle(x, 92, 7), INK, outline=False, shine=False)
    p.line(lambda c: (c.new_sub_path(), c.arc(100, 108, 24, 0.4, math.pi - 0.4)), INK, 4)
    pics["sun.png"] = p
    p = Pic(240, 240)
    for k in range(12):
        ang = k * math.pi / 6
        p.fill(ellipse(120 + 100 * math.cos(ang), 120 + 100 * math.sin(ang), 18, 9, ang), P["orange"], width=3)
    pics["rays.png"] = p
    p = Pic(220, 110)
    soft_cloud(p, 110, 66, 180, 80)
    pics["cloud.png"] = p
    p = Pic(60, 60)
    p.fill(star(30, 30, 26, 11), P["yellow"], width=3)
    pics["star.png"] = p
    p = Pic(90, 70)                                       # a bird, wings up and down
    p.fill(ellipse(45, 40, 28, 18), P["sky"])
    p.fill(blob([(70, 36), (88, 30), (74, 44)], 0.3), P["orange"])
    p.fill(circle(60, 34, 4), INK, outline=False, shine=False)
    pics["bird.png"] = p
    p = Pic(60, 50)
    p.fill(blob([(6, 44), (20, 8), (54, 30)], 0.5), P["blue"])
    pics["wing.png"] = p
    p = Pic(90, 70)                                       # butterfly
    for s in (-1, 1):
        p.fill(ellipse(45 + s * 22, 26, 20, 18, s * 0.4), P["pink"], width=3)
        p.fill(ellipse(45 + s * 18, 50, 14, 12, -s * 0.4), P["purple"], width=3)
    p.fill(ellipse(45, 38, 5, 24), INK, outline=False, shine=False)
    pics["butterfly.png"] = p
    # bunting: 700 wide, so that it hangs between the shelf's back button and
    # the right edge of a 960-wide window
    bw, flags = 700, 9
    p = Pic(bw, 120)
    p.line(lambda c: (c.move_to(0, 20), c.curve_to(bw * 0.3, 70, bw * 0.7, 70, bw, 20)), P["wood_dark"], 4)
    cols = [P["red"], P["yellow"], P["green"], P["blue"], P["pink"], P["orange"]]
    for i in range(flags):
        t = (i + 0.5) / flags
        x = bw * t
        y = 20 + 4 * 50 * t * (1 - t) * 1.0
        p.fill(poly([(x - 30, y), (x + 30, y), (x, y + 60)]), cols[i % len(cols)], width=3)
    pics["bunting.png"] = p
    p = Pic(50, 200)                                      # ribbon bookmark
    p.fill(poly([(6, 0), (44, 0), (44, 196), (25, 170), (6, 196)]), P["red"], width=3)
    pics["ribbon.png"] = p
    p = Pic(120, 140)                                     # a flower pot beside the character
    p.fill(poly([(24, 80), (96, 80), (86, 136), (34, 136)]), P["orange"])
    p.fill(tube([(60, 82), (58, 40)], 10), P["green"], width=2.5)
    p.fill(ellipse(42, 58, 16, 8, -0.5), P["green"], width=2.5)
    for k in range(6):
        ang = k * math.pi / 3
        p.fill(circle(60 + 15 * math.cos(ang), 28 + 15 * math.sin(ang), 12), P["yellow"], width=2.5)
    p.fill(circle(60, 28, 10), P["red"], width=2.5)
    pics["pot.png"] = p
    p = Pic(60, 140)                                      # a pencil for the logo
    p.fill(rrect(16, 30, 28, 100, 6), P["yellow"])
    p.fill(poly([(16, 32), (44, 32), (30, 4)]), P["cream"])
    p.fill(poly([(25, 14), (35, 14), (30, 4)]), INK, outline=False, shine=False)
    p.fill(rrect(16, 118, 28, 18, 5), P["pink"])
    pics["pencil.png"] = p
    return pics


def hidden_bones(arm, bones):
    for b in bones:
        arm.bone(**dict(b, display=-1))


def show(anim_bones, names, frame0=0):
    for n in names:
        anim_bones.setdefault(n, [])
        anim_bones[n] = merge([{"frame": frame0, "display": 0}], anim_bones[n])


def make_decorations(folder):
    sheet = ["Deco.plist"]
    # Home: 0 the character waving, 1 the sun, 2 the rainbow, 3 the logo's
    # pencil and sparkles, 4 clouds, 5 hills with flowers. Positions are from
    # the window centre + (12, -15), except 3, which plays on the logo button.
    a = Arm("Home")
    hidden_bones(a, [
        {"name": "hills", "displays": [frame("hills.png")], "x": -12, "y": -230, "z": 0},
        {"name": "flower1", "displays": [frame("flower.png", ay=0)], "x": -380, "y": -240, "z": 1},
        {"name": "flower2", "displays": [frame("flower.png", ay=0)], "x": 330, "y": -250, "z": 1},
        {"name": "flower3", "displays": [frame("flower.png", ay=0)], "x": 430, "y": -215, "z": 1},
        {"name": "rainbow", "displays": [frame("rainbow.png")], "x": 0, "y": 40, "z": 2},
        {"name": "cloud1", "displays": [frame("cloud.png")], "x": -330, "y": 210, "z": 3},
        {"name": "cloud2", "displays": [frame("cloud.png")], "x": 120, "y": 250, "z": 3, "scale": (0.7, 0.7)},
        # the sun at three quarters, clear of the settings button in the top
        # right corner on a 960-wide window
        {"name": "rays", "displays": [frame("rays.png")], "x": 270, "y": 160, "z": 4, "scale": (0.75, 0.75)},
        {"name": "sun", "displays": [frame("sun.png")], "x": 270, "y": 160, "z": 5, "scale": (0.75, 0.75)},
        {"name": "pencil", "displays": [frame("pencil.png")], "x": 170, "y": 30, "z": 6, "rotation": 30},
        {"name": "spark1", "displays": [frame("star.png")], "x": -190, "y": 80, "z": 7},
        {"name": "spark2", "displays": [frame("star.png")], "x": 200, "y": -70, "z": 7},
        {"name": "mascot", "displays": [frame("butterfly.png")], "x": -300, "y": 20, "z": 8, "scale": (1.4, 1.4)},
    ])
    k = {"mascot": merge(wobble(20, 2, 96, "y", 18), wobble(-300, 1, 96, "x", 30), wobble(0, 4, 96, "rotation", 8))}
    show(k, ["mascot"])
    a.anim("butterfly", 96, k, loop=True)
    k = {"rays": [{"frame": 0, "rotation": 0}, {"frame": 240, "rotation": 360}],
         "sun": wobble(0.75, 2, 240, "scaleX", 0.03)}
    show(k, ["rays", "sun"])
    a.anim("sun", 240, k, loop=True)
    k = {"rainbow": merge(wobble(1.0, 1, 120, "scaleX", 0.02), [{"frame": 0, "opacity": 230}])}
    show(k, ["rainbow"])
    a.anim("rainbow", 120, k, loop=True)
    # the intro (frames 0-60) pops the pencil in; 60-120 is the part that repeats
    pencil = [{"frame": 0, "scaleX": 0.01, "scaleY": 0.01, "rotation": -60},
              {"frame": 40, "scaleX": 1.2, "scaleY": 1.2, "rotation": 40},
              {"frame": 60, "scaleX": 1.0, "scaleY": 1.0, "rotation": 30},
              {"frame": 75, "rotation": 38}, {"frame": 90, "rotation": 30}, {"frame": 105, "rotation": 22},
              {"frame": 120, "rotation": 30}]
    k = {"pencil": pencil,
         "spark1": [{"frame": 0, "scaleX": 0.01, "scaleY": 0.01}, {"frame": 50, "scaleX": 0.01, "scaleY": 0.01},
                    {"frame": 60, "scaleX": 1, "scaleY": 1}, {"frame": 90, "scaleX": 0.5, "scaleY": 0.5},
                    {"frame": 120, "scaleX": 1, "scaleY": 1}],
         "spark2": [{"frame": 0, "scaleX": 0.01, "scaleY": 0.01}, {"frame": 55, "scaleX": 0.01, "scaleY": 0.01},
                    {"frame": 65, "scaleX": 1, "scaleY": 1}, {"frame": 95, "scaleX": 0.4, "scaleY": 0.4},
                    {"frame": 120, "scaleX": 1, "scaleY": 1}]}
    show(k, ["pencil", "spark1", "spark2"])
    a.anim("logo", 120, k, loop=False)
    k = {"cloud1": wobble(-330, 1, 480, "x", 60), "cloud2": wobble(120, 1, 480, "x", -50)}
    show(k, ["cloud1", "cloud2"])
    a.anim("clouds", 480, k, loop=True)
    k = {"flower1": wobble(0, 2, 96, "rotation", 6), "flower2": wobble(0, 2, 96, "rotation", -6, 1),
         "flower3": wobble(0, 2, 96, "rotation", 5, 2)}
    show(k, ["hills", "flower1", "flower2", "flower3"])
    a.anim("hills", 96, k, loop=True)
    write_arm(folder, "Home.ExportJson", [a], sheet)

    # Choose_1: 0 bunting above the shelf, 1 a bird on book 3, 2 a butterfly
    # over book 2. The shelf adds 1 and 2 to their books at the book's place
    # in the row plus (-270, 150) and (-50, 180), in the book's own space
    # (books are 128 x 170 at (382, 85) and (249, 85) in the row); the
    # offsets below bring them back onto the books, inside the row's clip.
    a = Arm("Choose_1")
    hidden_bones(a, [
        {"name": "bunting", "displays": [frame("bunting.png")], "x": 0, "y": 230, "z": 0},
        {"name": "bird", "displays": [frame("bird.png")], "x": -17, "y": -35, "z": 1},
        {"name": "wing", "displays": [frame("wing.png", ax=0.2, ay=0.2)], "parent": "bird", "x": -8, "y": 0, "z": 2},
        {"name": "butterfly", "displays": [frame("butterfly.png")], "x": -154, "y": -50, "z": 1},
    ])
    k = {"bunting": wobble(0, 1, 96, "rotation", 1.2)}
    show(k, ["bunting"])
    a.anim("bunting", 96, k, loop=True)
    k = {"bird": merge(wobble(-35, 4, 96, "y", 4)), "wing": wobble(0, 6, 96, "rotation", 25)}
    show(k, ["bird", "wing"])
    a.anim("bird", 96, k, loop=True)
    k = {"butterfly": merge(wobble(-50, 2, 120, "y", 20), wobble(-154, 1, 120, "x", 40),
                            wobble(1, 8, 120, "scaleX", 0.25))}
    show(k, ["butterfly"])
    a.anim("butterfly", 120, k, loop=True)
    write_arm(folder, "Choose_1.ExportJson", [a], sheet)

    # Choose_2: 0 the ribbon of the open book, 1 twinkling stars
    a = Arm("Choose_2")
    hidden_bones(a, [
        {"name": "ribbon", "displays": [frame("ribbon.png", ay=1.0)], "x": -12, "y": 262, "z": 0},
        # on the top edge of the book, clear of the corner controls and inside
        # a 960-wide window (the page browser plays them from the window
        # centre + (12, 40))
        {"name": "star1", "displays": [frame("star.png")], "x": -250, "y": 232, "z": 1},
        {"name": "star2", "displays": [frame("star.png")], "x": 180, "y": 236, "z": 1},
        {"name": "star3", "displays": [frame("star.png")], "x": 340, "y": 212, "z": 1},
    ])
    k = {"ribbon": wobble(0, 1, 96, "rotation", 4)}
    show(k, ["ribbon"])
    a.anim("ribbon", 96, k, loop=True)
    k = {"star%d" % i: merge(wobble(1, 2, 72, "scaleX", 0.35, i), wobble(1, 2, 72, "scaleY", 0.35, i))
         for i in (1, 2, 3)}
    show(k, ["star1", "star2", "star3"])
    a.anim("stars", 72, k, loop=True)
    write_arm(folder, "Choose_2.ExportJson", [a], sheet)

    # RQ: 0 a bird flapping (it flies along paths in the scene), 1 a flower
    # pot beside the character
    a = Arm("RQ")
    hidden_bones(a, [
        {"name": "bird", "displays": [frame("bird.png")], "x": 0, "y": 0, "z": 0, "scale": (0.8, 0.8)},
        {"name": "wing", "displays": [frame("wing.png", ax=0.2, ay=0.2)], "parent": "bird", "x": -8, "y": 0, "z": 1},
        {"name": "pot", "displays": [frame("pot.png", ay=0)], "x": 215, "y": 105, "z": 0},
    ])
    k = {"wing": wobble(0, 4, 24, "rotation", 35), "bird": wobble(0, 1, 24, "y", 4)}
    show(k, ["bird", "wing"])
    a.anim("fly", 24, k, loop=True)
    k = {"pot": wobble(0, 1, 96, "rotation", 3)}
    show(k, ["pot"])
    a.anim("pot", 96, k, loop=True)
    write_arm(folder, "RQ.ExportJson", [a], sheet)


# ---------------------------------------------------------------- books

def book_box():
    """(width, height, left, bottom) of the opening book's box: the open spread
    is 2 w x h around the spine, and the anchor (0.4923, 0.31) must fall on
    the spine, 5 below the spread's middle."""
    w, h = cover_pic().w, cover_pic().h
    width = int(math.ceil(w / 0.4923))
    height = int(math.ceil((h / 2.0 - 5) / 0.31))
    return width, height, w, h // 2


BOX = book_box()


def make_books(folder):
    """Book1 ... Book5 open like a book: the cover folds over the spine and
    shows its inside (Book0.png) while the pages (Book6.png) appear."""
    p = cover_pic()                                       # inside of a cover
    p.fill(rrect(4, 4, 142, 192, 12), P["pink"])
    for i in range(5):
        for j in range(6):
            p.fill(star(22 + 26 * i, 24 + 30 * j, 8, 3.5), P["yellow"], outline=False, shine=False)
    p.save(os.path.join(folder, "Book0.png"))
    p = cover_pic()                                       # a page
    p.fill(rrect(2, 4, 144, 192, 8), P["paper"], shine=False)
    p.save(os.path.join(folder, "Book6.png"))
    Pic(BOX[0], BOX[1]).save(os.path.join(folder, "BookBox.png"))
    for d, ((title, color), subject) in enumerate(zip(PACK_THEMES, COVERS), start=1):
        book_cover(os.path.join(folder, "Book%d.png" % d), title, color, subject)
        a = Arm("Book%d" % d)
        # The shelf anchors the armature at (0.4923, 0.31) of its box and flies
        # that point to the window's centre: a clear picture widens the box so
        # that this point is the spine, 5 below the middle of the open book,
        # which then ends centred on the screen.
        a.bone("box", [image("BookBox.png", x=-BOX[2], y=-BOX[3], ax=0.0, ay=0.0)], x=0, y=0, z=-1)
        a.bone("left", [image("Book6.png", ax=1.0)], x=0, y=0, z=0, display=-1)
        a.bone("right", [image("Book6.png", ax=0.0)], x=0, y=0, z=1)
        a.bone("cover", [image("Book%d.png" % d, ax=0.0), image("Book0.png", ax=1.0)], x=0, y=0, z=2)
        k = {"left": [{"frame": 0, "display": -1}, {"frame": 18, "display": 0}],
             "cover": [{"frame": 0, "scaleX": 1.0, "display": 0}, {"frame": 18, "scaleX": 0.02, "display": 0},
                       {"frame": 19, "scaleX": 0.02, "display": 1}, {"frame": 38, "scaleX": 1.0, "display": 1}]}
        a.anim("open", 38, k, loop=False)
        write_arm(folder, "Book%d.ExportJson" % d, [a])


# ---------------------------------------------------------------- pens

PEN_FACE = [("eyes", 0, 10)]


def draw_pen(kind):
    """(bone pictures) of one pen; colourable parts are white with grey
    shading so the game's tint gives them their colour."""
    out = {}
    white = (1, 1, 1)
    grey = (0.82, 0.82, 0.86)
    if kind == "roller":
        p = Pic(20, 60)
        p.fill(rrect(6, 2, 8, 56, 4), P["wood"])
        out["handle"] = p
        p = Pic(64, 28)
        p.fill(rrect(1, 1, 62, 26, 10), white)
        out["roll"] = p
        return out
    if kind == "bucket":
        # A pail with its handle (body) and a splash of paint above it (tip);
        # the game tints both with the colour. The cap is the pail's foot.
        p = Pic(40, 70)
        p.line(lambda c: (c.new_sub_path(), c.arc(20, 32, 15, math.pi, 2 * math.pi)), INK, 5)
        p.line(lambda c: (c.new_sub_path(), c.arc(20, 32, 15, math.pi, 2 * math.pi)), grey, 2.5)
        p.fill(poly([(3, 30), (37, 30), (32, 68), (8, 68)]), white)
        p.fill(rrect(2, 26, 36, 8, 4), white, shine=False)
        out["body"] = p
        p = Pic(40, 26)
        p.fill(blob([(12, 22), (14, 10), (20, 2), (26, 10), (28, 22), (20, 25)], 0.6), white)
        out["tip"] = p
        p = Pic(40, 24)
        p.fill(rrect(8, 8, 24, 8, 4), grey, shine=False)
        out["cap"] = p
        return out
    body_col = {"rainbow": None, "eraser": P["pink"], "seal": P["wood"]}.get(kind, white)
    p = Pic(40, 70)
    if body_col is None:
        cols = [P["red"], P["orange"], P["yellow"], P["green"], P["blue"], P["purple"]]
        p.fill(rrect(4, 2, 32, 66, 10), white)
        for i, col in enumerate(cols):
            p.c.save()
            rrect(4, 2, 32, 66, 10)(p.c)
            p.c.clip()
            p.c.set_source_rgb(*col)
            p.c.rectangle(0, 2 + i * 11, 40, 11)
            p.c.fill()
            p.c.restore()
        p.fill(rrect(4, 2, 32, 66, 10), white, alpha=0.0)
    elif kind == "seal":
        p.fill(rrect(10, 2, 20, 50, 8), body_col)
        p.fill(rrect(2, 48, 36, 20, 6), P["red"])
    else:
        p.fill(rrect(4, 2, 32, 66, 10), body_col)
        if kind == "crayon":
            p.fill(rrect(4, 18, 32, 34, 4), grey, shine=False)
    out["body"] = p
    p = Pic(40, 26)
    if kind in ("crayon", "pencil"):
        p.fill(poly([(5, 24), (35, 24), (20, 2)]), P["cream"] if kind == "pencil" else white)
    elif kind == "paintbrush":
        p.fill(blob([(8, 24), (32, 24), (26, 6), (20, 1), (14, 6)], 0.6), white)
    elif kind == "spray":
        p.fill(rrect(12, 6, 16, 18, 4), grey)
    elif kind == "seal":
        p.fill(circle(20, 14, 10), P["red"])
    else:
        p.fill(rrect(10, 6, 20, 18, 6), white if kind != "eraser" else P["pink"])
    out["tip"] = p
    p = Pic(40, 24)
    if kind in ("marker", "gold", "spray"):
        p.fill(rrect(4, 2, 32, 20, 8), white if kind != "spray" else grey)
    else:
        p.fill(rrect(8, 8, 24, 12, 6), white if kind not in ("eraser", "seal", "rainbow") else P["white"])
    out["cap"] = p
    return out


PEN_KINDS = {"crayon": "crayon", "marker": "marker", "paintbrush": "paintbrush", "rollerbrush": "roller",
             "gold_pen_body": "gold", "seal": "seal", "rainbowpen": "rainbow", "spray": "spray",
             "pencil": "pencil", "eraser": "eraser", "fillbucket": "bucket"}


def pen_eyes():
    p = Pic(34, 18)
    for x in (9, 25):
        p.fill(circle(x, 9, 6), (1, 1, 1), width=2.5, shine=False)
        p.fill(circle(x + 1, 10, 3), INK, outline=False, shine=False)
    q = Pic(34, 18)
    for x in (9, 25):
        q.line(lambda c, x=x: (c.new_sub_path(), c.arc(x, 6, 6, 0.4, math.pi - 0.4)), INK, 2.5)
    return p, q


def pen_armature(name, kind):
    a = Arm(name)
    a.bone("root", [], x=0, y=0)
    if kind == "roller":
        a.bone("handle", [frame("roller_handle.png", ay=0.0)], parent="root", x=0, y=0, z=0)
        a.bone("roll", [frame("roller_roll.png")], parent="handle", x=0, y=70, z=1)
        a.bone("eyes", [frame("pen_eyes.png"), frame("pen_eyes_closed.png")], parent="roll", x=0, y=0, z=2)
        sway = "handle"
    else:
        a.bone("body", [frame("%s_body.png" % kind, ay=0.0)], parent="root", x=0, y=0, z=0)
        a.bone("tip", [frame("%s_tip.png" % kind, ay=0.0)], parent="body", x=0, y=68, z=1)
        a.bone("cap", [frame("%s_cap.png" % kind)], parent="body", x=0, y=6, z=1)
        a.bone("eyes", [frame("pen_eyes.png"), frame("pen_eyes_closed.png")], parent="body", x=0, y=44, z=2)
        sway = "body"
    a.anim("wave", 24, {sway: [{"frame": 0, "rotation": 0}, {"frame": 6, "rotation": -12},
                               {"frame": 12, "rotation": 12}, {"frame": 18, "rotation": -6},
                               {"frame": 24, "rotation": 0}]})
    a.anim("static", 48, {sway: [{"frame": 0, "rotation": 0}], "eyes": [{"frame": 0, "display": 0}]}, loop=True)
    a.anim("blink", 12, {"eyes": [{"frame": 0, "display": 1}, {"frame": 8, "display": 0}]})
    return a


def make_pens(folder, res):
    with open(os.path.join(res, "config", "brushStroke.plist"), "rb") as f:
        brushes = plistlib.load(f)
    frames = []
    done = set()
    for b in brushes[1:]:
        kind = PEN_KINDS[b["Name"]]
        if kind in done:
            continue
        done.add(kind)
        for part, pic in draw_pen(kind).items():
            frames.append(("%s_%s.png" % (kind, part), pic.s))
    e, ec = pen_eyes()
    frames += [("pen_eyes.png", e.s), ("pen_eyes_closed.png", ec.s)]
    sheets.write_sheet(folder, "pens", frames)
    names = []
    for b in brushes[1:]:
        if b["Name"] in names:
            continue
        names.append(b["Name"])
        write_arm(folder, b["Name"] + ".ExportJson", [pen_armature(b["Name"], PEN_KINDS[b["Name"]])], ["pens.plist"])
    # pen.ExportJson: preloaded by the page browser; it brings the pens' sheet
    write_arm(folder, "pen.ExportJson", [pen_armature("pen", "marker")], ["pens.plist"])


# ---------------------------------------------------------------- particles

def particle_pictures(folder):
    def save(name, draw, size=48):
        s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
        c = cairo.Context(s)
        c.set_source_rgb(1, 1, 1)
        draw(c, size)
        write_png(s, os.path.join(folder, name))

    def heart(c, n):
        c.move_to(n / 2, n * 0.88)
        c.curve_to(-n * 0.05, n * 0.5, n * 0.15, n * 0.05, n / 2, n * 0.3)
        c.curve_to(n * 0.85, n * 0.05, n * 1.05, n * 0.5, n / 2, n * 0.88)
        c.fill()

    def st(c, n):
        star(n / 2, n / 2, n * 0.47, n * 0.2)(c)
        c.fill()

    def fl(c, n):
        for k in range(5):
            a = k * 2 * math.pi / 5
            c.arc(n / 2 + n * 0.22 * math.cos(a), n / 2 + n * 0.22 * math.sin(a), n * 0.2, 0, 2 * math.pi)
            c.fill()

    def confetti(c, n):
        c.rectangle(n * 0.2, n * 0.35, n * 0.6, n * 0.3)
        c.fill()

    def sparkle(c, n):
        g = cairo.RadialGradient(n / 2, n / 2, 0, n / 2, n / 2, n / 2)
        g.add_color_stop_rgba(0, 1, 1, 1, 1)
        g.add_color_stop_rgba(0.25, 1, 1, 1, 0.8)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        c.set_source(g)
        c.paint()
        c.set_source_rgb(1, 1, 1)
        c.move_to(n / 2, 0); c.line_to(n * 0.55, n * 0.45); c.line_to(n, n / 2); c.line_to(n * 0.55, n * 0.55)
        c.line_to(n / 2, n); c.line_to(n * 0.45, n * 0.55); c.line_to(0, n / 2); c.line_to(n * 0.45, n * 0.45)
        c.close_path()
        c.fill()

    save("heart.png", heart)
    save("star.png", st)
    save("flower.png", fl)
    save("confetti.png", confetti, 32)
    save("sparkle.png", sparkle, 64)


def colour(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def make_particles(folder):
    particle_pictures(folder)
    trail = {"maxParticles": 40, "duration": -1.0, "emissionRate": 30.0, "life": 0.7, "lifeVariance": 0.2,
             "speed": 50.0, "speedVariance": 25.0, "angle": 90.0, "angleVariance": 180.0,
             "gravityX": 0.0, "gravityY": -60.0, "startSize": 26.0, "startSizeVariance": 8.0, "endSize": 10.0,
             "spin": 0.0, "spinVariance": 90.0, "positionVarianceX": 6.0, "positionVarianceY": 6.0,
             "positionType": "free", "blendAdditive": False}
    for name, tex, start, var in (("paint_heart", "heart.png", colour(1.0, 0.45, 0.65), colour(0.0, 0.2, 0.2, 0.0)),
                                  ("paint_star", "star.png", colour(1.0, 0.85, 0.25), colour(0.0, 0.15, 0.2, 0.0)),
                                  ("paint_flower", "flower.png", colour(0.7, 0.5, 1.0), colour(0.3, 0.4, 0.0, 0.0))):
        d = dict(trail, texture=tex, startColor=start, startColorVariance=var,
                 endColor=dict(start, a=0.0), endColorVariance=colour(0, 0, 0, 0))
        plist.write(os.path.join(folder, name + ".plist"), d)
    plist.write(os.path.join(folder, "finish.plist"), {
        "texture": "confetti.png", "maxParticles": 300, "duration": -1.0, "emissionRate": 60.0,
        "life": 4.5, "lifeVariance": 1.0, "speed": 110.0, "speedVariance": 40.0, "angle": 270.0,
        "angleVariance": 25.0, "gravityX": 0.0, "gravityY": -40.0, "startSize": 22.0, "startSizeVariance": 6.0,
        "endSize": 18.0, "spin": 180.0, "spinVariance": 180.0,
        "startColor": colour(0.6, 0.6, 0.6), "startColorVariance": colour(0.4, 0.4, 0.4, 0.0),
        "endColor": colour(0.6, 0.6, 0.6, 0.6), "endColorVariance": colour(0.4, 0.4, 0.4, 0.0),
        "positionType": "free", "blendAdditive": False})
    plist.write(os.path.join(folder, "book.plist"), {
        "texture": "star.png", "maxParticles": 80, "duration": 0.4, "emissionRate": 200.0,
        "life": 1.3, "lifeVariance": 0.3, "speed": 320.0, "speedVariance": 120.0, "angle": 90.0,
        "angleVariance": 180.0, "gravityX": 0.0, "gravityY": -350.0, "startSize": 34.0, "startSizeVariance": 10.0,
        "endSize": 12.0, "spin": 0.0, "spinVariance": 200.0,
        "startColor": colour(1.0, 0.8, 0.3), "startColorVariance": colour(0.0, 0.2, 0.5, 0.0),
        "endColor": colour(1.0, 0.6, 0.8, 0.0), "endColorVariance": colour(0, 0, 0, 0),
        "positionType": "free", "blendAdditive": False})
    plist.write(os.path.join(folder, "star.plist"), {
        "texture": "sparkle.png", "maxParticles": 6, "duration": -1.0, "emissionRate": 3.0,
        "life": 1.0, "lifeVariance": 0.3, "speed": 0.0, "angle": 90.0, "startSize": 36.0,
        "startSizeVariance": 10.0, "endSize": 0.0, "spin": 90.0, "spinVariance": 30.0,
        "startColor": colour(1.0, 1.0, 0.85), "endColor": colour(1.0, 1.0, 1.0, 0.0),
        "positionVarianceX": 4.0, "positionVarianceY": 4.0, "positionType": "relative", "blendAdditive": True})


def main(res):
    anim = os.path.join(res, "animation")
    parts, things = draw_character_parts()
    sheets.write_sheet(anim, "Model01", [(n, p.s) for n, p in parts.items()])
    sheets.write_sheet(anim, "Model02", [(n, p.s) for n, p in things.items()])
    make_character(anim)
    sheets.write_sheet(anim, "Deco", [(n, p.s) for n, p in deco_pictures().items()], max_width=1400)
    make_decorations(anim)
    make_books(anim)
    make_pens(anim, res)
    make_particles(os.path.join(res, "particle"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
