"""Checks of the configuration files: the brush catalog and the pictures it
names, the colour list, the stamp atlas, the pack catalog, the talk table and
the sounds it times."""
import glob
import math
import os
import plistlib
import re

import catalog
import mp3info
import pngio

SIZE_TEXTS = ["1", "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3"]
SPECIAL = {"rollerbrush", "seal", "gold_pen_body", "eraser", "rainbowpen", "fillbucket"}
CANVAS = (772, 768)   # picture width x the tallest window the game is laid out for
PAIR = re.compile(r"^\{\s*-?[0-9.]+\s*,\s*-?[0-9.]+\s*\}$")
TRIPLE = re.compile(r"^(\d{1,3}) (\d{1,3}) (\d{1,3})$")


def _plist(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


def _size(path):
    rgba = pngio.load_rgba(path)
    return rgba.shape[1], rgba.shape[0]


def check_brushes(res, bad):
    path = os.path.join(res, "config", "brushStroke.plist")
    brushes = _plist(path)
    if not isinstance(brushes, list) or len(brushes) < 12:
        bad("brushStroke.plist: want an array of 12 brushes (entry 0, the ten pens and the fill pen), got %r"
            % (len(brushes) if isinstance(brushes, list) else type(brushes)))
        return []
    names = [b.get("Name", "") for b in brushes]
    for n in SPECIAL:
        if n not in names[1:]:
            bad("brushStroke.plist: no pen named %s among entries 1-11" % n)
    for i, b in enumerate(brushes):
        where = "brushStroke.plist entry %d (%s)" % (i, b.get("Name"))
        for key in ("Size", "Offset"):
            if not PAIR.match(str(b.get(key, ""))):
                bad("%s: %s %r is not {a,b}" % (where, key, b.get(key)))
        if "Density" not in b:
            bad("%s: no Density (opacity and spacing would be undefined)" % where)
            continue
        density = float(b["Density"])
        if "StepMax" in b and float(b.get("StepMin", 0)) <= 0:
            bad("%s: StepMin must be above 0" % where)
        index = b.get("BrushIndex", "1")
        for t in SIZE_TEXTS:
            tip = os.path.join(res, "game", "brushstroke", index, "%s-%s.png" % (index, t))
            if not os.path.isfile(tip):
                bad("%s: missing brush tip %s" % (where, os.path.relpath(tip, res)))
                continue
            w, _h = _size(tip)
            if int(w / density) < 1:
                bad("%s: tip %s is %d wide, spacing at density %g would be 0" % (where, t, w, density))
        if b.get("Color") and not TRIPLE.match(b.get("OriginalColor", "")):
            bad("%s: colour pen without an OriginalColor \"R G B\"" % where)
        if len(str(b.get("Changes", "")).split(" ")) != 3:
            bad("%s: Changes %r is not three bone names" % (where, b.get("Changes")))
    return brushes


def check_colours(res, bad):
    colours = _plist(os.path.join(res, "config", "colors.plist"))
    if not isinstance(colours, list) or len(colours) < 22:
        bad("colors.plist: want at least 22 colours")
        return
    for c in colours:
        m = TRIPLE.match(c) if isinstance(c, str) else None
        if not m or any(int(v) > 255 for v in m.groups()):
            bad("colors.plist: %r is not \"R G B\"" % (c,))


def check_textures(res, bad):
    for folder, stem, count, big in (("goldpen", "goldpen", 12, True), ("pattern", "pattern", 12, True),
                                     ("pattern_select", "pattern_sel", 12, False),
                                     ("roller", "roller", 12, False)):
        for n in range(1, count + 1):
            p = os.path.join(res, "game", folder, "%s%d.png" % (stem, n))
            if not os.path.isfile(p):
                bad("missing %s" % os.path.relpath(p, res))
                continue
            if big:
                w, h = _size(p)
                if w < CANVAS[0] or h < CANVAS[1]:
                    bad("%s is %dx%d, smaller than the canvas %dx%d" % (os.path.relpath(p, res), w, h, *CANVAS))


def check_stamps(res, bad):
    p = os.path.join(res, "game", "stamp", "Stamp0.plist")
    sheet = _plist(p)
    frames = sheet.get("frames", {})
    image = os.path.join(os.path.dirname(p), sheet.get("metadata", {}).get("image", "Stamp0.png"))
    W, H = _size(image)
    for n in range(1, 11):
        f = frames.get("stamp%d.png" % n)
        if not f:
            bad("Stamp0.plist: no frame stamp%d.png" % n)
            continue
        x, y, w, h = (int(v) for v in re.findall(r"-?\d+", f["rect"]))
        if x < 0 or y < 0 or x + w > W or y + h > H:
            bad("Stamp0.plist: stamp%d.png lies outside the %dx%d sheet" % (n, W, H))


def check_packs(res, bad):
    packs = catalog.local_packs(res)
    if not packs:
        bad("LocalPacksInfo.plist: no packs")
    for n, name, count in packs:
        found = len(glob.glob(os.path.join(res, "TintaroPacks", "Pack%d" % n, "L*_picture.png")))
        if not name or not isinstance(count, int) or count < 1:
            bad("LocalPacksInfo.plist: pack %d lacks a name or a picture count" % n)
        elif found != count or not all(os.path.isfile(os.path.join(res, catalog.picture_name(n, i)))
                                       for i in range(1, count + 1)):
            bad("LocalPacksInfo.plist: pack %d (%s) has ItemsCount %d, Pack%d/ has %d pictures"
                % (n, name, count, n, found))


def talk_rows(res):
    with open(os.path.join(res, "config", "talk.csv"), "rb") as f:
        data = f.read()
    rows = []
    for line in data.split(b"\r"):
        line = line.lstrip(b"\n").decode("utf-8")
        if not line:
            continue
        cells = line.split(",")
        if cells[0]:
            rows.append((cells[0], float(cells[1]) if len(cells) > 1 else 0.0))
    return rows


def check_talk(res, bad, report):
    rows = talk_rows(res)
    names = [r[0] for r in rows]
    want = {"sound_goodmorning": "welcomeback", "sound_goodafternoon": "welcomeback",
            "sound_googevening": "welcomeback", "sound_welcomeback": "welcomeback"}
    for d in range(1, 9):
        want["sound_intro_0%d" % d] = "tutorial"
    for n in want:
        if n not in names:
            bad("talk.csv: no row %s" % n)
    if len(rows) < 11:
        bad("talk.csv: fewer than eleven rows")
        return
    for i, (name, secs) in enumerate(rows):
        folder = "random" if i < 11 else want.get(name)
        if folder is None:
            continue
        mp3 = os.path.join(res, "sound", folder, name + ".mp3")
        if not os.path.isfile(mp3):
            bad("talk.csv: %s has no sound %s" % (name, os.path.relpath(mp3, res)))
            continue
        real, rms, _peak = mp3info.decode(mp3)
        # MP3 adds the encoder's padding (up to ~0.1 s) to the real length.
        if abs(real - secs) > 0.15:
            bad("talk.csv: %s says %.2f s, the sound lasts %.2f s" % (name, secs, real))
        if rms < 0.02:
            bad("%s is silent" % os.path.relpath(mp3, res))
    report("talk.csv: %d lines, %d random, all lengths match their sounds" % (len(rows), 11))


def check_voice_rate(res, bad, report):
    """Every line of the character is spoken at about 120 words a minute
    (over its spoken part: the MP3's length less the silence around it), and
    louder than the music and the painting sounds."""
    import gen_sounds
    lines = [("random", n, t) for n, t in gen_sounds.RANDOM]
    lines += [("welcomeback", n, t) for n, t in gen_sounds.GREETINGS]
    lines += [("tutorial", "sound_intro_0%d" % i, t) for i, t in enumerate(gen_sounds.INTRO, start=1)]
    lines += [("interactive", "sound_trycolor", gen_sounds.TRY_COLOUR)]
    lines += [("interactive", n, t) for n, t in (gen_sounds.SAVED, gen_sounds.ASK_GROWN_UP)]
    rates = []
    quietest = None
    for folder, name, text in lines:
        mp3 = os.path.join(res, "sound", folder, name + ".mp3")
        if not os.path.isfile(mp3):
            bad("no voice line %s" % os.path.relpath(mp3, res))
            continue
        real, rms, _peak = mp3info.decode(mp3)
        secs = real - sum(gen_sounds.PAD)
        rate = len(text.split()) * 60.0 / secs
        rates.append(rate)
        quietest = rms if quietest is None else min(quietest, rms)
        if not 105 <= rate <= 135:
            bad("%s: %.0f words a minute (want about %d)" % (name, rate, gen_sounds.WORDS_PER_MINUTE))
    if rates:
        report("voice: %d lines at %.0f to %.0f words a minute" % (len(rates), min(rates), max(rates)))
    if quietest:
        check_under_voice(res, 20 * math.log10(quietest), bad, report)


# How far under the quietest voice line each other sound sits at least (dB
# of RMS over the whole file): the music even before the game lowers it
# under a line, the painting sounds much further.
UNDER_VOICE = {"bg/bg_1.mp3": 3, "bg/bg_2.mp3": 3, "sfx/sfx_paint_stroke.mp3": 12,
               "sfx/sfx_paint_fill.mp3": 12}


def check_under_voice(res, voice_db, bad, report):
    for rel, margin in sorted(UNDER_VOICE.items()):
        path = os.path.join(res, "sound", rel)
        if not os.path.isfile(path):
            bad("no sound %s" % rel)
            continue
        db = 20 * math.log10(max(mp3info.decode(path)[1], 1e-9))
        if db > voice_db - margin:
            bad("%s: %.1f dBFS, want %d dB or more under the quietest voice line (%.1f dBFS)" %
                (rel, db, margin, voice_db))
    report("levels: music and painting sounds under the voice (%.1f dBFS)" % voice_db)


def check_sounds(res, bad, report):
    n = 0
    for dirpath, _dirs, files in os.walk(os.path.join(res, "sound")):
        for f in sorted(files):
            if f.endswith(".mp3"):
                p = os.path.join(dirpath, f)
                try:
                    secs, rms, peak = mp3info.decode(p)
                except ValueError as e:
                    bad("%s does not decode: %s" % (os.path.relpath(p, res), e))
                    continue
                if secs < 0.05 or rms < 0.005 or peak > 0.99:
                    bad("%s: %.2f s, rms %.3f, peak %.2f" % (os.path.relpath(p, res), secs, rms, peak))
                n += 1
    report("sounds: %d MP3 files decode, none silent or clipped" % n)


# The loading layer places its dot frame (point_4..7, one shared frame) this
# far right of the loading picture's centre.
LOADING_DOTS_OFFSET = 102


def check_loading_word(res, bad):
    """The word in loading.png ends left of the first dot the layer adds."""
    d = os.path.join(res, "layouts", "loading")
    word = pngio.load_rgba(os.path.join(d, "loading.png"))
    dots = pngio.load_rgba(os.path.join(d, "point_4.png"))
    word_cols = (word[..., 3] > 0).any(axis=0).nonzero()[0]
    dot_cols = (dots[..., 3] > 0).any(axis=0).nonzero()[0]
    word_right = word_cols[-1] - word.shape[1] / 2.0
    dot_left = LOADING_DOTS_OFFSET - dots.shape[1] / 2.0 + dot_cols[0]
    if word_right >= dot_left:
        bad("loading.png: the word reaches %.0f right of its centre, under the first dot at %.0f"
            % (word_right, dot_left))


def run(res, report):
    problems = []
    bad = problems.append
    try:
        brushes = check_brushes(res, bad)
        report("brushStroke.plist: %d brushes: %s" % (len(brushes), ", ".join(b.get("Name", "?") for b in brushes)))
        check_colours(res, bad)
        check_textures(res, bad)
        check_stamps(res, bad)
        check_packs(res, bad)
        check_talk(res, bad, report)
        check_voice_rate(res, bad, report)
        check_sounds(res, bad, report)
        check_loading_word(res, bad)
    except (OSError, ValueError, KeyError, plistlib.InvalidFileException) as e:
        bad("cannot read the configuration: %s" % e)
    for p in problems:
        report("FAIL " + p)
    return len(problems)
