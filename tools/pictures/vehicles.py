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
    # seen from above, nose up: one wing across, a small tail, the cockpit window
    a.shape(cloud_path(125, 95, 165, 110, 3), cloud_path(485, 430, 160, 100, 3))
    a.shape(poly([(300, 345), (425, 415), (425, 482), (300, 458), (175, 482), (175, 415)]))  # tail
    a.shape(poly([(300, 170), (575, 290), (575, 340), (300, 300), (25, 340), (25, 290)]))    # wing
    body = blob([(300, 25), (350, 110), (355, 300), (335, 470), (265, 470), (245, 300), (250, 110)], 0.7)
    a.shape(body)
    a.shape(ellipse(300, 115, 32, 45))                                           # cockpit


def truck(a):
    # the fire engine: a long red body, its ladder on top, a cab with a light
    a.shape(rrect(40, 190, 370, 200, 26))                                        # body
    ladder = poly([(50, 125), (430, 100), (436, 200), (56, 215)])
    a.shape(ladder)
    a.inside(ladder, *[curve([(x, 90), (x + 6, 220)]) for x in (145, 240, 335)])
    a.shape(rrect(75, 240, 150, 105, 16))                                        # locker
    a.shape(circle(320, 295, 58))                                                # hose reel
    a.shape(blob([(400, 390), (400, 170), (490, 170), (570, 280), (570, 390)], 0.25))  # cab
    a.shape(blob([(428, 270), (428, 200), (482, 200), (540, 270)], 0.2))         # window
    a.shape(ellipse(450, 140, 40, 34))                                           # siren
    wheel(a, 140, 398, 62)
    wheel(a, 480, 398, 62)


def lorry(a):
    a.shape(rrect(30, 90, 360, 300, 20))                                         # its box
    a.shape(blob([(390, 390), (390, 160), (480, 160), (570, 270), (570, 390)], 0.25))  # cab
    a.shape(blob([(418, 265), (418, 190), (472, 190), (540, 265)], 0.2))         # window
    wheel(a, 130, 390, 62)
    wheel(a, 290, 390, 62)
    wheel(a, 480, 390, 62)


def tractor(a):
    a.shape(rrect(100, 60, 62, 120, 12))                                         # exhaust
    a.shape(rrect(60, 160, 300, 150, 24))                                        # bonnet
    a.shape(rrect(290, 80, 240, 240, 20))                                        # cab
    a.shape(rrect(350, 110, 140, 95, 14))                                        # window
    wheel(a, 160, 380, 80)
    wheel(a, 440, 360, 122)
    a.shape(circle(440, 360, 52))                                                # big hub


def helicopter(a):
    a.shape(tube([(380, 260), (545, 225)], 64))                                  # tail boom
    a.shape(ellipse(550, 210, 34, 66))                                           # tail rotor
    a.shape(rrect(40, 55, 390, 56, 28))                                          # rotor
    a.shape(rrect(205, 100, 70, 90, 12))                                         # its mast
    body = ellipse(270, 295, 170, 120)
    a.shape(body)
    a.shape(blob([(120, 250), (150, 180), (250, 165), (250, 265)], 0.5))        # window
    a.shape(rrect(100, 420, 340, 58, 26))                                        # skid


def balloon(a):
    env = blob([(270, 20), (420, 90), (440, 230), (330, 350), (210, 350), (100, 230), (120, 90)], 0.9)
    a.shape(env)
    a.inside(env, curve([(270, 20), (200, 190), (240, 350)]), curve([(270, 20), (340, 190), (300, 350)]))
    a.outline(curve([(215, 340), (215, 425)]), curve([(325, 340), (325, 425)]))  # ropes
    a.shape(rrect(190, 420, 160, 75, 16))                                        # basket
    a.shape(cloud_path(500, 400, 180, 110, 3))


def bicycle(a):
    # the frame first: the wheels in front of it keep their rings whole
    a.outline(poly([(140, 350), (250, 190), (420, 190), (300, 350)]))
    a.outline(curve([(420, 190), (460, 350)]))
    a.outline(curve([(420, 190), (405, 110), (460, 100)]))                      # handlebar
    for x in (140, 460):
        a.shape(circle(x, 350, 110))                                             # wheels
        a.shape(circle(x, 350, 40))
    a.shape(ellipse(245, 170, 66, 30))                                           # saddle


def scooter(a):
    a.shape(circle(110, 120, 62))                                                # the sun
    a.shape(rrect(100, 360, 380, 62, 26))                                        # deck
    a.shape(tube([(440, 380), (405, 130)], 58))                                  # stem
    a.shape(rrect(300, 90, 200, 58, 28))                                         # handlebar
    for x in (130, 470):
        a.shape(circle(x, 420, 62))                                              # wheels
        a.solid(circle(x, 420, 10))


PICTURES = [("car", car), ("bus", bus), ("train", train), ("sailing boat", boat),
            ("aeroplane", plane), ("fire engine", truck), ("lorry", lorry), ("tractor", tractor),
            ("helicopter", helicopter), ("hot-air balloon", balloon), ("bicycle", bicycle),
            ("scooter", scooter)]
