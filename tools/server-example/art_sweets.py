"""Example server pack "Sweets". Drawn in a 600 x 500 art box, y down."""
import math

from tinart import blob, circle, curve, ellipse, poly, rrect, star, tube


def cupcake(a):
    a.shape(poly([(170, 300), (430, 300), (390, 490), (210, 490)]))       # paper cup
    cup = poly([(170, 300), (430, 300), (390, 490), (210, 490)])
    a.inside(cup, curve([(240, 300), (255, 490)]), curve([(300, 300), (300, 490)]),
             curve([(360, 300), (345, 490)]))
    a.shape(blob([(150, 300), (170, 220), (240, 170), (300, 150), (360, 170), (430, 220), (450, 300)], 0.8))
    a.shape(circle(300, 95, 42))                                          # cherry
    a.outline(curve([(300, 55), (320, 20), (350, 10)]))
    a.eye(265, 245, 10)
    a.eye(335, 245, 10)
    a.smile(300, 265, 40, 14)


def ice_cream(a):
    a.shape(poly([(215, 250), (385, 250), (300, 490)]))                   # cone
    cone = poly([(215, 250), (385, 250), (300, 490)])
    a.inside(cone, curve([(230, 290), (350, 370)]), curve([(370, 290), (250, 370)]))
    a.shape(circle(300, 205, 95))                                         # lower scoop
    a.shape(circle(300, 95, 75))                                          # upper scoop
    a.eye(270, 195, 10)
    a.eye(330, 195, 10)
    a.smile(300, 222, 44, 16)


def lollipop(a):
    a.shape(tube([(300, 300), (300, 490)], 56))                           # stick
    disc = circle(300, 180, 150)
    a.shape(disc)
    pts = []
    for i in range(160):
        t = i / 159.0
        ang = math.radians(720 * t)
        r = 20 + 115 * t
        pts.append((300 + r * math.cos(ang), 180 + r * math.sin(ang)))
    a.inside(disc, curve(pts[::4]))
    a.shape(blob([(300, 330), (240, 300), (230, 360)], 0.6), blob([(300, 330), (360, 300), (370, 360)], 0.6))


def cake(a):
    a.shape(rrect(110, 320, 380, 140, 20))                                # lower layer
    a.shape(rrect(160, 220, 280, 110, 20))                                # upper layer
    a.shape(ellipse(300, 478, 250, 24))                                   # plate
    for x in (230, 300, 370):
        a.shape(rrect(x - 22, 135, 44, 85, 10))                           # candles
        a.shape(blob([(x, 60), (x + 24, 104), (x, 124), (x - 24, 104)], 0.7))
    a.eye(265, 265, 10)
    a.eye(335, 265, 10)
    a.smile(300, 290, 44, 14)
    low = rrect(110, 320, 380, 140, 20)
    a.inside(low, curve([(110, 390), (200, 375), (300, 395), (400, 375), (490, 390)]))


def donut(a):
    ring = ellipse(300, 260, 230, 200)
    a.shape(ring)
    a.shape(ellipse(300, 260, 70, 60))                                    # hole
    for x, y, ang in ((180, 180, 0.5), (420, 190, -0.6), (170, 330, -0.4), (430, 330, 0.4),
                      (300, 120, 0.0), (300, 410, 0.2)):
        a.shape(circle(x, y, 24))                                         # sprinkles
    a.eye(255, 160, 9)
    a.eye(345, 160, 9)


def sweet(a):
    body = ellipse(300, 260, 150, 110)
    a.shape(blob([(160, 260), (40, 160), (60, 260), (40, 360)], 0.5))     # wrapper ends
    a.shape(blob([(440, 260), (560, 160), (540, 260), (560, 360)], 0.5))
    a.shape(body)
    a.inside(body, curve([(230, 160), (270, 260), (230, 360)]), curve([(370, 160), (330, 260), (370, 360)]))
    a.shape(star(300, 430, 50, 24, 5))


PICTURES = [("cupcake", cupcake), ("ice cream", ice_cream), ("lollipop", lollipop), ("cake", cake),
            ("donut", donut), ("sweet", sweet)]
