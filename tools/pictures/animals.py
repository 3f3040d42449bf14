"""Pack 1: animals. Drawn in a 600 x 500 art box, y down."""
from tinart import (arc, bezier, blob, circle, curve, ellipse, poly, rrect, tube)


def face(a, cx, cy, spread=38, eye_r=12, smile_w=40, smile_dy=42):
    a.eye(cx - spread, cy, eye_r)
    a.eye(cx + spread, cy, eye_r)
    a.smile(cx, cy + smile_dy, smile_w)


def cat(a):
    # tail behind the body
    a.shape(tube([(400, 440), (480, 410), (520, 330), (495, 260)], 38, 30))
    a.shape(ellipse(300, 370, 125, 110))                      # body
    a.shape(ellipse(300, 385, 64, 58))                        # belly
    a.shape(ellipse(256, 462, 46, 26), ellipse(344, 462, 46, 26))  # paws
    # ears, then inner ears, then the head in front of them
    a.shape(blob([(200, 150), (205, 45), (290, 100)], 0.5))
    a.shape(blob([(400, 150), (395, 45), (310, 100)], 0.5))
    a.shape(ellipse(300, 185, 112, 98))                       # head
    a.eye(258, 170, 14)
    a.eye(342, 170, 14)
    a.solid(blob([(288, 200), (312, 200), (300, 214)], 0.3))  # nose
    a.outline(bezier((300, 214), (298, 232), (280, 236), (270, 226)))
    a.outline(bezier((300, 214), (302, 232), (320, 236), (330, 226)))
    for dy in (-8, 8):
        a.outline(curve([(235, 212 + dy), (190, 208 + dy * 2), (150, 204 + dy * 3)]))
        a.outline(curve([(365, 212 + dy), (410, 208 + dy * 2), (450, 204 + dy * 3)]))


def dog(a):
    a.shape(tube([(395, 420), (450, 380), (470, 320)], 30, 22))        # tail
    a.shape(ellipse(300, 385, 120, 100))                               # body
    a.shape(blob([(335, 330), (375, 320), (395, 348), (372, 372), (340, 362)]))  # spot
    a.shape(rrect(222, 390, 52, 112, 24), rrect(326, 390, 52, 112, 24))  # front legs
    a.shape(rrect(225, 280, 150, 40, 18))                              # collar
    a.shape(circle(300, 336, 22))                                      # tag
    a.shape(ellipse(300, 175, 105, 95))                                # head
    a.shape(ellipse(190, 195, 34, 82, 0.22))                           # ears
    a.shape(ellipse(410, 195, 34, 82, -0.22))
    a.shape(ellipse(300, 292, 26, 30))                                 # tongue
    a.shape(ellipse(300, 232, 58, 42))                                 # snout
    a.solid(ellipse(300, 214, 20, 13))                                 # nose
    a.outline(bezier((300, 227), (300, 245), (282, 252), (270, 244)))
    a.outline(bezier((300, 227), (300, 245), (318, 252), (330, 244)))
    a.eye(262, 160, 13)
    a.eye(338, 160, 13)


def pig(a):
    for x in (190, 262, 372, 444):                                   # legs
        a.shape(rrect(x - 32, 350, 64, 95, 26))
    a.outline(curve([(485, 280), (520, 270), (530, 240), (505, 228), (495, 250), (515, 262)]))
    a.shape(ellipse(330, 290, 180, 125))                             # body
    a.shape(blob([(150, 140), (160, 70), (215, 120)], 0.5))          # ears
    a.shape(blob([(245, 120), (285, 60), (300, 135)], 0.5))
    a.shape(circle(205, 225, 100))                                   # head
    a.shape(ellipse(135, 250, 44, 36))                               # snout
    a.solid(ellipse(122, 250, 8, 12), ellipse(148, 250, 8, 12))
    a.eye(195, 190, 13)
    a.eye(255, 195, 12)
    a.smile(215, 275, 50)
    a.shape(circle(265, 245, 18))                                    # cheek


def duck(a):
    a.shape(ellipse(300, 445, 290, 50))                              # pond
    a.shape(blob([(150, 330), (220, 270), (380, 270), (500, 230), (520, 300),
                  (470, 400), (300, 430), (180, 410)]))              # body
    a.shape(blob([(300, 320), (380, 295), (450, 300), (420, 350), (340, 365)]))  # wing
    a.shape(circle(215, 190, 78))                                     # head
    a.shape(blob([(62, 208), (100, 180), (160, 182), (172, 212), (110, 238)], 0.8))  # beak
    a.outline(curve([(75, 210), (115, 208), (150, 206)]))
    a.eye(222, 165, 14)
    a.shape(circle(242, 215, 21))                                     # cheek
    for x, y in ((80, 455), (520, 450)):
        a.outline(curve([(x - 30, y), (x - 15, y - 10), (x, y), (x + 15, y - 10), (x + 30, y)]))


def bunny(a):
    # ears behind the head, each with its inner ear
    a.shape(ellipse(252, 95, 32, 88, -0.15))
    a.shape(ellipse(252, 102, 16, 62, -0.15))
    a.shape(ellipse(348, 95, 32, 88, 0.15))
    a.shape(ellipse(348, 102, 16, 62, 0.15))
    a.shape(circle(410, 405, 32))                                     # tail
    a.shape(ellipse(300, 385, 112, 100))                              # body
    a.shape(ellipse(300, 405, 62, 60))                                # belly
    a.shape(ellipse(250, 470, 55, 25), ellipse(350, 470, 55, 25))     # feet
    a.shape(circle(300, 215, 90))                                     # head
    a.eye(265, 200, 13)
    a.eye(335, 200, 13)
    a.solid(blob([(288, 235), (312, 235), (300, 249)], 0.3))
    a.outline(bezier((300, 249), (299, 262), (285, 268), (275, 262)))
    a.outline(bezier((300, 249), (301, 262), (315, 268), (325, 262)))
    a.shape(circle(245, 240, 20), circle(355, 240, 20))               # cheeks


def teddy(a):
    a.shape(circle(212, 95, 52), circle(388, 95, 52))                 # ears
    a.shape(circle(212, 95, 18), circle(388, 95, 18))
    a.shape(ellipse(300, 360, 110, 112))                              # body
    a.shape(ellipse(300, 368, 56, 60))                                # belly
    a.shape(ellipse(182, 318, 36, 66, 0.8), ellipse(418, 318, 36, 66, -0.8))  # arms
    a.shape(circle(250, 446, 52), circle(350, 446, 52))               # legs
    a.shape(circle(246, 452, 26), circle(354, 452, 26))               # paw pads
    a.shape(circle(300, 165, 95))                                     # head
    a.shape(ellipse(300, 205, 46, 34))                                # muzzle
    a.solid(ellipse(300, 192, 16, 11))
    a.outline(bezier((300, 203), (300, 218), (286, 224), (278, 218)))
    a.outline(bezier((300, 203), (300, 218), (314, 224), (322, 218)))
    a.eye(262, 150, 12)
    a.eye(338, 150, 12)
    # bow tie under the chin
    a.shape(blob([(300, 262), (250, 238), (246, 290)], 0.4))
    a.shape(blob([(300, 262), (350, 238), (354, 290)], 0.4))
    a.shape(circle(300, 264, 20))


PICTURES = [("cat", cat), ("dog", dog), ("pig", pig), ("duck", duck), ("bunny", bunny),
            ("teddy bear", teddy)]
