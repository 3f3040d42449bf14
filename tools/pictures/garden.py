"""Pack 3: the garden. Drawn in a 600 x 500 art box, y down."""
import math

from tinart import (bezier, blob, bumpy, circle, curve, ellipse, poly, rrect, tube)


def flower(a):
    a.shape(tube([(300, 400), (295, 300), (300, 200)], 36))               # stem
    a.shape(blob([(296, 355), (220, 315), (165, 335), (220, 372)], 0.8))  # leaves
    a.shape(blob([(302, 335), (380, 292), (435, 306), (385, 350)], 0.8))
    a.shape(poly([(200, 390), (400, 390), (375, 495), (225, 495)]))       # pot
    a.shape(rrect(180, 370, 240, 48, 14))                                 # pot rim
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
    a.shape(ellipse(300, 380, 22, 30))                                    # hole
    crown = bumpy(300, 170, 175, 9, 28, 0.2)
    a.shape(crown)
    for x, y in ((220, 120), (330, 90), (400, 170), (250, 215), (350, 240), (170, 200)):
        a.shape(circle(x, y, 26))
        a.outline(curve([(x, y - 24), (x + 4, y - 36)]))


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
    a.shape(circle(300, 135, 42))                                         # head
    a.outline(curve([(285, 100), (260, 50), (230, 30)]), curve([(315, 100), (340, 50), (370, 30)]))
    a.solid(circle(230, 30, 11), circle(370, 30, 11))
    a.eye(285, 130, 9)
    a.eye(315, 130, 9)
    a.smile(300, 152, 24, 10)


def snail(a):
    leaf = blob([(40, 450), (160, 390), (420, 390), (570, 450), (420, 495), (160, 495)], 0.8)
    a.shape(leaf)
    a.inside(leaf, curve([(30, 468), (300, 468), (580, 468)]))
    body = blob([(110, 420), (120, 250), (175, 210), (230, 250), (250, 370), (480, 370),
                 (530, 420), (300, 440)], 0.7)
    a.shape(tube([(155, 230), (128, 130)], 34), tube([(195, 230), (218, 130)], 34))  # stalks
    a.shape(circle(126, 112, 36), circle(220, 112, 36))
    a.eye(128, 114, 10)
    a.eye(222, 114, 10)
    a.shape(body)
    a.smile(175, 300, 50, 20)
    shell = circle(370, 255, 130)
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
            a.shape(tube([(300 + side * 120, 290 + dy), (300 + side * 210, 275 + dy)], 36))
    a.outline(curve([(270, 80), (240, 30), (205, 25)]), curve([(330, 80), (360, 30), (395, 25)]))
    a.solid(circle(205, 25, 12), circle(395, 25, 12))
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
    a.shape(blob([(450, 270), (540, 290), (450, 315)], 0.5))             # sting
    body = ellipse(320, 290, 150, 105)
    a.shape(body)
    a.inside(body, curve([(280, 180), (265, 290), (280, 400)]),
             curve([(350, 180), (340, 290), (350, 400)]),
             curve([(415, 200), (410, 290), (415, 380)]))
    a.shape(circle(155, 275, 85))                                         # head
    a.outline(curve([(130, 200), (110, 140), (80, 120)]), curve([(175, 195), (190, 135), (220, 115)]))
    a.solid(circle(80, 120, 12), circle(220, 115, 12))
    a.eye(125, 260, 12)
    a.eye(185, 260, 12)
    a.smile(155, 298, 46, 20)
    a.shape(circle(100, 300, 20), circle(210, 300, 20))
    a.shape(tube([(280, 385), (268, 455)], 38), tube([(360, 385), (372, 455)], 38))  # legs


PICTURES = [("flower", flower), ("apple tree", tree), ("butterfly", butterfly), ("snail", snail),
            ("ladybird", ladybird), ("bee", bee)]
