"""Pack 1: animals. Drawn in a 600 x 500 art box, y down."""
from tinart import (arc, bezier, blob, circle, curve, ellipse, poly, rrect, tube)


def face(a, cx, cy, spread=38, eye_r=12, smile_w=40, smile_dy=42):
    a.eye(cx - spread, cy, eye_r)
    a.eye(cx + spread, cy, eye_r)
    a.smile(cx, cy + smile_dy, smile_w)


def cat(a):
    # tail behind the body
    a.shape(tube([(400, 440), (485, 410), (525, 330), (500, 255)], 62))
    a.shape(ellipse(300, 370, 125, 110))                      # body
    a.shape(ellipse(300, 385, 64, 58))                        # belly
    a.shape(ellipse(246, 460, 52, 34), ellipse(354, 460, 52, 34))  # paws
    # ears, then inner ears, then the head in front of them
    a.shape(blob([(190, 155), (195, 20), (295, 95)], 0.5))
    a.shape(blob([(410, 155), (405, 20), (305, 95)], 0.5))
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
    a.shape(tube([(395, 420), (460, 375), (480, 305)], 62))           # tail
    a.shape(ellipse(300, 385, 120, 100))                               # body
    a.shape(rrect(212, 385, 70, 112, 30), rrect(318, 385, 70, 112, 30))  # front legs
    a.shape(rrect(205, 268, 190, 62, 26))                              # collar
    a.shape(circle(300, 348, 32))                                      # tag
    a.shape(ellipse(300, 175, 105, 95))                                # head
    a.shape(ellipse(190, 195, 34, 82, 0.22))                           # ears
    a.shape(ellipse(410, 195, 34, 82, -0.22))
    a.solid(ellipse(300, 206, 20, 13))                                 # nose
    a.outline(bezier((300, 220), (300, 240), (280, 248), (266, 240)))
    a.outline(bezier((300, 220), (300, 240), (320, 248), (334, 240)))
    a.eye(262, 160, 13)
    a.eye(338, 160, 13)


def pig(a):
    for x in (190, 262, 372, 444):                                   # legs
        a.shape(rrect(x - 36, 350, 72, 125, 28))
    a.outline(curve([(500, 270), (535, 258), (545, 228), (520, 212)]))  # tail
    a.shape(ellipse(330, 290, 180, 125))                             # body
    a.shape(blob([(130, 155), (140, 40), (225, 115)], 0.5))          # ears
    a.shape(blob([(235, 125), (290, 30), (315, 140)], 0.5))
    a.shape(circle(205, 225, 108))                                   # head
    a.shape(ellipse(116, 250, 66, 54))                               # snout
    a.solid(ellipse(84, 254, 6, 10), ellipse(148, 254, 6, 10))
    a.eye(195, 190, 13)
    a.eye(255, 195, 12)
    a.smile(205, 280, 44, 16)
    a.shape(circle(262, 250, 30))                                    # cheek


def duck(a):
    a.shape(ellipse(300, 445, 290, 50))                              # pond
    a.shape(blob([(150, 330), (220, 270), (380, 270), (500, 230), (520, 300),
                  (470, 400), (300, 430), (180, 410)]))              # body
    a.shape(blob([(300, 320), (380, 295), (450, 300), (420, 350), (340, 365)]))  # wing
    a.shape(circle(215, 190, 78))                                     # head
    a.shape(blob([(52, 210), (95, 170), (160, 174), (178, 215), (105, 246)], 0.8))  # beak
    a.eye(222, 165, 14)
    a.shape(circle(246, 220, 30))                                     # cheek
    for x, y in ((80, 455), (520, 450)):
        a.outline(curve([(x - 30, y), (x - 15, y - 10), (x, y), (x + 15, y - 10), (x + 30, y)]))


def bunny(a):
    # ears behind the head, each with its inner ear
    a.shape(ellipse(250, 98, 38, 94, -0.15))
    a.shape(ellipse(350, 98, 38, 94, 0.15))
    a.shape(circle(440, 400, 40))                                     # tail
    a.shape(ellipse(300, 385, 112, 100))                              # body
    a.shape(ellipse(300, 405, 62, 60))                                # belly
    a.shape(ellipse(245, 464, 58, 33), ellipse(355, 464, 58, 33))     # feet
    a.shape(circle(300, 215, 90))                                     # head
    a.eye(265, 200, 13)
    a.eye(335, 200, 13)
    a.solid(blob([(288, 235), (312, 235), (300, 249)], 0.3))
    a.outline(bezier((300, 249), (299, 260), (290, 264), (284, 258)))
    a.outline(bezier((300, 249), (301, 260), (310, 264), (316, 258)))
    a.shape(circle(236, 240, 29), circle(364, 240, 29))               # cheeks


def teddy(a):
    a.shape(circle(210, 102, 56), circle(390, 102, 56))               # ears
    a.shape(ellipse(300, 360, 110, 112))                              # body
    a.shape(ellipse(300, 372, 50, 54))                                # belly
    a.shape(ellipse(182, 318, 36, 66, 0.8), ellipse(418, 318, 36, 66, -0.8))  # arms
    a.shape(circle(245, 444, 54), circle(355, 444, 54))               # legs
    a.shape(circle(300, 165, 95))                                     # head
    a.solid(ellipse(300, 192, 16, 11))
    a.outline(bezier((300, 203), (300, 218), (286, 224), (278, 218)))
    a.outline(bezier((300, 203), (300, 218), (314, 224), (322, 218)))
    a.eye(262, 150, 12)
    a.eye(338, 150, 12)
    # bow tie under the chin
    a.shape(blob([(300, 264), (218, 218), (212, 312)], 0.4))
    a.shape(blob([(300, 264), (382, 218), (388, 312)], 0.4))
    a.shape(circle(300, 264, 30))


PICTURES = [("cat", cat), ("dog", dog), ("pig", pig), ("duck", duck), ("bunny", bunny),
            ("teddy bear", teddy)]
