"""The game's segmentation of a line-art picture, and measures of regions.

label_regions() runs the colouring scene's own segmentation (the engine's
code, built as the program tintaro-segment: tools/segment-picture) and
returns the region of every pixel, -1 where no fill reached, exactly as the
game colours its region map. The program is found through TINTARO_SEGMENT_TOOL,
else in a build folder of this source tree (build/, then any build*/).
"""
import glob
import os
import struct
import subprocess

import numpy as np

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def segment_tool():
    named = os.environ.get("TINTARO_SEGMENT_TOOL")
    if named:
        if not os.access(named, os.X_OK):
            raise RuntimeError("TINTARO_SEGMENT_TOOL=%s is not a program" % named)
        return named
    candidates = [os.path.join(ROOT, "build", "tintaro-segment")]
    candidates += sorted(glob.glob(os.path.join(ROOT, "build*", "tintaro-segment")))
    for c in candidates:
        if os.access(c, os.X_OK):
            return c
    raise RuntimeError("the game's segmentation tool is not built: run "
                       "'cmake -S . -B build && cmake --build build --target tintaro-segment' "
                       "or set TINTARO_SEGMENT_TOOL")


def label_regions(rgba):
    h, w = rgba.shape[:2]
    pixels = np.ascontiguousarray(rgba, dtype=np.uint8)
    run = subprocess.run([segment_tool()], input=struct.pack("<II", w, h) + pixels.tobytes(),
                         capture_output=True, check=False)
    if run.returncode != 0 or len(run.stdout) != 4 * w * h:
        raise RuntimeError("tintaro-segment failed (%d): %s" % (run.returncode, run.stderr.decode(errors="replace")))
    label = np.frombuffer(run.stdout, dtype="<i4").reshape(h, w).astype(np.int32)
    return label, int(label.max()) + 1 if label.size else 0


def components(mask):
    """4-connected components of a boolean mask (label -1 outside it)."""
    h, w = mask.shape
    label = np.full((h, w), -1, dtype=np.int32)
    runs = []
    parent = []

    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    prev = []
    for y in range(h):
        row = np.concatenate(([False], mask[y], [False])).astype(np.int8)
        d = np.diff(row)
        starts = np.nonzero(d == 1)[0].tolist()
        ends = (np.nonzero(d == -1)[0] - 1).tolist()
        cur = []
        j = 0
        for s, e in zip(starts, ends):
            idx = len(parent)
            parent.append(idx)
            runs.append((y, s, e))
            while j < len(prev) and prev[j][2] < s:
                j += 1
            jj = j
            while jj < len(prev) and prev[jj][1] <= e:
                a, b = find(prev[jj][0]), find(idx)
                if a != b:
                    parent[max(a, b)] = min(a, b)
                jj += 1
            cur.append((idx, s, e))
        prev = cur
    roots = {}
    for idx, (y, s, e) in enumerate(runs):
        r = find(idx)
        lab = roots.setdefault(r, len(roots))
        label[y, s:e + 1] = lab
    return label, len(roots)


def inscribed_depth(label, max_depth):
    """For every label, how many 4-neighbour erosions it survives (capped)."""
    n = int(label.max()) + 1 if label.size else 0
    depth = np.zeros(max(n, 0), dtype=np.int32)
    alive = label >= 0
    for d in range(1, max_depth + 1):
        inner = alive.copy()
        inner[1:, :] &= alive[:-1, :] & (label[1:, :] == label[:-1, :])
        inner[:-1, :] &= alive[1:, :] & (label[:-1, :] == label[1:, :])
        inner[:, 1:] &= alive[:, :-1] & (label[:, 1:] == label[:, :-1])
        inner[:, :-1] &= alive[:, 1:] & (label[:, :-1] == label[:, 1:])
        inner[0, :] = False
        inner[-1, :] = False
        inner[:, 0] = False
        inner[:, -1] = False
        present = np.unique(label[inner])
        present = present[present >= 0]
        depth[present] = d
        alive = inner
        if present.size == 0:
            break
    return depth
