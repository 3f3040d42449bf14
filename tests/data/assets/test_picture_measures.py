#!/usr/bin/python3
"""The measures tools/check-assets holds the line-art pictures to: a line's
width across it and a region's widest inscribed circle, on drawings whose
sizes are known.   test_picture_measures.py REPO"""
import math
import os
import re
import sys

import cairo
import numpy as np

sys.path.insert(0, os.path.join(sys.argv[1], "tools"))
import check_pictures  # noqa: E402
import measure  # noqa: E402
import segment  # noqa: E402

results = {"passed": 0, "failed": 0}


def near(problem, x, y):
    """The problem is told near (x, y), give or take a few pixels."""
    m = re.search(r"near \((\d+), (\d+)\)", problem)
    return m is not None and abs(int(m.group(1)) - x) <= 3 and abs(int(m.group(2)) - y) <= 3


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    results["passed" if ok else "failed"] += 1


def drawing(draw, size=(400, 400)):
    """Black line art on transparency, as RGBA rows from the top."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, *size)
    ctx = cairo.Context(surf)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    draw(ctx)
    surf.flush()
    a = np.frombuffer(surf.get_data(), np.uint8).reshape(size[1], size[0], 4)[..., 3]
    rgba = np.zeros((size[1], size[0], 4), np.uint8)
    rgba[..., 3] = a
    return rgba


SLANTS = {
    "level": lambda c: (c.move_to(40, 100.3), c.line_to(360, 100.3)),
    "steep": lambda c: (c.move_to(100.6, 40), c.line_to(130, 360)),
    "diagonal": lambda c: (c.move_to(40, 40.4), c.line_to(360, 360.4)),
    "round": lambda c: c.arc(200, 200, 130.3, 0, 2 * math.pi),
    "curved": lambda c: (c.move_to(30, 370), c.curve_to(100, 250, 300, 390, 370, 240)),
}


def line(width, path):
    def draw(c):
        c.set_line_width(width)
        path(c)
        c.stroke()
    return draw


# A line is measured across to within a pixel, never wider than it is.
for width in (4, 6, 8, 11):
    for name, path in SLANTS.items():
        got, _ = measure.thinnest_line(drawing(line(width, path)))
        check(width - 1 <= got <= width, "a %s line %d px wide measures %d px" % (name, width, got))


# The thinnest line decides, wherever it is, and the check says where.
def thick_and_thin(c):
    line(11, SLANTS["round"])(c)
    c.set_line_width(5)
    c.move_to(40, 380)
    c.line_to(360, 380)
    c.stroke()


width, problems = check_pictures.line_problems(drawing(thick_and_thin), 8)
check(width in (4, 5) and len(problems) == 1 and near(problems[0], 200, 380),
      "a 5 px line beside 11 px ones fails the 8 px minimum where it is: %s" % problems)
width, problems = check_pictures.line_problems(drawing(line(11, SLANTS["round"])), 8)
check(width >= 10 and problems == [], "11 px lines pass the 8 px minimum (%d px)" % width)


# A region's widest inscribed circle: two rings, 30 and 60 px inside, and a
# 60 x 250 px box; only the ring too small for a finger is named.
def rooms(c):
    c.set_line_width(10)
    for cx, r in ((90, 20), (240, 35)):
        c.new_sub_path()
        c.arc(cx, 100, r, 0, 2 * math.pi)
    c.rectangle(80, 170, 250, 70)
    c.stroke()


rgba = drawing(rooms)
label, _ = segment.label_regions(rgba)
across = measure.inscribed_diameter(label)
inside = {name: across[label[y, x]] for name, (x, y) in
          {"small ring": (90, 100), "big ring": (240, 100), "box": (200, 205)}.items()}
check(28 <= inside["small ring"] <= 32 and 58 <= inside["big ring"] <= 62 and 58 <= inside["box"] <= 62,
      "inscribed circles across: %s" % {k: round(v) for k, v in inside.items()})
problems = [p for p in check_pictures.analyse(rgba, 40)["problems"] if "too small" in p]
check(len(problems) == 1 and near(problems[0], 90, 100),
      "a 40 px minimum names the small ring only: %s" % problems)

print("%d passed, %d failed" % (results["passed"], results["failed"]))
sys.exit(1 if results["failed"] else 0)
