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
    a.shape(circle(150, 80, 24), circle(95, 40, 17), circle(205, 40, 19))  # bubbles
    a.shape(tube([(545, 495), (560, 450), (535, 410), (552, 365)], 34, 22))  # seaweed
    a.shape(tube([(45, 495), (30, 450), (55, 405), (40, 370)], 34, 22))


def claw(cx, cy, r, side):
    pts = [(cx + r * math.cos(math.radians(t)), cy + r * math.sin(math.radians(t)))
           for t in range(-40, 240, 20)]
    return blob(pts + [(cx + side * 5, cy - r * 0.2)], 0.8)


def crab(a):
    for side in (-1, 1):                                                  # legs
        for dy in (70, -12):
            x0 = 300 + side * 110
            a.shape(tube([(x0, 300 + dy), (x0 + side * 80, 290 + dy), (x0 + side * 120, 350 + dy)], 42))
    for side in (-1, 1):                                                  # arms and claws
        a.shape(tube([(300 + side * 110, 250), (300 + side * 165, 200), (300 + side * 185, 150)], 36))
        a.shape(claw(300 + side * 190, 110, 62, side))
    for side in (-1, 1):                                                  # eye stalks
        a.shape(tube([(300 + side * 45, 235), (300 + side * 55, 160)], 38))
        a.shape(circle(300 + side * 55, 130, 40))
        a.eye(300 + side * 57, 132, 13)
    a.shape(ellipse(300, 300, 160, 100))                                 # body
    a.smile(300, 320, 90, 40)
    a.shape(circle(220, 300, 22), circle(380, 300, 22))                   # cheeks


def octopus(a):
    for i, x in enumerate((140, 220, 300, 380, 460)):
        out = (x - 300) * 0.35
        curl = -1 if x < 300 else 1
        a.shape(tube([(x * 0.8 + 60, 300), (x + out * 0.5, 380), (x + out - curl * 20, 440),
                      (x + out + curl * 25, 480)], 54, 30))
    head = blob([(300, 50), (440, 110), (470, 240), (420, 330), (300, 355), (180, 330),
                 (130, 240), (160, 110)], 1.0)
    a.shape(head)
    a.shape(ellipse(258, 215, 32, 38), ellipse(342, 215, 32, 38))         # eyes
    a.eye(262, 222, 15)
    a.eye(346, 222, 15)
    a.smile(300, 280, 70, 30)
    a.shape(circle(205, 275, 22), circle(395, 275, 22))                   # cheeks
    a.shape(circle(240, 120, 22), circle(345, 100, 17))                   # spots


def turtle(a):
    a.shape(ellipse(150, 362, 58, 40, -0.4))                              # legs
    a.shape(ellipse(230, 400, 40, 48), ellipse(400, 400, 40, 48))
    a.shape(blob([(460, 310), (575, 345), (460, 380)], 0.5))              # tail
    shell = poly([(130, 350)] + [(315 + 190 * math.cos(t), 350 - 210 * math.sin(t))
                                for t in [math.pi * k / 40 for k in range(41)]] + [(505, 350)])
    shell = blob([(125, 350), (160, 230), (240, 160), (315, 140), (390, 160), (470, 230),
                  (505, 350), (315, 372)], 0.9)
    a.shape(shell)
    hexa = blob([(315, 195), (370, 225), (370, 285), (315, 315), (260, 285), (260, 225)], 0.25)
    a.inside(shell, curve([(315, 195), (315, 130)]), curve([(370, 225), (440, 180)]),
             curve([(260, 225), (190, 180)]), curve([(370, 285), (470, 320)]),
             curve([(260, 285), (160, 320)]), curve([(140, 330), (315, 345), (490, 330)]))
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
    for x, y, s in ((200, 60, 1.0), (150, 90, 0.8), (250, 90, 0.8)):         # spout
        a.shape(blob([(x, y - 35 * s), (x + 22 * s, y), (x, y + 22 * s), (x - 22 * s, y)], 0.8))
    a.shape(blob([(30, 470)] + [(50 + 62.5 * i, 440 + (12 if i % 2 else -4)) for i in range(9)] +
                 [(570, 470), (550, 495), (50, 495)], 0.8))                     # water


def starfish(a):
    st = star(210, 260, 180, 82, 5, -90)
    pts = []
    for i in range(10):
        r = 190 if i % 2 == 0 else 98
        ang = math.radians(-90 + i * 36)
        pts.append((210 + r * math.cos(ang), 265 + r * math.sin(ang)))
    a.shape(blob(pts, 0.62))
    a.eye(180, 250, 14)
    a.eye(240, 250, 14)
    a.smile(210, 290, 50, 22)
    a.shape(circle(150, 290, 20), circle(270, 290, 20))
    # a scallop shell on the right
    shell = blob([(450, 470), (370, 360), (390, 270), (450, 240), (510, 270), (530, 360)], 0.8)
    a.shape(shell)
    a.inside(shell, curve([(450, 470), (405, 330), (400, 240)]), curve([(450, 470), (450, 230)]),
             curve([(450, 470), (495, 330), (500, 240)]))
    a.shape(blob([(420, 470), (450, 440), (480, 470), (450, 490)], 0.7))
    a.shape(circle(62, 72, 24), circle(112, 36, 20))                      # bubbles


PICTURES = [("fish", fish), ("crab", crab), ("octopus", octopus), ("turtle", turtle),
            ("whale", whale), ("starfish and shell", starfish)]
