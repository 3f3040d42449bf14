"""Example server pack "Weather". Drawn in a 600 x 500 art box, y down."""
import math

from tinart import blob, circle, cloud_path, curve, ellipse, poly, rrect, star, tube


def sun(a):
    for i in range(10):
        t = math.radians(i * 36)
        cx, cy = 300 + 200 * math.cos(t), 250 + 200 * math.sin(t)
        a.shape(blob([(300 + 140 * math.cos(t - 0.2), 250 + 140 * math.sin(t - 0.2)), (cx, cy),
                      (300 + 140 * math.cos(t + 0.2), 250 + 140 * math.sin(t + 0.2))], 0.4))
    a.shape(circle(300, 250, 130))
    a.eye(255, 220, 12)
    a.eye(345, 220, 12)
    a.smile(300, 285, 70, 26)


def rain(a):
    a.shape(cloud_path(300, 200, 440, 260))
    for x, y in ((170, 380), (260, 430), (350, 380), (440, 430)):
        a.shape(blob([(x, y - 50), (x + 26, y), (x, y + 24), (x - 26, y)], 0.8))
    a.eye(255, 190, 11)
    a.eye(345, 190, 11)
    a.smile(300, 225, 50, 18)


def snowman(a):
    a.shape(circle(300, 380, 115))                                        # body
    a.shape(circle(300, 190, 85))                                         # head
    a.shape(rrect(215, 64, 170, 44, 12), rrect(245, 0, 110, 66, 10))      # hat
    a.shape(blob([(298, 188), (390, 212), (298, 234)], 0.5))              # nose
    a.eye(270, 170, 10)
    a.eye(330, 170, 10)
    for y in (330, 400):
        a.solid(circle(300, y, 13))
    a.shape(tube([(195, 340), (90, 270)], 26), tube([(405, 340), (510, 270)], 26))


def umbrella(a):
    canopy = blob([(60, 260), (150, 100), (300, 50), (450, 100), (540, 260), (300, 240)], 0.6)
    a.shape(canopy)
    a.inside(canopy, curve([(300, 52), (230, 150), (190, 250)]), curve([(300, 52), (370, 150), (410, 250)]))
    a.shape(tube([(300, 245), (300, 440), (340, 475), (380, 440)], 28))
    for x, y in ((110, 380), (200, 440), (460, 370), (520, 450)):
        a.shape(blob([(x, y - 40), (x + 20, y), (x, y + 20), (x - 20, y)], 0.8))


def kite(a):
    body = poly([(300, 30), (450, 200), (300, 380), (150, 200)])
    a.shape(body)
    a.inside(body, curve([(300, 30), (300, 380)]), curve([(150, 200), (450, 200)]))
    a.outline(curve([(300, 380), (260, 420), (320, 450), (270, 495)]))
    for x, y in ((262, 418), (318, 452)):
        a.shape(circle(x, y, 26))


def snowflake(a):
    a.shape(circle(300, 250, 60))
    for i in range(6):
        t = math.radians(i * 60 - 90)
        a.shape(tube([(300 + 70 * math.cos(t), 250 + 70 * math.sin(t)),
                      (300 + 210 * math.cos(t), 250 + 210 * math.sin(t))], 34))
        a.shape(circle(300 + 225 * math.cos(t), 250 + 225 * math.sin(t), 26))
    a.eye(280, 240, 9)
    a.eye(320, 240, 9)
    a.smile(300, 265, 30, 10)


PICTURES = [("sun", sun), ("rain cloud", rain), ("snowman", snowman), ("umbrella", umbrella), ("kite", kite),
            ("snowflake", snowflake)]
