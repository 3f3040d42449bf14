"""Pack 4: vehicles. Drawn in a 600 x 500 art box, y down."""
import math

from tinart import (blob, circle, cloud_path, curve, ellipse, poly, rrect, star, tube)


def wheel(a, x, y, r):
    """A tyre; a big one has a small black hub, a ring too thin to colour
    would not do."""
    a.shape(circle(x, y, r))
    if r >= 70:
        a.solid(circle(x, y, 8))


def car(a):
    a.shape(blob([(140, 230), (195, 62), (405, 62), (480, 230)], 0.35))         # cabin
    a.shape(blob([(190, 215), (222, 128), (292, 128), (292, 215)], 0.25))        # windows
    a.shape(blob([(322, 215), (322, 128), (388, 128), (425, 215)], 0.25))
    body = rrect(40, 205, 520, 150, 50)
    a.shape(body)
    a.inside(body, curve([(307, 195), (310, 360)]))                             # door line
    a.shape(circle(522, 258, 30))                                                # headlight
    a.shape(circle(80, 258, 30))                                                 # back light
    wheel(a, 160, 368, 66)
    wheel(a, 440, 368, 66)
    a.shape(ellipse(300, 470, 280, 30))                                          # road shadow


def bus(a):
    body = rrect(30, 90, 540, 320, 40)
    a.shape(body)
    a.inside(body, curve([(20, 300), (580, 300)]))                                # stripe
    for x in (60, 170, 280):
        a.shape(rrect(x, 125, 90, 95, 16))                                      # windows
    a.shape(rrect(395, 125, 110, 250, 16))                                       # door
    a.shape(rrect(170, 25, 260, 65, 20))                                         # sign
    wheel(a, 140, 410, 68)
    wheel(a, 460, 410, 68)


def train(a):
    a.shape(cloud_path(165, 75, 190, 110, 3))                                    # smoke
    a.shape(poly([(125, 240), (118, 150), (200, 150), (193, 240)]))             # chimney
    a.shape(rrect(60, 220, 300, 170, 30))                                        # boiler
    a.shape(rrect(340, 110, 220, 280, 20))                                       # cab
    a.shape(rrect(320, 76, 260, 62, 20))                                         # roof
    a.shape(rrect(385, 170, 130, 100, 16))                                       # window
    a.shape(poly([(70, 320), (16, 450), (124, 450)]))                            # cow catcher
    a.shape(circle(255, 270, 30))                                                # bell
    wheel(a, 170, 405, 58)
    wheel(a, 290, 405, 58)
    wheel(a, 455, 400, 70)


def boat(a):
    a.shape(poly([(290, 62), (290, 336), (70, 336)]))                            # main sail
    a.shape(poly([(310, 92), (310, 336), (495, 336)]))                           # jib
    a.shape(poly([(310, 90), (310, 4), (430, 47)]))                              # flag
    a.solid(rrect(290, 0, 20, 345, 8))                                           # mast
    hull = blob([(50, 345), (550, 345), (475, 450), (125, 450)], 0.25)
    a.shape(hull)
    for x in (190, 300, 410):
        a.shape(circle(x, 395, 30))
    a.shape(blob([(30, 470)] + [(50 + 55.5 * i, 440 + (14 if i % 2 else -4)) for i in range(10)] +
                 [(570, 470), (550, 498), (50, 498)], 0.8))                      # waves
    a.shape(circle(100, 80, 50))                                                 # sun


def plane(a):
    a.shape(cloud_path(130, 80, 170, 100, 3), cloud_path(470, 440, 190, 100, 3))
    a.shape(blob([(440, 210), (490, 88), (555, 88), (545, 220)], 0.4))          # tail fin
    body = blob([(60, 265), (110, 195), (300, 185), (530, 200), (568, 240), (530, 300),
                 (300, 330), (110, 325)], 0.8)
    a.shape(body)
    a.shape(blob([(118, 252), (160, 204), (218, 200), (220, 260), (128, 268)], 0.5))  # cockpit
    for x in (270, 350, 430):
        a.shape(circle(x, 248, 30))                                              # windows
    a.shape(blob([(230, 292), (400, 292), (310, 440), (235, 440)], 0.4))        # wing
    a.shape(ellipse(45, 265, 37, 106))                                           # propeller
    a.shape(circle(45, 265, 30))


def truck(a):
    ladder = rrect(60, 112, 330, 68, 16)
    a.shape(ladder)                                                              # ladder
    a.inside(ladder, *[curve([(x, 100), (x, 190)]) for x in (145, 225, 305)])
    a.shape(rrect(40, 175, 380, 215, 26))                                        # body
    a.shape(rrect(75, 225, 140, 105, 16), rrect(245, 225, 140, 105, 16))         # lockers
    a.shape(blob([(400, 390), (400, 160), (485, 160), (565, 270), (565, 390)], 0.25))  # cab
    a.shape(blob([(428, 265), (428, 188), (478, 188), (535, 265)], 0.2))         # window
    a.shape(ellipse(455, 140, 38, 32))                                           # siren
    a.shape(circle(535, 300, 28))                                                # light
    wheel(a, 140, 398, 62)
    wheel(a, 470, 398, 62)


PICTURES = [("car", car), ("bus", bus), ("train", train), ("sailing boat", boat),
            ("aeroplane", plane), ("fire engine", truck)]
