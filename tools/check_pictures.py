"""Checks of the line-art pictures: size and placement, and the regions the
game's segmentation makes of them."""
import glob
import os
import struct
import zlib

import numpy as np

import catalog
import frame
import measure
import pngio
import segment

LOOSE_ALPHA = 40   # a pixel at least this opaque is seen as line by a person
SPECK_AREA = 80    # regions smaller than this are anti-aliasing specks in a line
MIN_DEPTH = 12     # a real region survives this many 4-neighbour erosions
MIN_PART = 30      # pixels a region must cover of an area to count as reaching it
# What the shipped pictures give a three-year-old's fingertip (about 8 mm,
# some 40 px of a phone's picture): every region this wide at its widest
# inscribed circle, every line this wide across.
CHILD_ACROSS = 40
CHILD_LINE = 8
# Enough to colour for a while, few enough that a small child sees every one
# (the paper around the drawing counts as one).
REGIONS = (7, 14)


def read_png_rgba(path):
    """The picture's RGBA bytes, rows from the top, as the game decodes them.
    The file must be an 8-bit RGBA PNG, the format the segmentation expects."""
    with open(path, "rb") as f:
        head = f.read(33)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    w, h, depth, ctype = struct.unpack(">IIBB", head[16:26])
    if depth != 8 or ctype != 6:
        raise ValueError("want 8-bit RGBA, got depth %d colour type %d" % (depth, ctype))
    return pngio.load_rgba(path)


def analyse(rgba, min_across=None):
    """Regions of a picture and what is wrong with them. With min_across, a
    region narrower than that at its widest inscribed circle is too small;
    without, the rule published packs are held to: a region must survive
    MIN_DEPTH 4-neighbour erosions."""
    label, count = segment.label_regions(rgba)
    n = int(label.max()) + 1 if count else 0
    area = np.bincount(label[label >= 0].ravel(), minlength=n) if n else np.zeros(0, int)
    if min_across is None:
        min_across = 2 * MIN_DEPTH
        across = 2 * segment.inscribed_depth(label, MIN_DEPTH)
    else:
        across = measure.inscribed_diameter(label)
    loose, _ = segment.components(rgba[..., 3] < LOOSE_ALPHA)
    problems = []
    real = [k for k in range(n) if area[k] >= SPECK_AREA]
    specks = [k for k in range(n) if 0 < area[k] < SPECK_AREA]
    for k in real:
        if across[k] < min_across:
            ys, xs = np.nonzero(label == k)
            problems.append("region of %d px near (%d, %d) is too small for a finger (%d px across)"
                            % (area[k], xs.mean(), ys.mean(), across[k]))
    # A leak: one region of the game covers two areas a person sees as separate.
    both = (label >= 0) & (loose >= 0)
    pairs = np.stack([label[both], loose[both]], axis=1)
    uniq, cnt = np.unique(pairs, axis=0, return_counts=True)
    reach = {}
    for (k, l), c in zip(uniq.tolist(), cnt.tolist()):
        if c >= MIN_PART:
            reach.setdefault(k, []).append(l)
    for k, ls in reach.items():
        if len(ls) > 1:
            ys, xs = np.nonzero(label == k)
            problems.append("leak: one region near (%d, %d) spreads over %d separate areas"
                            % (xs.mean(), ys.mean(), len(ls)))
    # A split: one area a person sees is cut into regions by an invisible edge.
    owners = {}
    for (k, l), c in zip(uniq.tolist(), cnt.tolist()):
        if c >= MIN_PART and area[k] >= SPECK_AREA:
            owners.setdefault(l, []).append(k)
    for l, ks in owners.items():
        if len(ks) > 1:
            ys, xs = np.nonzero(loose == l)
            problems.append("split: one area near (%d, %d) is %d regions" % (xs.mean(), ys.mean(), len(ks)))
    smallest = min((int(area[k]) for k in real), default=0)
    narrowest = min((float(across[k]) for k in real), default=0.0)
    return {"regions": len(real), "specks": len(specks), "smallest": smallest,
            "narrowest": narrowest, "problems": problems}


def line_problems(rgba, min_width, upto=16):
    """The width of the drawing's thinnest line, measured across it (capped at
    upto), and where lines are that thin when it is less than min_width."""
    width, thin = measure.thinnest_line(rgba, upto)
    if width >= min_width:
        return width, []
    problems = ["line near (%d, %d) is %d px across (%d px of it), want at least %d"
                % (x, y, width, a, min_width) for a, x, y in thin[:5]]
    if len(thin) > 5:
        problems.append("... and %d more places as thin" % (len(thin) - 5))
    return width, problems


def check_placement(rgba):
    problems = []
    h, w = rgba.shape[:2]
    if (w, h) != frame.PICTURE_SIZE:
        problems.append("size %dx%d, want %dx%d" % (w, h, frame.PICTURE_SIZE[0], frame.PICTURE_SIZE[1]))
        return problems
    ys, xs = np.nonzero(rgba[..., 3] > 0)
    if xs.size == 0:
        return ["picture is empty"]
    x0, y0, x1, y1 = xs.min(), ys.min(), xs.max() + 1, ys.max() + 1
    for win in frame.WINDOWS:
        vx0, vy0, vx1, vy1 = frame.visible_box(win)
        if x0 < vx0 or y0 < vy0 or x1 > vx1 or y1 > vy1:
            problems.append("drawing (%d,%d)-(%d,%d) is cut on a %dx%d window (visible (%d,%d)-(%d,%d))"
                            % (x0, y0, x1, y1, win[0], win[1], vx0, vy0, vx1, vy1))
    for win in frame.SAVE_WINDOWS:
        bx0, by0, bx1, by1 = (int(round(v)) for v in frame.save_button_box(win))
        under = rgba[max(by0, 0):max(by1, 0), max(bx0, 0):max(bx1, 0), 3] > 0
        if under.any():
            problems.append("drawing under the save button on a %dx%d window" % win)
    return problems


def run(resources, report):
    failures = 0
    paths = sorted(glob.glob(os.path.join(resources, "TintaroPacks", "Pack*", "L*_picture.png")))
    listed = sorted(os.path.join(resources, name) for name in catalog.picture_names(resources))
    if paths != listed:
        report("pictures: the line-art pictures in TintaroPacks/ are not those the local catalog lists"
               " (%d found, %d listed)" % (len(paths), len(listed)))
        failures += 1
    report("     %-34s %7s %8s %8s %6s" % ("picture", "regions", "smallest", "px", "line"))
    report("     %-34s %7s %8s %8s %6s" % ("", "", "across", "area", "px"))
    for path in paths:
        rel = os.path.relpath(path, resources)
        try:
            rgba = read_png_rgba(path)
        except (ValueError, OSError, zlib.error) as e:
            report("FAIL %s: %s" % (rel, e))
            failures += 1
            continue
        problems = check_placement(rgba)
        info = analyse(rgba, CHILD_ACROSS)
        width, thin = line_problems(rgba, CHILD_LINE)
        problems += info["problems"] + thin
        if not REGIONS[0] <= info["regions"] <= REGIONS[1]:
            problems.append("%d regions, want %d to %d" % (info["regions"], REGIONS[0], REGIONS[1]))
        status = "FAIL" if problems else "ok  "
        report("%s %-34s %7d %8.0f %8d %6s"
               % (status, rel, info["regions"], info["narrowest"], info["smallest"],
                  "%d" % width if width < 16 else ">=16"))
        for p in problems:
            report("       " + p)
        failures += bool(problems)
    report("(smallest: the narrowest region's widest inscribed circle and the smallest region's area;"
           " line: the thinnest line across; minimums %d px and %d px; %d to %d regions)"
           % (CHILD_ACROSS, CHILD_LINE, REGIONS[0], REGIONS[1]))
    return failures
