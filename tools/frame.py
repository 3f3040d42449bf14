"""Where the colouring scene puts a picture, and so where a drawing may go.

The scene centres its canvas at (W/2 + (1136 - w)/2, H/2 + (768 - h)/2) for a
picture of w x h in a window of W x H design units, so the picture's right
edge always lies at W/2 + 568 and its top edge at H/2 + 384: on a 960 wide
window the rightmost 88 units and on a 640 high window the top 64 units of
the picture are outside the window. The screen's left column is 364 wide, so on a 960 wide window it
also covers the picture's leftmost 88 units. The pictures are 772 x 690 (the
size of the scene's white backdrop) and every drawing stays inside ART_BOX,
which is in view on every window from 4:3 to 16:9, right of the column and
above the pens bar. Drawings are made in a 600 x 500 box and drawn at
ART_SCALE from ART_ORIGIN.
"""
PICTURE_SIZE = (772, 690)
ART_BOX = (84, 84, 644, 584)
ART_SCALE = 0.92
ART_ORIGIN = (88, 84 + (500 - 500 * ART_SCALE) / 2)
COLUMN = 364  # width of the left column of the colouring scene

# Design-unit windows the game is laid out for (16:9, 4:3, 3:2, and 1920x1080).
WINDOWS = [(1136, 640), (960, 720), (960, 640), (1138, 640)]
# Windows on which the save button is where a resized layout root would put it too
# (on a 960 x 720 window the unresized 960 x 640 root leaves it 80 units low).
SAVE_WINDOWS = [(1136, 640), (960, 640), (1138, 640)]
PENS_BAR = 104  # height of the pens bar that covers the bottom of the window


def visible_box(window, picture=PICTURE_SIZE, bar=PENS_BAR):
    """The part of the picture (pixels, y down) that is in view and not under
    the pens bar."""
    W, H = window
    w, h = picture
    right = W / 2 + 568          # window x of the picture's right edge
    top = H / 2 + 384            # window y (up) of the picture's top edge
    left = right - w
    x0 = max(0.0, COLUMN - left)
    x1 = min(w, W - left)
    y0 = max(0.0, top - H)       # rows hidden above the window
    y1 = min(h, top - bar)       # rows below this are under the bar
    return (x0, y0, x1, y1)


SAVE_BUTTON = (902, 582, 84)   # the colouring scene's "save": centre in the design area, size


def save_button_box(window, picture=PICTURE_SIZE):
    """The part of the picture (pixels, y down) under the save button, which
    stays at its place in the 960 x 640 design area."""
    W, H = window
    w, h = picture
    left = W / 2 + 568 - w
    top = H / 2 + 384
    x, y, s = SAVE_BUTTON
    return (x - s / 2 - left, top - (y + s / 2), x + s / 2 - left, top - (y - s / 2))
