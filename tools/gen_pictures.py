#!/usr/bin/python3
"""Draws the line-art pictures of the local packs and writes the local pack
catalog (config/LocalPacksInfo.plist), one entry per line of PACKS: the game,
the checks and the tests count the books and their pictures from it."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import frame  # noqa: E402
import plist  # noqa: E402
from pictures import animals, garden, sea, space, vehicles  # noqa: E402
from tinart import CHILD_OUTLINE, LineArt  # noqa: E402

PACKS = [
    ("Animals", animals.PICTURES),
    ("Sea", sea.PICTURES),
    ("Garden", garden.PICTURES),
    ("Vehicles", vehicles.PICTURES),
    ("Space", space.PICTURES),
]


def picture_path(root, pack, index):
    return os.path.join(root, "TintaroPacks", "Pack%d" % pack, "L%02d_picture.png" % index)


def draw(fn):
    art = LineArt(frame.PICTURE_SIZE[0], frame.PICTURE_SIZE[1], origin=frame.ART_ORIGIN,
                  scale=frame.ART_SCALE, outline=CHILD_OUTLINE)
    fn(art)
    return art


def main(root):
    entries = []
    for p, (name, pictures) in enumerate(PACKS, start=1):
        for i, (_subject, fn) in enumerate(pictures, start=1):
            draw(fn).save(picture_path(root, p, i))
        entries.append({"PackId": p, "PackName": name, "Logo": "pack%d_logo.png" % p,
                        "ItemsCount": len(pictures)})
    plist.write(os.path.join(root, "config", "LocalPacksInfo.plist"), {"PacksInfo": entries})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
