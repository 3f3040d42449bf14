#!/usr/bin/env python3
"""Checks one step of the journey after its run of the headless runner:
    check_journey.py STEP SHOTS WRITABLE LOG EXIT_CODE
The shots are 1136x640 (16:9), step 6's also 960x640 and 1024x768;
coordinates are pixels from the top left.
Exits 1 naming every check that failed."""
import os
import plistlib
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngcheck import Png, dark, near, red, whitish  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))
import catalog  # noqa: E402

# The resources the runner played (TINTARO_RESOURCES, else the source tree's).
RESOURCES = os.environ.get("TINTARO_RESOURCES") or catalog.RESOURCES
PACK3_PICTURES = catalog.local_packs(RESOURCES)[2][2]

CREAM = (255, 246, 223)     # the logo sign, the dialog boards
WOOD = (201, 138, 75)       # the shelf's floor
PAPER = (255, 253, 246)     # the pages of the open book
GREEN = (94, 197, 92)       # "continue" and "yes"
ORANGE = (255, 160, 48)     # "reset"
RED_BUTTON = (239, 77, 77)  # "no"
PINK = (255, 126, 182)      # the gallery button

# The four sheets of the page browser (inside their frames), by name.
SHEETS = {"paper-1": (263, 94, 523, 284), "paper-3": (613, 94, 873, 284),
          "paper-2": (263, 354, 523, 544), "paper-4": (613, 354, 873, 544)}
# The picture's part of the colouring scene, above the pens.
PICTURE = (364, 0, 1136, 530)

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


class Step:
    def __init__(self, shots, writable, log, rc):
        self.shots, self.writable, self.rc = shots, writable, int(rc)
        with open(log, encoding="utf-8", errors="replace") as f:
            self.log = f.read()

    def shot(self, name):
        path = os.path.join(self.shots, name + ".png")
        check(os.path.exists(path), "shot %s was written" % name)
        return Png(path) if os.path.exists(path) else None

    def pixel(self, name, x, y, colour, tolerance=6):
        p = self.shot(name)
        if p:
            got = p.rgb(x, y)
            check(near(colour, tolerance)(*got), "%s (%d, %d) is %s (got %s)" % (name, x, y, colour, got))

    def pack_file(self, pack, picture, role):
        return os.path.join(self.writable, "TintaroPacks", "Pack%d" % pack, "L%02d_%s" % (picture, role))

    def progress(self, pack, picture):
        return [self.pack_file(pack, picture, r) for r in ("history_picture.png", "history_logo.png")]

    def saved(self, pack, picture):
        """The files one save of the picture writes: its progress and its undo history."""
        return self.progress(pack, picture) + [self.pack_file(pack, picture, "history_undo.bin")]

    def history_files(self):
        found = []
        for folder, _, files in os.walk(os.path.join(self.writable, "TintaroPacks")):
            found += [os.path.join(folder, f) for f in files if "history" in f]
        return sorted(found)

    def gallery(self):
        folder = os.path.join(os.path.dirname(self.writable), "sdcard", "Tintaro")
        return sorted(f for f in os.listdir(folder) if f.endswith(".jpg")) if os.path.isdir(folder) else []

    def settings(self):
        with open(os.path.join(self.writable, "settings.plist"), "rb") as f:
            return plistlib.load(f)

    def sheets_with_lines(self, name):
        p = self.shot(name)
        return {s for s, rect in SHEETS.items() if p and p.count(rect, dark) > 40}


def first_launch(s):
    check(s.rc == 0, "the run ended with 0 (got %d)" % s.rc)
    s.pixel("01-home", 408, 545, CREAM)            # the logo's sign
    s.pixel("02-shelf", 568, 620, WOOD)
    opening = s.shot("03-opening")
    if opening:
        # (the burst's sparkles fly over it at random)
        check(opening.count((700, 250, 800, 400), near(PAPER, 8), 1) > 12000,
              "03-opening: the opening book's page is in the middle")
        check(opening.count((0, 0, 1136, 640), whitish(225), 16) < 1500, "03-opening is not white yet")
    white = s.shot("04-white")
    if white:
        check(white.count((0, 0, 1136, 640), whitish(225), 16) == 71 * 40, "04-white: the whole window is white")
    check(s.sheets_with_lines("05-browser") == set(SHEETS), "05-browser: four pictures of pack 3")
    check(s.sheets_with_lines("07-page-2") == set(SHEETS), "07-page-2: pictures 5 to 8 of pack 3")
    check(s.sheets_with_lines("08-page-1") == set(SHEETS), "08-page-1: back on the first page")
    a, b, c = (s.shot(n) for n in ("05-browser", "06-turning", "07-page-2"))
    if a and b and c:
        right_page = (568, 40, 1136, 600)
        check(b.difference(a, right_page) > 3 and b.difference(c, right_page) > 3,
              "06-turning: the right page is neither the old nor the new one mid-turn")
    check("I ZK: packindex =  3  ,  pictureIndex = 1" in s.log, "the browser logged pack 3, picture 1")
    coloured = s.shot("10-coloured")
    if coloured:
        check(coloured.count(PICTURE, red, 1) > 3000, "10-coloured: the strokes are red on the picture")
    thumb = s.shot("11-browser-thumbnail")
    if thumb:
        check(thumb.count(SHEETS["paper-1"], red, 1) > 100, "11-browser-thumbnail: picture 1 shows its colours")
        check(thumb.count(SHEETS["paper-3"], red, 1) == 0, "11-browser-thumbnail: picture 2 is line art")
    for path in s.progress(3, 1):
        ok = os.path.exists(path)
        check(ok and Png(path).width > 0, "%s was written and reads as a PNG" % os.path.basename(path))
    settings = s.settings()
    check(settings.get("UserDefaultKey_FirstTimeLaunchApp") is False, "the first launch is stored")
    check(settings.get("count") == PACK3_PICTURES,
          "\"count\" is pack 3's %d (got %r)" % (PACK3_PICTURES, settings.get("count")))
    check("requestCrossAd" not in s.log, "the first launch asked for no cross-promotion ad")
    check(re.search(r"requestFullScreenAd .*z=10", s.log) is not None, "back from the colouring scene: a full-screen ad")


def reset(s):
    check(s.rc == 0, "the run ended with 0 (got %d)" % s.rc)
    check("requestCrossAd" in s.log, "the second launch is no first launch: the shelf asked for a cross ad")
    again = s.shot("12-browser-again")
    if again:
        check(again.count(SHEETS["paper-1"], red, 1) > 100, "12-browser-again: the thumbnail kept from launch 1")
    s.pixel("13-continue-or-reset", 568, 330, CREAM)
    s.pixel("13-continue-or-reset", 420, 400, ORANGE)   # the green "go on" on the right, as in every question
    s.pixel("13-continue-or-reset", 610, 400, GREEN)
    # Reset opens the page blank and keeps the files until the new page is
    # painted and saved (this launch does not leave the page).
    for path in s.saved(3, 1):
        check(os.path.exists(path), "reset kept %s" % os.path.basename(path))
    blank = s.shot("14-blank")
    if blank:
        check(blank.count(PICTURE, red, 1) == 0, "14-blank: the picture starts afresh")
        check(blank.count(PICTURE, dark, 4) > 500, "14-blank: its line art is there")
    check("toast: Saved!" in s.log, "the save said \"Saved!\"")
    check(len(s.gallery()) == 1, "one picture in the gallery folder: %s" % s.gallery())
    s.pixel("14-saved-flying", 934, 58, PINK, 16)   # the gallery button popped up beside the save button


def background_elsewhere(s):
    check(s.rc == 0, "the run ended with 0 (got %d)" % s.rc)
    check(s.history_files() == sorted(s.saved(3, 1)),
          "the background outside the colouring scene kept nothing new (picture 1 is from launch 1): %s"
          % s.history_files())
    check(s.log.count("back in the foreground: the music resumes") == 3, "each foreground resumed the music")
    check(s.sheets_with_lines("15-browser-after-background") == set(SHEETS), "15: the browser plays on")


def background_colouring(s):
    check(s.rc == 0, "the run ended with 0 (got %d)" % s.rc)
    kept = s.progress(3, 2)
    check(s.history_files() == sorted(s.saved(3, 1) + s.saved(3, 2)),
          "the background kept picture 2 (and nothing else; picture 1 is from launch 1): %s" % s.history_files())
    for path in kept:
        check(os.path.exists(path) and Png(path).width > 0, "%s reads as a PNG" % os.path.basename(path))


def music_off_and_exit(s):
    check(s.rc == 0, "yes in the exit dialog ended the run with 0 (got %d)" % s.rc)
    s.pixel("16-gate", 320, 350, (65, 138, 244), 12)            # a key of the gate's keypad
    s.pixel("16-gate-answering", 512, 216, GREEN, 12)           # two digits tapped of three
    s.pixel("16-gate-answering", 568, 216, GREEN, 12)
    s.pixel("16-gate-answering", 624, 216, (209, 204, 199), 12)  # the third not yet
    check("showMoreGame" not in s.log, "the closed gate asked the device for nothing")
    s.pixel("17-settings", 628, 195, GREEN)         # the music switch on
    s.pixel("18-music-off", 628, 195, (192, 192, 205))
    check(s.settings().get("key_music_volume") == 0, "the music volume 0 is stored")
    check("back in the foreground: the music is off and stays paused" in s.log, "the foreground left the music off")
    check("the music resumes" not in s.log, "no music resumed")
    g = s.shot("19-gallery")
    if g:
        check(g.count((48, 114, 286, 300), red, 1) > 100, "19-gallery: the saved picture's card shows its colours")
    check(re.search(r'sendEmailAndFilePic\(.*/sdcard/Tintaro/\d+\.jpg"\)', s.log) is not None,
          "sharing past the gate sent the picture")
    check(s.log.count("I gate passed") == 3, "the gate was passed for the settings, the share and the delete")
    s.pixel("19-delete-question", 620, 430, GREEN, 12)
    check(s.gallery() == [], "yes deleted the picture: %s" % s.gallery())
    e = s.shot("19-gallery-empty")
    if e:
        check(e.count((48, 114, 286, 300), red, 1) == 0, "19-gallery-empty: no card left")
    s.pixel("19-shelf-again", 568, 620, WOOD)
    s.pixel("19-exit-dialog", 568, 330, CREAM)
    s.pixel("19-exit-dialog", 443, 400, RED_BUTTON)
    s.pixel("19-exit-dialog", 693, 400, GREEN)
    check(not os.path.exists(os.path.join(s.shots, "20-never.png")), "nothing ran after yes")


def purple(r, g, b):
    return b > g + 40 and r > g + 10


def forgiving(s):
    """Step 6, on one window shape: undo and redo, the reset question, the
    fill pen. Positions are in design units, turned into the shot's pixels."""
    check(s.rc == 0, "the run ended with 0 (got %d)" % s.rc)
    first = s.shot("21-stroke")
    if not first:
        return
    w, h = first.width, first.height
    dw, dh = (640.0 * w / h, 640.0) if w * 2 >= h * 3 else (960.0, 960.0 * h / w)
    k = w / dw

    def rect(x0, y0, x1, y1):   # design units, y up
        return (int(x0 * k), int((dh - y1) * k), int(x1 * k), int((dh - y0) * k))

    cx, cy = dw / 2, dh / 2
    belly = rect(cx + 104, cy - 124, cx + 184, cy - 44)     # the cat's belly, around the stroke
    picture = rect(cx - 204, 112, min(dw, cx + 568), dh)     # above the pens
    shape = "%dx%d" % (w, h)
    for name in ("21-stroke", "22-undone", "23-redone", "25-reset", "26-filled", "27-fill-undone"):
        p = s.shot(name)
        if not p:
            continue
        for button, x in (("undo", 54), ("redo", 146)):
            check(p.count(rect(x - 30, dh - 184, x + 30, dh - 124), purple, 2) > 300,
                  "%s %s: the %s control is shown" % (shape, name, button))
    counts = {}
    for name in ("21-stroke", "22-undone", "23-redone", "25-reset", "26-filled", "27-fill-undone"):
        p = s.shot(name)
        counts[name] = p.count(belly, red, 1) if p else -1
    check(counts["21-stroke"] > 300, "%s: the stroke is on the belly (%d)" % (shape, counts["21-stroke"]))
    check(counts["22-undone"] == 0, "%s: undo took it away (%d)" % (shape, counts["22-undone"]))
    check(abs(counts["23-redone"] - counts["21-stroke"]) <= counts["21-stroke"] // 10,   # the sparkle moves
          "%s: redo brought it back (%d)" % (shape, counts["23-redone"]))
    check(counts["25-reset"] == 0, "%s: yes wiped the picture" % shape)
    check(counts["26-filled"] > max(4000 * k * k, counts["21-stroke"]),
          "%s: one tap filled the belly (%d)" % (shape, counts["26-filled"]))
    check(counts["27-fill-undone"] == 0, "%s: undo took the fill away" % shape)
    for name in ("25-reset", "27-fill-undone"):
        p = s.shot(name)
        check(p is not None and p.count(picture, red, 2) == 0, "%s %s: no paint on the picture" % (shape, name))
    q = s.shot("24-reset-question")
    if q:
        ox, oy = (dw - 960) / 2, (dh - 640) / 2
        check(q.count(rect(ox + 545, oy + 350, ox + 605, oy + 380), near(GREEN, 30), 1) > 300,
              "%s: the question shows the blank page's green button on the right" % shape)
        check(q.count(rect(ox + 355, oy + 350, ox + 415, oy + 380), near(RED_BUTTON, 30), 1) > 300,
              "%s: and the coloured page's red button on the left" % shape)


STEPS = {"6-forgiving": forgiving, "1-first-launch": first_launch, "2-reset": reset, "3-background-elsewhere": background_elsewhere,
         "4-background-colouring": background_colouring, "5-music-off-and-exit": music_off_and_exit}

if __name__ == "__main__":
    step, shots, writable, log, rc = sys.argv[1:6]
    STEPS[step](Step(shots, writable, log, rc))
    if failures:
        print("%d check(s) failed in %s" % (len(failures), step))
        sys.exit(1)
