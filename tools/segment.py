"""The game's segmentation of a line-art picture, reproduced in numpy.

The colouring scene cuts a picture into regions with a scan-line seed fill
(tolerance 10 against opaque black): a pixel is a boundary when its red,
green and blue are each below 10 and its alpha above 245; every pixel whose
alpha is exactly 0, scanned from the bottom row up and left to right (row 0
and column 0 are never seeds), starts a new region, and the fill runs along
rows and pushes one seed per run of valid pixels above and below. The span
search has one quirk that this port keeps: a valid pixel at the right end of
a span whose left neighbour is not valid pushes no seed from that span.

label_regions() returns the region label of every pixel (-1 where the fill
never reached) exactly as the game would colour its region map.
"""
import numpy as np

TOLERANCE = 10


def boundary_mask(rgba, tolerance=TOLERANCE):
    r, g, b, a = (rgba[..., i].astype(np.int16) for i in range(4))
    return (r < tolerance) & (g < tolerance) & (b < tolerance) & (255 - a < tolerance)


def _row_runs(nonb_row):
    """start and end (inclusive) of the run of non-boundary pixels holding x."""
    w = nonb_row.shape[0]
    start = np.full(w, -1, dtype=np.int32)
    end = np.full(w, -1, dtype=np.int32)
    x = 0
    row = nonb_row.tolist()
    while x < w:
        if not row[x]:
            x += 1
            continue
        s = x
        while x < w and row[x]:
            x += 1
        start[s:x] = s
        end[s:x] = x - 1
    return start, end


def label_regions(rgba, tolerance=TOLERANCE):
    h, w = rgba.shape[:2]
    nonb = ~boundary_mask(rgba, tolerance)
    alpha0 = rgba[..., 3] == 0
    label = np.full((h, w), -1, dtype=np.int32)
    runs = [_row_runs(nonb[y]) for y in range(h)]

    def seeds_in(y, x_left, x_right, k, stack):
        if y < 0 or y >= h:
            return
        valid = nonb[y, x_left:x_right + 1] & (label[y, x_left:x_right + 1] != k)
        if not valid.any():
            return
        v = np.concatenate(([False], valid, [False])).astype(np.int8)
        d = np.diff(v)
        starts = np.nonzero(d == 1)[0]
        ends = np.nonzero(d == -1)[0] - 1
        last = x_right - x_left
        for s, e in zip(starts.tolist(), ends.tolist()):
            if s < last:
                stack.append((x_left + min(e, last), y))

    def fill(x, y, k):
        stack = [(x, y)]
        while stack:
            sx, sy = stack.pop()
            start, end = runs[sy]
            a, b = int(start[sx]), int(end[sx])
            label[sy, a:b + 1] = k
            alpha0[sy, a:b + 1] = False
            seeds_in(sy - 1, a, b, k, stack)
            seeds_in(sy + 1, a, b, k, stack)

    k = 0
    for r in range(1, h):
        y = h - r
        x = 1
        while x < w:
            row = alpha0[y, x:]
            hits = np.nonzero(row)[0]
            if hits.size == 0:
                break
            x = x + int(hits[0])
            fill(x, y, k)
            k += 1
            x += 1
    return label, k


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
