"""Pack 3: the garden. Drawn in a 600 x 500 art box, y down."""
import math

from tinart import (bezier, blob, bumpy, circle, cloud_path, curve, ellipse, poly, rrect, tube)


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
    a.shape(circle(250, 385, 28))                                         # cheek
    a.shape(cloud_path(115, 50, 175, 96, 3), cloud_path(312, 50, 180, 100, 3))  # clouds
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
    # a round bee: two big wings behind its back, three stripes, a small sting
    a.shape(ellipse(265, 165, 70, 92, -0.35), ellipse(375, 160, 70, 92, 0.35))  # wings
    a.shape(blob([(430, 235), (580, 310), (430, 385)], 0.8))             # sting
    body = ellipse(330, 310, 170, 125)
    a.shape(body)
    a.inside(body, curve([(300, 185), (285, 310), (300, 435)]),
             curve([(400, 200), (390, 310), (400, 420)]))
    a.shape(circle(170, 290, 100))                                        # head
    feelers(a, [(135, 200), (115, 140), (85, 115)], [(200, 195), (215, 135), (245, 110)])
    a.eye(135, 275, 13)
    a.eye(205, 275, 13)
    a.smile(170, 318, 50, 20)


def mushroom(a):
    a.shape(ellipse(300, 470, 240, 30))                                   # grass
    a.shape(rrect(230, 250, 140, 225, 50))                                # stalk
    cap = blob([(60, 270), (110, 130), (300, 50), (490, 130), (540, 270), (300, 300)], 0.8)
    a.shape(cap)
    a.shape(circle(190, 190, 40), circle(310, 130, 42), circle(420, 200, 38))  # spots
    a.eye(270, 340, 12)
    a.eye(330, 340, 12)
    a.smile(300, 380, 40, 16)


def tulip(a):
    a.shape(ellipse(300, 470, 220, 30))                                   # ground
    a.shape(blob([(296, 455), (180, 360), (140, 250), (250, 320), (300, 410)], 0.8))  # leaves
    a.shape(blob([(304, 455), (420, 360), (460, 250), (350, 320), (300, 410)], 0.8))
    a.shape(tube([(300, 460), (300, 250)], 64))                           # stem
    a.shape(ellipse(235, 170, 75, 105, -0.35), ellipse(365, 170, 75, 105, 0.35))  # petals
    a.shape(ellipse(300, 185, 72, 115))


def bird(a):
    a.shape(rrect(60, 400, 480, 66, 30))                                  # the branch
    a.shape(blob([(430, 270), (560, 200), (560, 300)], 0.5))              # tail
    body = ellipse(310, 290, 160, 120)
    a.shape(body)
    a.shape(ellipse(340, 300, 90, 55, -0.3))                               # wing
    a.shape(circle(200, 200, 90))                                          # head
    a.shape(blob([(130, 172), (30, 215), (130, 258)], 0.3))               # beak
    a.eye(200, 180, 14)


def watering_can(a):
    a.shape(tube([(430, 300), (520, 150)], 66))                           # spout
    a.shape(blob([(480, 120), (570, 100), (585, 170), (520, 190)], 0.6))  # its rose
    a.shape(tube([(150, 190), (220, 80), (360, 80), (430, 190)], 64))     # handle
    a.shape(rrect(130, 180, 320, 280, 40))                                # can
    a.shape(rrect(130, 300, 320, 60, 20))                                 # a band round it
    a.eye(250, 240, 12)
    a.eye(330, 240, 12)
    a.smile(290, 270, 40, 14)


def caterpillar(a):
    a.shape(ellipse(300, 470, 290, 28))                                   # the leaf it walks on
    for i, x in enumerate((470, 390, 310, 230)):                          # body, back to front
        a.shape(circle(x, 360 - 25 * (i % 2), 70))
    a.shape(circle(140, 290, 90))                                         # head
    feelers(a, [(110, 210), (90, 150), (60, 130)], [(170, 205), (185, 145), (215, 125)])
    a.eye(110, 280, 13)
    a.eye(170, 280, 13)
    a.smile(140, 325, 50, 20)


def house(a):
    a.shape(ellipse(300, 468, 290, 40))                                   # lawn
    a.shape(rrect(150, 90, 64, 120, 6))                                   # chimney
    a.shape(rrect(120, 230, 360, 225, 8))                                 # walls
    a.shape(poly([(80, 240), (300, 80), (520, 240)]))                     # roof
    a.shape(rrect(250, 335, 100, 120, 14))                                # door
    a.shape(rrect(150, 280, 80, 80, 10), rrect(370, 280, 80, 80, 10))     # windows


PICTURES = [("flower", flower), ("apple tree", tree), ("butterfly", butterfly), ("snail", snail),
            ("ladybird", ladybird), ("bee", bee), ("mushroom", mushroom), ("tulip", tulip),
            ("bird", bird), ("watering can", watering_can), ("caterpillar", caterpillar), ("house", house)]
