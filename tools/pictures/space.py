"""Pack 5: space. Drawn in a 600 x 500 art box, y down."""
import math

from tinart import (arc, blob, circle, crescent, curve, ellipse, poly, rrect, star, tube)


def soft_star(cx, cy, r):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.5
        t = math.radians(-90 + 36 * i)
        pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    return blob(pts, 0.55)


def stars(a, places, r=60):
    for x, y in places:
        a.shape(soft_star(x, y, r))


def rocket(a):
    a.shape(blob([(245, 390), (300, 498), (355, 390)], 0.6))                  # flame
    a.shape(blob([(235, 290), (150, 360), (140, 430), (240, 390)], 0.5))      # fins
    a.shape(blob([(365, 290), (450, 360), (460, 430), (360, 390)], 0.5))
    body = blob([(300, 20), (372, 120), (385, 300), (362, 405), (238, 405), (215, 300),
                 (228, 120)], 0.8)
    a.shape(body)
    a.inside(body, curve([(200, 140), (300, 160), (400, 140)]))                # nose cone
    a.shape(circle(300, 255, 50))                                             # window
    stars(a, [(95, 95), (510, 170), (100, 300)], 60)


def planet(a):
    ring = [ellipse(300, 250, 275, 70), ellipse(300, 250, 140, 16)]
    a.shape_evenodd(*ring)                                                    # ring, behind
    a.shape(circle(300, 250, 165))                                            # planet
    c = a.ctx
    c.save()                                                                  # ring, in front
    c.new_path()
    c.rectangle(0, 250, 600, 250)
    c.clip()
    a.shape_evenodd(*ring)
    c.restore()
    # the near edge of the ring ends where the hole does: round ends, as the
    # clip cut its line in half there
    a.solid(circle(160, 250, a.width / 2), circle(440, 250, a.width / 2))
    a.eye(255, 160, 16)
    a.eye(345, 160, 16)
    a.smile(300, 192, 60, 26)
    a.shape(circle(205, 195, 29), circle(395, 195, 29))                       # cheeks
    stars(a, [(80, 80), (530, 440)], 60)


def moon(a):
    a.shape(crescent((260, 250), 200, (360, 200), 170))
    a.outline(arc(130, 235, 22, 20, 160))                                     # sleeping eye
    a.smile(135, 320, 50, 18)
    a.shape(circle(100, 290, 29))
    stars(a, [(440, 150), (530, 300), (480, 440), (560, 140)], 60)


def ufo(a):
    a.shape(poly([(240, 330), (360, 330), (470, 495), (130, 495)]))         # light beam
    a.shape(circle(300, 180, 125))                                            # dome glass
    a.shape(circle(300, 200, 62))                                             # alien head
    a.eye(280, 195, 12)
    a.eye(320, 195, 12)
    a.smile(300, 222, 36, 14)
    a.outline(circle(300, 180, 125))
    a.shape(ellipse(300, 300, 275, 78))                                       # saucer
    for x in (150, 225, 300, 375, 450):
        a.shape(circle(x, 328 - (abs(x - 300) / 8), 30))


def astronaut(a):
    a.shape(tube([(210, 255), (140, 200), (118, 140)], 66))                   # waving arm
    a.shape(circle(112, 110, 42))                                             # glove
    a.shape(tube([(390, 255), (455, 320), (468, 370)], 66))                   # other arm
    a.shape(circle(470, 395, 42))
    a.shape(rrect(192, 395, 100, 100, 26), rrect(308, 395, 100, 100, 26))    # boots
    a.shape(rrect(190, 215, 220, 200, 54))                                    # suit
    a.shape(rrect(245, 290, 110, 84, 16))                                     # chest panel
    a.shape(circle(300, 130, 112))                                            # helmet
    a.shape(rrect(216, 78, 168, 116, 48))                                     # visor
    a.eye(272, 135, 11)
    a.eye(328, 135, 11)
    a.smile(300, 160, 40, 16)


def sun(a):
    # rays all round, each a fat point from under the round face
    for i in range(7):
        t = math.radians(i * 360 / 7.0 - 90)
        w = math.radians(24)
        a.shape(blob([(300 + 105 * math.cos(t - w), 250 + 105 * math.sin(t - w)),
                      (300 + 248 * math.cos(t), 250 + 248 * math.sin(t)),
                      (300 + 105 * math.cos(t + w), 250 + 105 * math.sin(t + w))], 0.3))
    a.shape(circle(300, 250, 125))
    a.eye(258, 222, 15)
    a.eye(342, 222, 15)
    a.smile(300, 275, 90, 40)
    a.shape(circle(228, 272, 28), circle(372, 272, 28))


def alien(a):
    feelers = [[(250, 110), (225, 70), (200, 60)], [(350, 110), (375, 70), (400, 60)]]
    for pts in feelers:
        a.outline(curve(pts))
        a.shape(circle(pts[-1][0], pts[-1][1], 30))
    a.shape(rrect(215, 400, 74, 92, 26), rrect(311, 400, 74, 92, 26))  # legs
    a.shape(ellipse(165, 375, 42, 78, 0.5), ellipse(435, 375, 42, 78, -0.5))  # arms
    a.shape(ellipse(300, 345, 120, 85))                                # body
    a.shape(ellipse(300, 200, 165, 120))                               # head
    a.shape(circle(300, 180, 72))                                      # one big eye
    a.eye(300, 180, 18)
    a.smile(300, 282, 70, 22)


def shooting_star(a):
    for dy in (-85, 0, 85):                                           # the trail
        a.shape(tube([(380, 260 + dy), (130, 390 + dy)], 64, 44))
    a.shape(circle(90, 90, 36), circle(540, 450, 36))                 # far stars
    a.shape(soft_star(400, 220, 160))
    a.eye(370, 190, 14)
    a.eye(430, 190, 14)
    a.smile(400, 235, 50, 20)


def earth(a):
    globe = circle(300, 250, 210)
    a.shape(globe)
    a.inside(globe, blob([(170, 110), (260, 90), (290, 170), (230, 250), (150, 230)], 0.8),
             blob([(330, 280), (440, 250), (470, 330), (380, 420), (320, 380)], 0.8),
             blob([(370, 90), (450, 120), (430, 170), (360, 150)], 0.8),
             blob([(120, 320), (200, 310), (215, 380), (140, 400)], 0.8),
             blob([(225, 375), (315, 365), (330, 415), (235, 428)], 0.8))


def rover(a):
    a.outline(curve([(400, 200), (410, 130)]))                         # aerial
    a.shape(ellipse(410, 115, 60, 34, -0.2))                           # its dish
    a.shape(rrect(90, 200, 420, 150, 30))                              # body
    a.shape(rrect(130, 100, 210, 120, 24))                             # cabin
    a.shape(circle(200, 155, 34))                                      # window
    for x in (150, 300, 450):
        wheel_r = 62
        a.shape(circle(x, 390, wheel_r))
        a.solid(circle(x, 390, 10))


def robot(a):
    a.outline(curve([(300, 95), (300, 40)]))                           # aerial
    a.shape(circle(300, 40, 28))
    a.shape(rrect(200, 90, 200, 140, 30))                              # head
    a.eye(255, 150, 18)
    a.eye(345, 150, 18)
    a.shape(rrect(100, 250, 74, 150, 30), rrect(426, 250, 74, 150, 30))  # arms
    a.shape(rrect(230, 400, 60, 90, 16), rrect(310, 400, 60, 90, 16))  # legs
    a.shape(rrect(160, 235, 280, 180, 26))                             # body
    a.shape(rrect(230, 270, 140, 100, 18))                             # panel
    a.smile(300, 195, 60, 20)


def telescope(a):
    a.shape(star(90, 110, 70, 40, round_r=6), star(530, 360, 70, 40, round_r=6))  # stars
    a.shape(tube([(300, 300), (200, 480)], 64), tube([(300, 300), (400, 480)], 64))  # stand
    tube_ = poly([(110, 300), (470, 110), (520, 200), (160, 390)])
    a.shape(tube_)
    a.shape(circle(300, 250, 40))                                      # the joint


PICTURES = [("rocket", rocket), ("planet", planet), ("moon and stars", moon), ("flying saucer", ufo),
            ("astronaut", astronaut), ("sun", sun), ("alien", alien), ("shooting star", shooting_star),
            ("earth", earth), ("moon buggy", rover), ("robot", robot), ("telescope", telescope)]
