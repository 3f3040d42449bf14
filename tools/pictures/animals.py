"""Pack 1: animals. Drawn in a 600 x 500 art box, y down."""
from tinart import (arc, bezier, blob, bumpy, circle, curve, ellipse, poly, rrect, tube)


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
    a.shape(ellipse(300, 450, 290, 45))                              # pond
    a.shape(blob([(170, 300), (260, 280), (400, 290), (500, 220), (525, 300),
                  (470, 400), (310, 425), (190, 395)]))              # body
    a.shape(blob([(300, 330), (390, 305), (455, 315), (420, 365), (340, 375)]))  # wing
    # the bill comes out of the head: drawn first, its root under the head
    a.shape(blob([(215, 170), (110, 160), (62, 185), (110, 212), (215, 215)], 0.6))
    a.shape(circle(230, 175, 82))                                     # head
    a.eye(245, 150, 14)
    a.shape(circle(255, 202, 30))                                     # cheek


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


def chick(a):
    for x in (250, 350):                                              # legs and feet
        a.shape(rrect(x - 30, 390, 60, 70, 20))
        a.shape(ellipse(x, 470, 62, 28))
    a.shape(ellipse(300, 320, 150, 120))                              # body
    a.shape(ellipse(185, 330, 45, 70, 0.5), ellipse(415, 330, 45, 70, -0.5))  # wings
    a.shape(blob([(290, 60), (300, 20), (320, 55)], 0.5))              # tuft
    a.shape(circle(300, 150, 100))                                    # head
    a.eye(262, 135, 14)
    a.eye(338, 135, 14)
    a.shape(blob([(248, 158), (352, 158), (300, 228)], 0.3))           # beak


def frog(a):
    a.shape(ellipse(165, 430, 95, 50), ellipse(435, 430, 95, 50))     # back legs
    a.shape(ellipse(300, 350, 160, 120))                              # body
    a.shape(ellipse(300, 380, 85, 70))                                # tummy
    a.shape(ellipse(300, 215, 185, 100))                              # head
    a.shape(circle(205, 135, 72), circle(395, 135, 72))               # eyes on top
    a.eye(205, 135, 18)
    a.eye(395, 135, 18)
    a.smile(300, 245, 150, 40)
    a.shape(ellipse(215, 478, 60, 30), ellipse(385, 478, 60, 30))     # front feet


def mouse(a):
    a.outline(curve([(440, 420), (510, 410), (540, 350), (520, 300)]))  # tail
    a.shape(ellipse(320, 360, 150, 110))                              # body
    a.shape(ellipse(250, 462, 50, 28), ellipse(390, 462, 50, 28))     # feet
    a.shape(circle(170, 110, 78), circle(370, 110, 78))               # ears
    a.shape(blob([(150, 200), (270, 130), (390, 200), (340, 290), (270, 320), (200, 290)], 0.8))  # head
    a.eye(225, 205, 13)
    a.eye(315, 205, 13)
    a.solid(circle(270, 268, 14))                                     # nose
    for dy in (-10, 10):
        a.outline(curve([(245, 275 + dy), (190, 280 + dy * 2)]))
        a.outline(curve([(295, 275 + dy), (350, 280 + dy * 2)]))


def elephant(a):
    for x in (210, 300, 390, 460):                                    # legs
        a.shape(rrect(x - 38, 330, 76, 145, 26))
    a.outline(curve([(505, 260), (540, 300), (530, 340)]))            # tail
    a.shape(ellipse(350, 280, 170, 120))                              # body
    a.shape(tube([(170, 250), (110, 330), (90, 420), (130, 450)], 66, 50))  # trunk
    a.shape(circle(170, 190, 95))                                     # head
    a.shape(ellipse(265, 210, 75, 100, 0.2))                           # ear
    a.eye(150, 165, 14)
    a.smile(175, 235, 40, 14)


def sheep(a):
    for x in (195, 275, 360, 440):                                    # legs
        a.shape(rrect(x - 33, 340, 66, 135, 24))
    body = bumpy(310, 270, 165, 11, 22, 0.3)
    a.shape(body)
    a.shape(ellipse(150, 190, 40, 26, 0.6))                            # ear
    a.shape(ellipse(175, 240, 70, 90, 0.15))                           # face
    a.shape(bumpy(195, 150, 60, 7, 14))                               # woolly top
    a.eye(155, 235, 12)
    a.eye(205, 230, 12)
    a.smile(180, 285, 34, 12)


def lion(a):
    a.shape(tube([(440, 400), (515, 385), (530, 320)], 66))            # tail
    a.shape(circle(530, 300, 50))                                     # its tuft
    a.shape(ellipse(340, 380, 160, 100))                              # body
    a.shape(rrect(190, 400, 80, 80, 28), rrect(400, 400, 80, 80, 28))  # paws
    a.shape(bumpy(250, 205, 170, 10, 28, 0.2))                        # mane
    a.shape(circle(250, 215, 105))                                    # face
    a.eye(212, 190, 14)
    a.eye(288, 190, 14)
    a.solid(blob([(234, 228), (266, 228), (250, 248)], 0.3))           # nose
    a.outline(bezier((250, 248), (250, 268), (228, 275), (215, 265)))
    a.outline(bezier((250, 248), (250, 268), (272, 275), (285, 265)))


PICTURES = [("cat", cat), ("dog", dog), ("pig", pig), ("duck", duck), ("bunny", bunny),
            ("teddy bear", teddy), ("chick", chick), ("frog", frog), ("mouse", mouse),
            ("elephant", elephant), ("sheep", sheep), ("lion", lion)]
