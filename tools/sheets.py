"""Sprite sheets: several pictures packed into one image with a property
list that names each frame's rectangle (the sprite-frame cache's format:
"frames" maps a frame name to "rect" {{x,y},{w,h}}, "offset", "sourceSize"
and "rotated"; "metadata" names the image, a plain file next to the list)."""
import os

import cairo

import plist
from tinart import write_png

PAD = 2


def pack(sizes, max_width=1024):
    """Shelf packing: rows of frames, tallest first. Returns positions and
    the sheet size (both dimensions rounded up to a multiple of 4)."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], i))
    pos = [None] * len(sizes)
    x = y = row_h = width = 0
    for i in order:
        w, h = sizes[i]
        if x + w + PAD > max_width and x > 0:
            y += row_h + PAD
            x = row_h = 0
        pos[i] = (x + PAD, y + PAD)
        x += w + PAD
        row_h = max(row_h, h)
        width = max(width, x + PAD)
    height = y + row_h + 2 * PAD
    return pos, ((width + 3) // 4 * 4, (height + 3) // 4 * 4)


def write_sheet(folder, name, frames, max_width=1024):
    """frames: list of (frame name, cairo surface). Writes folder/name.png and
    folder/name.plist."""
    sizes = [(s.get_width(), s.get_height()) for _n, s in frames]
    pos, (W, H) = pack(sizes, max_width)
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    c = cairo.Context(sheet)
    entries = {}
    for (fname, surf), (x, y), (w, h) in zip(frames, pos, sizes):
        c.set_source_surface(surf, x, y)
        c.rectangle(x, y, w, h)
        c.fill()
        entries[fname] = {"rect": "{{%d,%d},{%d,%d}}" % (x, y, w, h), "offset": "{0,0}",
                          "sourceSize": "{%d,%d}" % (w, h), "rotated": False}
    write_png(sheet, os.path.join(folder, name + ".png"))
    plist.write(os.path.join(folder, name + ".plist"),
                {"frames": dict(sorted(entries.items())), "metadata": {"image": name + ".png",
                                                                     "size": "{%d,%d}" % (W, H)}})
    return entries
