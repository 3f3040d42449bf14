"""Pack 3: the garden. Drawn in a 600 x 500 art box, y down."""
import math

from tinart import (bezier, blob, bumpy, circle, curve, ellipse, poly, rrect, tube)


def feelers(a, *lines):
    """Antennae: lines from the head, each ending in a black knob."""
    for pts in lines:
        a.outline(curve(pts))
        a.solid(circle(pts[-1][0], pts[-1][1], 12))


def flower(a):
    a.shape(blob([(296, 350), (210, 290), (135, 310), (205, 365)], 0.8))  # leaves
    a.shape(blob([(302, 345), (390, 295), (465, 310), (395, 360)], 0.8))
    a.shape(tube([(300, 400), (295, 300), (300, 200)], 60))               # stem
    a.shape(poly([(200, 390), (400, 390), (375, 495), (225, 495)]))       # pot
    a.shape(rrect(180, 362, 240, 60, 16))                                 # pot rim
    cx, cy = 300, 150
    for i in range(8):
        t = math.radians(i * 45 - 90)
        a.shape(ellipse(cx + 88 * math.cos(t), cy + 88 * math.sin(t), 62, 40, t))
    a.shape(circle(cx, cy, 62))
    a.eye(cx - 22, cy - 8, 10)
    a.eye(cx + 22, cy - 8, 10)
    a.smile(cx, cy + 20, 36, 16)


def tree(a):
    a.shape(ellipse(300, 475, 290, 30))                                   # grass
    a.shape(blob([(250, 470), (265, 300), (245, 240), (355, 240), (335, 300), (350, 470)], 0.5))
    crown = bumpy(300, 170, 175, 9, 28, 0.2)
    a.shape(crown)
    for x, y in ((220, 120), (330, 90), (400, 170), (250, 215), (350, 240), (170, 200)):
        a.shape(circle(x, y, 31))
        a.outline(curve([(x, y - 29), (x + 4, y - 42)]))


def butterfly(a):
    for side in (-1, 1):
        up = blob([(300, 220), (300 + side * 60, 100), (300 + side * 175, 84),
                   (300 + side * 245, 130), (300 + side * 200, 230)], 0.9)
        a.shape(up)
        a.shape(circle(300 + side * 160, 135, 40))
        low = blob([(300, 260), (300 + side * 190, 270), (300 + side * 210, 380),
                    (300 + side * 130, 450), (300 + side * 40, 380)], 0.9)
        a.shape(low)
        a.shape(circle(300 + side * 135, 355, 32))
    a.shape(ellipse(300, 290, 34, 140))                                   # body
    a.shape(circle(300, 135, 60))                                         # head
    feelers(a, [(282, 78), (258, 40), (228, 24)], [(318, 78), (342, 40), (372, 24)])
    a.eye(280, 152, 10)
    a.eye(320, 152, 10)
    a.smile(300, 172, 26, 10)


def snail(a):
    leaf = blob([(40, 450), (160, 390), (420, 390), (570, 450), (420, 495), (160, 495)], 0.8)
    a.shape(leaf)
    body = blob([(105, 420), (112, 250), (175, 200), (290, 235), (330, 372), (480, 372),
                 (530, 420), (300, 440)], 0.7)
    a.shape(body)
    feelers(a, [(150, 215), (125, 150), (100, 120)], [(200, 212), (215, 150), (240, 120)])
    a.eye(150, 268, 13)
    a.eye(205, 268, 13)
    a.smile(178, 318, 54, 22)
    shell = circle(378, 252, 134)
    a.shape(shell)
    pts = []
    for i in range(0, 200):
        t = i / 199.0
        ang = math.radians(-90 + 720 * t)
        r = 10 + 125 * t
        pts.append((362 + r * math.cos(ang) + 8 * t, 262 + r * math.sin(ang) - 7 * t))
    a.inside(shell, poly(pts, closed=False))


def ladybird(a):
    for side in (-1, 1):                                                  # legs
        for dy in (-50, 40, 130):
            a.shape(tube([(300 + side * 120, 290 + dy), (300 + side * 215, 275 + dy)], 60))
    feelers(a, [(270, 80), (240, 30), (205, 25)], [(330, 80), (360, 30), (395, 25)])
    a.shape(circle(300, 140, 80))                                         # head
    body = ellipse(300, 305, 170, 160)
    a.shape(body)
    a.inside(body, curve([(300, 140), (300, 470)]))
    for x, y, r in ((220, 230, 28), (380, 230, 28), (200, 340, 30), (400, 340, 30),
                    (250, 420, 24), (350, 420, 24)):
        a.solid(circle(x, y, r))
    a.eye(270, 110, 10)
    a.eye(330, 110, 10)
    a.smile(300, 125, 40, 14)


def bee(a):
    a.shape(ellipse(255, 130, 60, 95, -0.45), ellipse(365, 125, 60, 95, 0.45))  # wings
    a.shape(blob([(430, 245), (575, 290), (430, 335)], 0.5))             # sting
    body = ellipse(320, 290, 150, 105)
    a.shape(body)
    a.inside(body, curve([(325, 180), (312, 290), (325, 400)]),
             curve([(405, 190), (398, 290), (405, 390)]))
    a.shape(circle(160, 275, 95))                                         # head
    feelers(a, [(130, 190), (110, 140), (80, 120)], [(168, 182), (150, 125), (158, 82)])
    a.eye(128, 258, 12)
    a.eye(192, 258, 12)
    a.smile(160, 298, 46, 20)
    a.shape(circle(94, 302, 28), circle(226, 302, 28))
    a.shape(tube([(275, 380), (262, 460)], 60), tube([(365, 380), (378, 460)], 60))  # legs


PICTURES = [("flower", flower), ("apple tree", tree), ("butterfly", butterfly), ("snail", snail),
            ("ladybird", ladybird), ("bee", bee)]
