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
    stars(a, [(440, 150), (530, 300), (480, 440)], 60)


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
    for i in range(10):
        t = math.radians(i * 36)
        cx, cy = 300 + 200 * math.cos(t), 250 + 200 * math.sin(t)
        a.shape(ellipse(cx, cy, 42, 32, t))
    a.shape(circle(300, 250, 150))
    a.eye(250, 220, 16)
    a.eye(350, 220, 16)
    a.smile(300, 285, 110, 50)
    a.shape(circle(205, 285, 30), circle(395, 285, 30))


PICTURES = [("rocket", rocket), ("planet", planet), ("moon and stars", moon), ("flying saucer", ufo),
            ("astronaut", astronaut), ("sun", sun)]
