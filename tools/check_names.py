"""Checks that every asset the game's code names exists and has what the code
looks for in it: layout widget names, armature animations, bones and frame
events, particle textures, sprite-sheet frames; and that every asset name
written as a literal in Classes/ resolves through the search paths."""
import glob
import json
import os
import plistlib
import re

import contract

ASSET_LITERAL = re.compile(r'"([A-Za-z0-9_./ -]+\.(?:png|jpg|json|ExportJson|plist|mp3|csv|wav|ogg))"')


def resolve(res, name):
    for s in contract.SEARCH_PATHS + [""]:
        p = os.path.join(res, s, name)
        if os.path.isfile(p):
            return p
    return None


def layout_widgets(tree):
    out = []

    def walk(w, path):
        o = w.get("options", {})
        out.append((o.get("name", ""), w.get("classname"), o, path))
        for i, ch in enumerate(w.get("children", [])):
            walk(ch, "%s/children[%d]" % (path, i))
    walk(tree, "widgetTree")
    return out


def check_layouts(res, bad, report):
    for name, wanted, who in contract.LAYOUTS:
        path = resolve(res, name)
        if not path:
            bad("layout %s (%s) is missing" % (name, who))
            continue
        with open(path) as f:
            tree = json.load(f).get("widgetTree")
        if not isinstance(tree, dict):
            bad("%s has no widgetTree" % name)
            continue
        widgets = layout_widgets(tree)
        names = {}
        for n, cls, o, where in widgets:
            names.setdefault(n, cls)
            for key in ("fileNameData", "normalData", "pressedData", "disabledData", "backGroundImageData"):
                d = o.get(key)
                if isinstance(d, dict) and d.get("path") and not resolve(res, d["path"]):
                    bad("%s %s: picture %s is missing" % (name, where, d["path"]))
        for n in wanted:
            if n not in names:
                bad("%s (%s) has no widget named %r" % (name, who, n))
            elif (name, n) in contract.WIDGET_CLASSES and names[n] != contract.WIDGET_CLASSES[(name, n)]:
                bad("%s: %r is a %s, the code wants a %s" % (name, n, names[n], contract.WIDGET_CLASSES[(name, n)]))
        report("layout %s: %d widgets, has %s" % (name, len(widgets), ", ".join(repr(n) for n in wanted)))


def load_sheet_frames(res, sheet):
    path = resolve(res, sheet)
    if not path:
        return None
    with open(path, "rb") as f:
        return set(plistlib.load(f).get("frames", {}).keys())


def check_armature_file(res, fname, arm_name, anims, bones, events, bad, who):
    path = resolve(res, fname)
    if not path:
        bad("armature file %s (%s) is missing" % (fname, who))
        return None
    with open(path) as f:
        doc = json.load(f)
    frames = set()
    for sheet in doc.get("spriteSheets", []):
        got = load_sheet_frames(res, sheet)
        if got is None:
            bad("%s: sprite sheet %s is missing" % (fname, sheet))
        else:
            frames |= got
    arm = next((a for a in doc.get("armatures", []) if a.get("name") == arm_name), None)
    if arm is None:
        bad("%s has no armature %r" % (fname, arm_name))
        return None
    bone_names = {b["name"] for b in arm.get("bones", [])}
    for b in arm.get("bones", []):
        for d in b.get("displays", []):
            if "frame" in d and d["frame"] not in frames:
                bad("%s: bone %s shows frame %s, which no sprite sheet has" % (fname, b["name"], d["frame"]))
            if "image" in d and not (os.path.isfile(os.path.join(os.path.dirname(path), d["image"]))
                                     or resolve(res, d["image"])):
                bad("%s: bone %s shows image %s, which is missing" % (fname, b["name"], d["image"]))
    animations = arm.get("animations", [])
    by_name = {a["name"]: a for a in animations}
    for a in anims:
        anim = animations[a] if isinstance(a, int) and a < len(animations) else by_name.get(a)
        if anim is None:
            bad("%s: armature %s has no animation %r" % (fname, arm_name, a))
            continue
        key = (arm_name, a)
        if key in contract.MUST_COMPLETE and anim.get("loop"):
            bad("%s: animation %r of %s loops, but the code waits for it to complete" % (fname, a, arm_name))
        if anim["duration"] < contract.MIN_DURATION.get(key, 1):
            bad("%s: animation %r of %s lasts %d frames, want at least %d"
                % (fname, a, arm_name, anim["duration"], contract.MIN_DURATION[key]))
    for b in bones:
        if b not in bone_names:
            bad("%s: armature %s has no bone %r" % (fname, arm_name, b))
    sent = set()
    for anim in animations:
        for keys in anim.get("bones", {}).values():
            for k in keys:
                if k.get("event"):
                    sent.add(k["event"])
    for e in events:
        if e not in sent:
            bad("%s: armature %s sends no frame event %r" % (fname, arm_name, e))
    return arm


def check_armatures(res, bad, report):
    n = 0
    for fname, arm, anims, bones, events, who in contract.ARMATURES:
        if check_armature_file(res, fname, arm, anims, bones, events, bad, who) is not None:
            n += 1
    cat = os.path.join(res, "config", "brushStroke.plist")
    with open(cat, "rb") as f:
        brushes = plistlib.load(f)
    for i, b in enumerate(brushes[1:], start=1):
        changes = b.get("Changes", "").split(" ")
        if check_armature_file(res, b["Name"] + ".ExportJson", b["Name"], [1, "static", "wave", "blink"],
                               sorted(set(changes)), [], bad, "pen %d" % i) is not None:
            n += 1
    report("armatures: %d checked (animations, bones, frame events, pictures)" % n)


def check_particles(res, bad, report):
    for name, who in contract.PARTICLES:
        path = resolve(res, name)
        if not path:
            bad("particle file %s (%s) is missing" % (name, who))
            continue
        with open(path, "rb") as f:
            d = plistlib.load(f)
        tex = d.get("texture")
        if tex and not (os.path.isfile(os.path.join(os.path.dirname(path), tex)) or resolve(res, tex)):
            bad("%s: texture %s is missing" % (name, tex))
    report("particles: %d files" % len(contract.PARTICLES))


def check_files(res, bad, report):
    missing = 0
    names = contract.files(res)
    for name, who in names:
        if name in contract.PENDING:
            continue
        if not resolve(res, name):
            bad("%s (%s) is missing" % (name, who))
            missing += 1
    report("files: %d names the Parts use, %d missing" % (len(names), missing))


def check_code_literals(res, classes, bad, report):
    seen = set()
    for path in glob.glob(os.path.join(classes, "**", "*.*"), recursive=True):
        if not path.endswith((".cpp", ".h", ".hpp")):
            continue
        with open(path, errors="replace") as f:
            text = f.read()
        for m in ASSET_LITERAL.finditer(text):
            name = m.group(1)
            if name in seen:
                continue
            seen.add(name)
            # Server paths ("/tintaro_...") and names that are only a suffix or prefix
            # of a built name ("picture.png",
            # ".ExportJson") are not files of their own.
            if name.startswith((".", "/")) or "/" not in name and name in ("picture.png", "history_picture.png",
                                                                     "history_logo.png", "ServerPacksInfo.plist"):
                continue
            if not resolve(res, name):
                bad("%s names %s, which no search path has" % (os.path.relpath(path, os.path.dirname(classes)), name))
    report("code: %d asset names written in Classes/ checked" % len(seen))


def run(res, report):
    problems = []
    bad = problems.append
    classes = os.path.join(os.path.dirname(os.path.abspath(res)), "Classes")
    for fn in (check_files, check_layouts, check_armatures, check_particles):
        try:
            fn(res, bad, report)
        except (OSError, ValueError, KeyError, TypeError, plistlib.InvalidFileException) as e:
            bad("%s: cannot read: %s" % (fn.__name__, e))
    check_code_literals(res, classes, bad, report)
    pending = [p for p in problems if any(k in p for k in contract.PENDING)]
    real = [p for p in problems if p not in pending]
    for p in real:
        report("FAIL " + p)
    for p in pending:
        report("PENDING " + p)
    for k, why in sorted(contract.PENDING.items()):
        report("pending: %s: %s" % (k, why))
    return len(real)
