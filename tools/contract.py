"""What the game's code asks of the assets: every file name it uses, the
widget names of every layout, the armatures with their animations, bones and
frame events, and the particle files. check-assets verifies all of it, and
docs/asset-contract.md is written from it.

Names are as the code uses them (resolved through the search paths
"layouts", "animation", "sound", "layouts/choose-1", "config", "fonts", then
the resource root)."""

import catalog

SEARCH_PATHS = ["layouts", "animation", "sound", "layouts/choose-1", "config", "fonts"]

PEN_NAMES_FROM_CATALOG = True   # the pens' armature files come from config/brushStroke.plist

# (layout file, widget names the code looks up, who uses it)
LAYOUTS = [
    ("play.json", ["logo", "setting", "monkey"], "home scene"),
    ("choose-1.json", ["page number", "back-1 ", "List", "table", "gallery"], "book shelf"),
    ("choose-2.json", ["back-2", "previous page", "next page", "paper-1", "paper-2", "paper-3", "paper-4",
                       "left", "right", "book "], "page browser"),
    ("rq.json", ["palette", "center", "save", "refresh", "back", "pens", "bg-2", "left_border", "undo", "redo"],
     "colouring scene"),
    ("reset.json", ["yes", "no"], "reset question"),
    ("save.json", ["close", "save", "paper-3", "paper"], "save-to-gallery dialog"),
    ("setting.json", ["back", "popup", "close", "close-1", "close-2"], "settings dialog"),
    ("gate.json", ["question", "slot-1", "slot-2", "slot-3", "wait", "close"] + ["key-%d" % d for d in range(10)],
     "parental gate"),
    ("gallery.json", ["back", "pictures", "empty"], "My pictures (the gallery)"),
    ("gallery-view.json", ["paper", "close", "share", "delete"], "a picture of the gallery shown large"),
    ("popup.json", ["reset", "continue", "text", "shade", "board"], "continue-or-reset and exit dialogs"),
    ("loading.json", ["loading"], "loading layer"),
]

# Widgets whose class the code relies on.
WIDGET_CLASSES = {
    ("play.json", "logo"): "Button", ("play.json", "setting"): "Button", ("play.json", "monkey"): "Button",
    ("choose-1.json", "back-1 "): "Button", ("choose-1.json", "List"): "ListView",
    ("choose-2.json", "back-2"): "Button", ("choose-2.json", "previous page"): "Button",
    ("choose-2.json", "next page"): "Button", ("choose-2.json", "paper-1"): "Button",
    ("choose-2.json", "paper-2"): "Button", ("choose-2.json", "paper-3"): "Button",
    ("choose-2.json", "paper-4"): "Button",
    ("rq.json", "save"): "Button", ("rq.json", "refresh"): "Button", ("rq.json", "pens"): "ListView",
    ("rq.json", "undo"): "Button", ("rq.json", "redo"): "Button",
    ("reset.json", "yes"): "Button", ("reset.json", "no"): "Button",
    ("save.json", "close"): "Button", ("save.json", "save"): "Button", ("setting.json", "back"): "Button",
    ("popup.json", "reset"): "Button", ("popup.json", "continue"): "Button", ("popup.json", "text"): "ImageView",
    ("popup.json", "shade"): "Panel",
    ("save.json", "paper-3"): "ImageView", ("save.json", "paper"): "ImageView",
    ("gate.json", "question"): "Text", ("gate.json", "slot-1"): "ImageView", ("gate.json", "slot-2"): "ImageView",
    ("gate.json", "slot-3"): "ImageView", ("gate.json", "wait"): "ImageView", ("gate.json", "close"): "Button",
    **{("gate.json", "key-%d" % d): "Button" for d in range(10)},
    ("choose-1.json", "gallery"): "Button", ("gallery.json", "back"): "Button",
    ("gallery.json", "pictures"): "ListView", ("gallery-view.json", "close"): "Button",
    ("gallery-view.json", "share"): "Button", ("gallery-view.json", "delete"): "Button",
}

# (file, armature, animations by index or name, bones, frame events, who uses it)
ARMATURES = [
    ("Home.ExportJson", "Home", [0, 1, 2, 3, 4, 5], [], [], "home scene (animation 3 is the logo: intro to frame 60)"),
    ("Choose_1.ExportJson", "Choose_1", [0, 1, 2], [], [], "book shelf decorations"),
    ("Choose_2.ExportJson", "Choose_2", [0, 1], [], [], "page browser decorations"),
    ("Book1.ExportJson", "Book1", [0], [], [], "opening book 1"),
    ("Book2.ExportJson", "Book2", [0], [], [], "opening book 2"),
    ("Book3.ExportJson", "Book3", [0], [], [], "opening book 3"),
    ("Book4.ExportJson", "Book4", [0], [], [], "opening book 4"),
    ("Book5.ExportJson", "Book5", [0], [], [], "opening book 5"),
    ("RQ.ExportJson", "RQ", [0, 1], [], [], "colouring scene: flyers (0) and the stage beside the character (1)"),
    ("ModelWait1.ExportJson", "ModelWait1", [0], [], [], "character idling"),
    ("ModelWait2.ExportJson", "ModelWait2", [0], [], ["sing_start"], "character humming"),
    ("ModelWait3.ExportJson", "ModelWait3", [0], [], [], "character idling"),
    ("Paint.ExportJson", "Paint", [0], [], [], "character painting"),
    ("Talk.ExportJson", "Talk", [0], [], ["talk"], "character talking"),
    ("Suggest.ExportJson", "Suggest", [0], ["blob"], ["suggest_color"], "character suggesting a colour (restarts at frame 115)"),
    ("pen.ExportJson", "pen", [], [], [], "page browser preloads it for the colouring scene"),
]

# Non-looping animations whose complete event the code waits for.
MUST_COMPLETE = {("Home", 3), ("Book1", 0), ("Book2", 0), ("Book3", 0), ("Book4", 0), ("Book5", 0),
                 ("Suggest", 0)}
MIN_DURATION = {("Home", 3): 61, ("Suggest", 0): 116}

PARTICLES = [
    ("particle/paint_heart.plist", "colouring scene sparkle"),
    ("particle/paint_star.plist", "colouring scene sparkle"),
    ("particle/paint_flower.plist", "colouring scene sparkle"),
    ("particle/finish.plist", "save-to-gallery dialog"),
    ("particle/book.plist", "choose scene, a book opening"),
    ("particle/star.plist", "book shelf sparkles"),
]

SPRITE_SHEETS = [
    ("Model01.plist", "the character"), ("Model02.plist", "the character"),
    ("game/stamp/Stamp0.plist", "the seal's stamps"),
]


def files(resources=catalog.RESOURCES):
    """(name as the code uses it, who uses it) for every plain file."""
    out = []

    def add(names, who):
        for n in names:
            out.append((n, who))

    add(["play.json", "Home.ExportJson", "bg/bg_1.mp3", "sfx/sfx_pop.mp3", "animation/Model01.png",
         "animation/Model02.png", "choose-1.json", "Choose_1.ExportJson"] +
        ["Book%d.png" % i for i in range(0, 7)], "home scene")
    add(["config/brushStroke.plist", "colors.plist", "game/stamp/Stamp0.plist"] +
        ["game/goldpen/goldpen%d.png" % n for n in range(1, 13)] +
        ["game/pattern/pattern%d.png" % n for n in range(1, 13)] +
        ["game/pattern_select/pattern_sel%d.png" % n for n in range(1, 13)], "brush catalog")
    add(["rq.json", "RQ.ExportJson", "rq/stencil.png", "rq/cloud_1.png", "rq/wood.png", "rq/refresh-1.png",
         "rq/save-1.png", "particle/paint_heart.plist", "particle/paint_star.plist",
         "particle/paint_flower.plist"], "colouring scene")
    add(["sfx/sfx_reset.mp3", "sfx/sfx_setting_out.mp3", "sfx/sfx_pop.mp3", "sfx/sfx_button_common.mp3"] +
        ["game/roller/roller%d.png" % n for n in range(1, 13)], "colouring scene controls")
    add(["Model01.plist", "Model02.plist", "ModelWait1.ExportJson", "ModelWait2.ExportJson",
         "ModelWait3.ExportJson", "Paint.ExportJson", "Talk.ExportJson", "Suggest.ExportJson",
         "interactive/sound_humming.mp3", "sound_humming.mp3", "interactive/sound_trycolor.mp3"],
        "scene character")
    add(["rq/undo.png", "rq/redo.png", "reset.json", "reset/yes.png", "reset/no.png", "fillbucket.ExportJson"],
        "undo, reset question and fill pen")
    add(["save.json", "particle/finish.plist"], "save-to-gallery dialog")
    add(["LocalPacksInfo.plist"] + catalog.picture_names(resources), "pack catalog")
    add(["choose-2.json", "particle/book.plist", "Book1.ExportJson"], "choose scene")
    # The opening animations are among ARMATURES; a book without one of its own borrows one.
    add(["book-%d.png" % k for k, _name, _count in catalog.local_packs(resources)] +
        ["particle/star.plist", "sfx/sfx_openbook.mp3", "Choose_2.ExportJson"], "book shelf")
    add(["server-book-%d.png" % k for k in range(1, 6)] + ["coming-soon.png", "spinner.png"],
        "book shelf: books of server packs")
    add(["book-mypages.png", "choose-2/add-page.png", "gallery/delete.png", "popup/yes.png", "popup/no.png",
         "rq/undo.png", "spinner.png"], "My pages and the import of a page")
    add(["Choose_2.ExportJson", "RQ.ExportJson", "pen.ExportJson", "bg/bg_2.mp3", "bg/bg_1.mp3",
         "sfx/sfx_select.mp3"], "page browser")
    add(["talk.csv"], "talk scheduler")
    add(["setting/close.png", "setting/open.png", "setting/icon.png"], "switch")
    add(["setting.json", "popup.json", "popup/yes.png", "popup/no.png", "popup/text_1.png"],
        "settings and exit dialogs")
    add(["loading.json", "loading/loading.png", "loading/prompt.png", "loading/point_4.png",
         "loading/point_5.png", "loading/point_6.png", "loading/point_7.png",
         "loading/guide_taptostart.png"], "loading layer")
    return out


# Sounds named through the talk table are checked with it (check_config).

# Parts of the contract not made yet, with the reason; the check reports
# them instead of failing.
PENDING = {}

