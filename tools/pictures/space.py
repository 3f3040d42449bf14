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


def rocket(a):
    a.shape(blob([(245, 390), (300, 498), (355, 390)], 0.6))                  # flame
    a.shape(blob([(235, 300), (160, 360), (150, 420), (240, 390)], 0.5))      # fins
    a.shape(blob([(365, 300), (440, 360), (450, 420), (360, 390)], 0.5))
    body = blob([(300, 20), (370, 120), (380, 300), (360, 405), (240, 405), (220, 300),
                 (230, 120)], 0.8)
    a.shape(body)
    a.inside(body, curve([(200, 130), (300, 150), (400, 130)]))                # nose cone
    a.shape(circle(300, 245, 48))                                             # window
    for x, y, r in ((90, 90, 34), (500, 150, 28), (480, 320, 32), (110, 300, 26)):
        a.shape(soft_star(x, y, r + 8))


def planet(a):
    a.shape(circle(505, 425, 50))                                             # moon
    a.shape(circle(493, 413, 19))
    tilt = -0.25
    ring = [ellipse(300, 260, 270, 70, tilt), ellipse(300, 260, 200, 38, tilt)]
    a.outline(*ring)
    a.shape(circle(300, 250, 150))                                            # planet
    # the front half of the ring passes in front of the planet
    c = a.ctx

    def front(ctx):
        ctx.save()
        ctx.translate(300, 260)
        ctx.rotate(tilt)
        ctx.rectangle(-400, 0, 800, 400)
        ctx.restore()
    a.ctx.save()
    a.ctx.new_path()
    front(a.ctx)
    a.ctx.clip()
    a.shape_evenodd(*ring)
    a.ctx.restore()
    a.inside(circle(300, 250, 150), curve([(150, 190), (300, 170), (450, 150)]))
    for x, y, r in ((80, 80, 30), (90, 420, 26), (540, 120, 30)):
        a.shape(soft_star(x, y, r + 8))


def moon(a):
    a.shape(crescent((260, 250), 200, (360, 200), 170))
    a.outline(arc(130, 235, 22, 20, 160))                                     # sleeping eye
    a.smile(135, 320, 50, 18)
    a.shape(circle(100, 290, 20))
    for x, y, r in ((430, 90, 40), (530, 230, 34), (420, 380, 44), (540, 450, 28)):
        a.shape(soft_star(x, y, r))


def ufo(a):
    a.shape(poly([(240, 330), (360, 330), (470, 495), (130, 495)]))         # light beam
    a.shape(circle(300, 190, 110))                                            # dome glass
    a.shape(circle(300, 200, 60))                                             # alien head
    a.outline(curve([(282, 145), (270, 128), (258, 120)]), curve([(318, 145), (330, 128), (342, 120)]))
    a.shape(circle(252, 118, 19), circle(348, 118, 19))
    a.eye(280, 195, 12)
    a.eye(320, 195, 12)
    a.smile(300, 222, 36, 14)
    a.outline(circle(300, 190, 110))
    saucer = ellipse(300, 300, 260, 70)
    a.shape(saucer)
    a.inside(saucer, curve([(30, 285), (300, 320), (570, 285)]))
    for x in (140, 220, 300, 380, 460):
        a.shape(circle(x, 335 - (abs(x - 300) / 10), 20))


def astronaut(a):
    a.shape(rrect(150, 190, 300, 180, 40))                                    # backpack
    a.shape(tube([(200, 255), (130, 200), (112, 135)], 64))                   # waving arm
    a.shape(circle(110, 112, 38))                                             # glove
    a.shape(tube([(400, 255), (460, 320), (470, 375)], 64))                   # other arm
    a.shape(circle(472, 392, 38))
    a.shape(rrect(222, 380, 82, 100, 26), rrect(296, 380, 82, 100, 26))      # legs
    a.shape(rrect(205, 452, 100, 42, 18), rrect(295, 452, 100, 42, 18))      # boots
    a.shape(rrect(200, 220, 200, 190, 50))                                    # suit
    a.shape(rrect(255, 290, 90, 70, 14))                                      # chest panel
    a.solid(circle(280, 325, 10), circle(320, 325, 10))
    a.shape(circle(300, 135, 100))                                            # helmet
    a.shape(rrect(225, 85, 150, 110, 45))                                     # visor
    a.eye(270, 135, 11)
    a.eye(330, 135, 11)
    a.smile(300, 160, 40, 16)


def sun(a):
    for i in range(12):
        t = math.radians(i * 30)
        cx, cy = 300 + 205 * math.cos(t), 250 + 205 * math.sin(t)
        a.shape(ellipse(cx, cy, 40, 22, t))
    a.shape(circle(300, 250, 150))
    a.eye(250, 220, 16)
    a.eye(350, 220, 16)
    a.smile(300, 285, 110, 50)
    a.shape(circle(215, 285, 26), circle(385, 285, 26))


PICTURES = [("rocket", rocket), ("planet", planet), ("moon and stars", moon), ("flying saucer", ufo),
            ("astronaut", astronaut), ("sun", sun)]
