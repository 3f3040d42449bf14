#!/usr/bin/python3
"""Writes docs/asset-contract.md from tools/contract.py: what the game's code
asks of the shipped assets, file by file."""
import os
import plistlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import contract  # noqa: E402
import check_names  # noqa: E402


def main(out, res):
    lines = ["# What the code asks of the assets", "",
             "Written by `tools/gen_contract_doc.py` from `tools/contract.py`; `tools/check-assets` checks",
             "every line of it against `Resources/`. Names are as the code uses them, resolved through the",
             "search paths " + ", ".join('"%s"' % s for s in contract.SEARCH_PATHS) + ", then the resource root.",
             "", "## Layout files and the widget names the code looks up", "",
             "| layout | file | widgets (exact names, quoted) | used by |", "|---|---|---|---|"]
    for name, widgets, who in contract.LAYOUTS:
        path = check_names.resolve(res, name)
        rel = os.path.relpath(path, res) if path else "(missing)"
        lines.append("| %s | %s | %s | %s |" % (name, rel, ", ".join('"%s"' % w for w in widgets), who))
    lines += ["", "Classes the code relies on: " +
              ", ".join('%s "%s" is a %s' % (f, w, c) for (f, w), c in sorted(contract.WIDGET_CLASSES.items())) + ".",
              "", "## Armatures", "",
              "| file | armature | animations | bones | frame events | used by |", "|---|---|---|---|---|---|"]
    for fname, arm, anims, bones, events, who in contract.ARMATURES:
        lines.append("| %s | %s | %s | %s | %s | %s |" % (fname, arm, ", ".join(str(a) for a in anims) or "-",
                                                        ", ".join(bones) or "-", ", ".join(events) or "-", who))
    with open(os.path.join(res, "config", "brushStroke.plist"), "rb") as f:
        brushes = plistlib.load(f)
    for i, b in enumerate(brushes[1:11], start=1):
        lines.append("| %s.ExportJson | %s | 1, \"static\", \"wave\", \"blink\" | %s | - | pen %d of the pens list |"
                     % (b["Name"], b["Name"], ", ".join(sorted(set(b["Changes"].split(" ")))), i))
    lines += ["", "Animations the code waits to complete (so they do not loop): " +
              ", ".join("%s %s" % k for k in sorted(contract.MUST_COMPLETE, key=str)) + ".",
              "Minimum lengths: " + ", ".join("%s %s: %d frames" % (k[0], k[1], v)
                                              for k, v in sorted(contract.MIN_DURATION.items(), key=str)) + ".",
              "", "## Particle systems", "", "| file | used by |", "|---|---|"]
    lines += ["| %s | %s |" % p for p in contract.PARTICLES]
    lines += ["", "## Sprite sheets", "", "| file | used by |", "|---|---|"]
    lines += ["| %s | %s |" % p for p in contract.SPRITE_SHEETS]
    lines += ["", "## Every other file, by user", ""]
    by_who = {}
    for name, who in contract.files():
        by_who.setdefault(who, []).append(name)
    for who, names in by_who.items():
        lines.append("- %s: %s" % (who, ", ".join('"%s"' % n for n in sorted(set(names)))))
    lines += ["- talk scheduler: the sounds of the talk table: \"random/<row 0-10>.mp3\", \"welcomeback/"
              "sound_goodmorning.mp3\", \"welcomeback/sound_goodafternoon.mp3\", \"welcomeback/sound_googevening.mp3\","
              " \"welcomeback/sound_welcomeback.mp3\", \"tutorial/sound_intro_01.mp3\" … \"tutorial/sound_intro_08.mp3\"",
              "- brush catalog: the tips \"game/brushstroke/<BrushIndex>/<BrushIndex>-<size>.png\" for every brush and "
              "the size texts 1, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3; the stamp frames \"stamp1.png\" … \"stamp10.png\"", ""]
    lines += ["## What the layouts need from the engine", "",
              "The layouts' roots are 960 x 640 \"relative\" Panels. Nothing in the scenes resizes a layout's root, so",
              "on a window wider or taller than 960 x 640 the controls stay inside the design area at the window's",
              "lower left (never cut off, but not against the far edges). If the layout reader (or the scenes) set",
              "the root's size to the window, the edge-bound controls would follow the real edges by their",
              "layoutParameters. The colouring scene also places its picture, the stencil and the character from the",
              "window's centre; the 364-wide left column meets the picture on 16:9 and covers its empty left margin on 3:2.", ""]
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out + ".tmp", "w") as f:
        f.write("\n".join(lines))
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    main(os.path.join(here, "docs", "asset-contract.md"), os.path.join(here, "Resources"))
