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
    a.shape(blob([(30, 470)] + [(50 + 62.5 * i, 445 + (12 if i % 2 else -4)) for i in range(9)] +
                 [(570, 470), (550, 495), (50, 495)], 0.8))                     # water
    # the tail stands up from the body's end, two wide flukes
    a.shape(tube([(440, 370), (500, 330), (520, 250)], 70))
    a.shape(blob([(520, 262), (440, 215), (440, 150), (520, 195), (590, 135), (600, 205)], 0.8))
    body = blob([(60, 320), (110, 215), (230, 170), (370, 190), (470, 300), (440, 390),
                 (250, 405), (100, 385)], 0.9)
    a.shape(body)
    a.inside(body, curve([(50, 330), (180, 350), (330, 352), (470, 320)]))   # belly line
    a.shape(ellipse(275, 330, 64, 34, 0.45))                                  # flipper
    a.eye(150, 265, 16)
    a.smile(125, 305, 44, 16)
    # the spout: one fountain from the blowhole
    a.shape(tube([(215, 180), (215, 100)], 62))
    a.shape(ellipse(165, 82, 62, 38, -0.35), ellipse(265, 82, 62, 38, 0.35))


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


def jellyfish(a):
    for x in (200, 300, 400):                                         # tentacles
        a.shape(tube([(x, 300), (x - 18, 370), (x + 14, 430), (x - 6, 485)], 64))
    bell = blob([(120, 300), (150, 160), (300, 70), (450, 160), (480, 300), (300, 330)], 0.8)
    a.shape(bell)
    a.eye(250, 210, 15)
    a.eye(350, 210, 15)
    a.smile(300, 250, 70, 26)
    a.shape(circle(300, 130, 30))                                     # a spot on top
    a.shape(circle(190, 255, 30), circle(410, 255, 30))               # cheeks


def shell(a):
    # a scallop shell: ribs fanning from its foot
    cx, cy = 300, 420
    rim = [(cx + 240 * math.cos(math.radians(t)), cy - 300 * math.sin(math.radians(t)) * 1.0)
           for t in range(10, 171, 20)]
    fan = blob([(cx + 60, cy)] + rim[::-1][::-1] + [(cx - 60, cy)], 0.7)
    a.shape(rrect(cx - 80, cy - 10, 160, 70, 22))                     # its foot
    a.shape(fan)
    a.inside(fan, *[curve([(cx, cy), (cx + 250 * math.cos(math.radians(t)), cy - 310 * math.sin(math.radians(t)))])
                    for t in (50, 75, 105, 130)])


def dolphin(a):
    a.shape(blob([(30, 470)] + [(50 + 62.5 * i, 445 + (12 if i % 2 else -4)) for i in range(9)] +
                 [(570, 470), (550, 495), (50, 495)], 0.8))                     # water
    a.shape(blob([(430, 300), (520, 250), (560, 300), (520, 340)], 0.6))        # tail
    a.shape(blob([(260, 160), (335, 50), (380, 170)], 0.5))                     # back fin
    body = blob([(60, 250), (150, 190), (300, 140), (430, 200), (470, 300), (400, 370),
                 (250, 360), (150, 300)], 0.8)
    a.shape(body)
    a.shape(ellipse(280, 360, 60, 30, -0.5))                                    # flipper
    a.eye(170, 225, 14)
    a.smile(110, 262, 40, 14)
    a.shape(circle(95, 110, 52))                                                # its ball


def penguin(a):
    a.shape(ellipse(230, 462, 78, 40), ellipse(370, 462, 78, 40))     # feet
    a.shape(ellipse(145, 300, 45, 110, 0.35), ellipse(455, 300, 45, 110, -0.35))  # wings
    a.shape(ellipse(300, 290, 155, 190))                              # body
    a.shape(ellipse(300, 330, 100, 130))                              # tummy
    a.shape(ellipse(300, 140, 115, 100))                              # face patch
    a.eye(262, 120, 14)
    a.eye(338, 120, 14)
    a.shape(blob([(252, 155), (348, 155), (300, 225)], 0.3))          # beak


def sandcastle(a):
    a.shape(ellipse(300, 472, 290, 40))                               # sand
    a.shape(rrect(120, 260, 360, 195, 10))                            # wall
    for x in (90, 420):                                               # towers
        a.shape(rrect(x, 180, 90, 275, 8))
        a.shape(poly([(x - 10, 185), (x + 45, 95), (x + 100, 185)]))
    a.shape(rrect(250, 150, 100, 140, 8))                             # keep
    a.outline(curve([(292, 150), (292, 30)]))                         # flag
    a.shape(poly([(292, 28), (408, 68), (292, 110)]))
    a.shape(rrect(258, 345, 84, 110, 40))                             # door


def seal(a):
    a.shape(ellipse(300, 465, 270, 30))                               # the rock it lies on
    a.shape(blob([(450, 420), (560, 360), (580, 430), (520, 445)], 0.6))        # tail flippers
    body = blob([(150, 430), (160, 300), (230, 230), (330, 260), (460, 360), (500, 430)], 0.8)
    a.shape(body)
    a.shape(ellipse(280, 400, 70, 34, -0.4))                                    # flipper
    a.shape(circle(190, 200, 100))                                              # head
    a.eye(160, 180, 14)
    a.eye(230, 180, 14)
    a.solid(ellipse(195, 225, 18, 12))                                          # nose
    a.shape(circle(300, 80, 55))                                                # ball on its nose


PICTURES = [("fish", fish), ("crab", crab), ("octopus", octopus), ("turtle", turtle),
            ("whale", whale), ("starfish", starfish), ("jellyfish", jellyfish), ("shell", shell),
            ("dolphin", dolphin), ("penguin", penguin), ("sandcastle", sandcastle), ("seal", seal)]
