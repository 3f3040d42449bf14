"""Pack 2: the sea. Drawn in a 600 x 500 art box, y down."""
import math

from tinart import (arc, bezier, blob, circle, curve, ellipse, poly, rrect, star, tube)


def fish(a):
    a.shape(blob([(250, 160), (320, 75), (400, 80), (390, 170)], 0.7))     # top fin
    a.shape(blob([(280, 350), (330, 420), (380, 400), (360, 340)], 0.7))   # bottom fin
    a.shape(blob([(420, 250), (540, 150), (560, 250), (540, 350)], 0.6))   # tail
    body = blob([(80, 250), (170, 150), (310, 135), (440, 200), (460, 250),
                 (440, 300), (310, 365), (170, 350)], 0.9)
    a.shape(body)
    a.inside(body, curve([(270, 120), (250, 250), (270, 380)]),
             curve([(360, 140), (345, 250), (360, 360)]))
    a.outline(curve([(185, 185), (170, 250), (185, 315)]))                # gill
    a.eye(135, 225, 16)
    a.smile(112, 280, 36, 14)
    a.shape(circle(150, 84, 31), circle(92, 40, 29), circle(210, 40, 29))  # bubbles
    a.shape(tube([(548, 485), (556, 430), (546, 375), (556, 320)], 58))  # seaweed
    a.shape(tube([(52, 485), (44, 430), (54, 375), (44, 320)], 58))


def claw(cx, cy, r, side):
    """A round pincer, open at the top and a little outwards."""
    mid = -90 + side * 20

    def p(ctx):
        t = math.radians(mid)
        ctx.move_to(cx + 0.15 * r * math.cos(t), cy + 0.15 * r * math.sin(t))
        ctx.arc(cx, cy, r, math.radians(mid + 32), math.radians(mid - 32 + 360))
        ctx.close_path()
    return p


def crab(a):
    for side in (-1, 1):                                                  # legs
        x0 = 300 + side * 125
        a.shape(tube([(x0, 295), (x0 + side * 95, 292), (x0 + side * 140, 330)], 56))
        a.shape(tube([(x0 - side * 5, 375), (x0 + side * 85, 390), (x0 + side * 123, 435)], 56))
    for side in (-1, 1):
        a.shape(claw(300 + side * 190, 178, 64, side))                   # claws
        a.shape(circle(300 + side * 62, 150, 46))                        # eyes
        a.eye(300 + side * 62, 124, 13)
    a.shape(ellipse(300, 305, 170, 112))                                 # body
    a.smile(300, 330, 90, 40)
    a.shape(circle(210, 318, 30), circle(390, 318, 30))                   # cheeks


def octopus(a):
    for x in (120, 210, 300, 390, 480):                                # arms, apart
        out = (x - 300) * 0.25
        curl = (x > 300) - (x < 300)
        a.shape(tube([(x * 0.85 + 45, 300), (x + out * 0.5, 385), (x + out, 440),
                      (x + out + curl * 30, 466)], 60))
    head = blob([(300, 50), (440, 110), (470, 240), (420, 330), (300, 355), (180, 330),
                 (130, 240), (160, 110)], 1.0)
    a.shape(head)
    a.shape(ellipse(250, 205, 42, 48), ellipse(350, 205, 42, 48))         # eyes
    a.eye(256, 224, 14)
    a.eye(356, 224, 14)
    a.smile(300, 280, 70, 30)
    a.shape(circle(196, 282, 30), circle(404, 282, 30))                   # cheeks
    a.shape(circle(235, 118, 31), circle(350, 102, 30))                   # spots


def turtle(a):
    a.shape(ellipse(148, 366, 64, 46, -0.4))                              # legs
    a.shape(ellipse(230, 400, 40, 48), ellipse(400, 400, 40, 48))
    a.shape(blob([(470, 305), (590, 338), (578, 378), (470, 395)], 0.5))  # tail
    shell = poly([(130, 350)] + [(315 + 190 * math.cos(t), 350 - 210 * math.sin(t))
                                for t in [math.pi * k / 40 for k in range(41)]] + [(505, 350)])
    shell = blob([(125, 350), (160, 230), (240, 160), (315, 140), (390, 160), (470, 230),
                  (505, 350), (315, 372)], 0.9)
    a.shape(shell)
    hexa = blob([(315, 195), (370, 225), (370, 285), (315, 315), (260, 285), (260, 225)], 0.25)
    a.inside(shell, curve([(315, 195), (315, 130)]), curve([(370, 225), (440, 180)]),
             curve([(260, 225), (190, 180)]), curve([(370, 285), (470, 380)]),
             curve([(260, 285), (160, 380)]))
    a.shape(hexa)
    a.shape(circle(92, 282, 64))                                          # head
    a.eye(80, 265, 13)
    a.smile(72, 305, 40, 16)


def whale(a):
    a.shape(blob([(440, 220), (500, 120), (560, 100), (530, 160), (585, 180), (520, 210)], 0.6))  # tail
    body = blob([(60, 290), (120, 170), (260, 140), (400, 190), (470, 240), (450, 330),
                 (330, 400), (160, 400)], 0.9)
    a.shape(body)
    a.inside(body, curve([(40, 300), (150, 330), (300, 340), (470, 300)]))   # belly line
    a.shape(ellipse(265, 375, 58, 30, 0.55))                                  # flipper
    a.eye(150, 240, 15)
    a.smile(120, 290, 40, 14)
    for x, y, s in ((200, 58, 1.6), (128, 102, 1.45), (272, 102, 1.45)):   # spout
        a.shape(blob([(x, y - 35 * s), (x + 22 * s, y), (x, y + 22 * s), (x - 22 * s, y)], 0.8))
    a.shape(blob([(30, 470)] + [(50 + 62.5 * i, 440 + (12 if i % 2 else -4)) for i in range(9)] +
                 [(570, 470), (550, 495), (50, 495)], 0.8))                     # water


def starfish(a):
    pts = []
    for i in range(10):
        r = 232 if i % 2 == 0 else 118
        ang = math.radians(-90 + i * 36)
        pts.append((300 + r * math.cos(ang), 268 + r * math.sin(ang)))
    a.shape(blob(pts, 0.62))
    a.eye(262, 250, 16)
    a.eye(338, 250, 16)
    a.smile(300, 292, 70, 30)
    a.shape(circle(222, 300, 29), circle(378, 300, 29))                   # cheeks
    a.shape(circle(70, 90, 32), circle(130, 40, 30), circle(530, 420, 32))  # bubbles


PICTURES = [("fish", fish), ("crab", crab), ("octopus", octopus), ("turtle", turtle),
            ("whale", whale), ("starfish", starfish)]
