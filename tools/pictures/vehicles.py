"""Pack 4: vehicles. Drawn in a 600 x 500 art box, y down."""
import math

from tinart import (blob, circle, cloud_path, curve, ellipse, poly, rrect, star, tube)


def wheel(a, x, y, r):
    a.shape(circle(x, y, r))
    a.shape(circle(x, y, r * 0.42))


def car(a):
    a.shape(blob([(150, 230), (200, 120), (400, 120), (470, 230)], 0.35))        # cabin
    a.shape(blob([(195, 215), (225, 145), (295, 145), (295, 215)], 0.25))        # windows
    a.shape(blob([(320, 215), (320, 145), (385, 145), (430, 215)], 0.25))
    body = rrect(50, 210, 500, 140, 50)
    a.shape(body)
    a.inside(body, curve([(305, 200), (310, 350)]))                             # door line
    a.shape(circle(520, 255, 22))                                                # headlight
    a.shape(rrect(68, 248, 50, 36, 14))                                          # back light
    a.shape(rrect(328, 256, 56, 34, 14))                                         # handle
    wheel(a, 160, 355, 62)
    wheel(a, 440, 355, 62)
    a.shape(ellipse(300, 470, 270, 22))                                          # road shadow


def bus(a):
    body = rrect(30, 90, 540, 300, 40)
    a.shape(body)
    a.inside(body, curve([(20, 300), (580, 300)]))                                # stripe
    for x in (60, 170, 280):
        a.shape(rrect(x, 120, 90, 90, 16))                                      # windows
    door = rrect(400, 120, 80, 240, 16)
    a.shape(door)                                                                # door
    a.inside(door, curve([(440, 100), (440, 380)]))
    a.shape(rrect(500, 120, 50, 110, 14))                                        # front window
    a.shape(circle(540, 330, 20))                                                # light
    a.shape(rrect(170, 40, 240, 50, 18))                                         # sign
    wheel(a, 140, 395, 60)
    wheel(a, 460, 395, 60)


def train(a):
    a.shape(cloud_path(150, 70, 120, 70, 3), cloud_path(250, 40, 90, 50, 2))     # smoke
    a.shape(poly([(130, 230), (125, 140), (195, 140), (190, 230)]))             # chimney
    a.shape(rrect(112, 118, 96, 34, 12))
    a.shape(rrect(60, 220, 300, 150, 30))                                        # boiler
    a.shape(rrect(340, 130, 200, 240, 20))                                       # cab
    a.shape(rrect(320, 100, 240, 44, 16))                                        # roof
    a.shape(rrect(380, 170, 120, 95, 16))                                        # window
    a.shape(poly([(60, 330), (18, 420), (100, 420)]))                             # cow catcher
    a.shape(circle(250, 250, 22))                                                # bell
    wheel(a, 162, 400, 50)
    wheel(a, 282, 400, 50)
    wheel(a, 450, 395, 62)
    a.shape(rrect(10, 450, 580, 40, 14))                                          # rail


def boat(a):
    a.shape(poly([(290, 62), (290, 336), (90, 336)]))                            # main sail
    a.shape(poly([(310, 92), (310, 336), (475, 336)]))                           # jib
    a.shape(poly([(310, 60), (310, 8), (392, 34)]))                             # flag
    a.shape(rrect(282, 40, 36, 330, 12))                                   # mast
    hull = blob([(60, 350), (540, 350), (470, 440), (130, 440)], 0.25)
    a.shape(hull)
    for x in (200, 300, 400):
        a.shape(circle(x, 395, 20))
    a.shape(blob([(30, 470)] + [(50 + 55.5 * i, 425 + (14 if i % 2 else -4)) for i in range(10)] +
                 [(570, 470), (550, 495), (50, 495)], 0.8))                      # waves
    a.shape(circle(100, 80, 46))                                                 # sun


def plane(a):
    a.shape(cloud_path(90, 90, 130, 70, 3), cloud_path(500, 420, 150, 70, 3))
    a.shape(blob([(455, 200), (505, 80), (555, 80), (540, 215)], 0.4))          # tail fin
    a.shape(blob([(250, 210), (330, 110), (380, 110), (350, 215)], 0.4))        # far wing
    body = blob([(60, 260), (110, 200), (300, 190), (540, 210), (560, 250), (520, 300),
                 (300, 320), (110, 315)], 0.8)
    a.shape(body)
    a.shape(blob([(95, 235), (140, 205), (180, 205), (180, 245), (110, 252)], 0.5))  # cockpit
    for x in (230, 290, 350, 410):
        a.shape(circle(x, 250, 20))
    a.shape(blob([(230, 285), (380, 285), (300, 420), (240, 420)], 0.4))        # near wing
    a.shape(ellipse(42, 262, 18, 70))                                            # propeller
    a.shape(circle(58, 262, 21))


def truck(a):
    a.shape(rrect(60, 140, 350, 60, 16))                                         # ladder
    for x in (130, 200, 270, 340):
        a.outline(curve([(x, 140), (x, 200)]))
    a.shape(rrect(40, 190, 380, 200, 26))                                        # box
    a.shape(circle(150, 290, 50))                                                # hose reel
    a.shape(circle(150, 290, 20))
    a.shape(rrect(250, 240, 130, 100, 16))                                       # locker
    a.shape(blob([(400, 390), (400, 170), (480, 170), (560, 270), (560, 390)], 0.25))  # cab
    a.shape(blob([(425, 260), (425, 195), (470, 195), (530, 260)], 0.2))         # window
    a.shape(ellipse(470, 150, 30, 26))                                           # siren
    a.shape(rrect(530, 330, 45, 40, 12))                                         # light
    wheel(a, 130, 395, 58)
    wheel(a, 470, 395, 58)


PICTURES = [("car", car), ("bus", bus), ("train", train), ("sailing boat", boat),
            ("aeroplane", plane), ("fire engine", truck)]
