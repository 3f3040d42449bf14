"""Sizes in a line-art picture as a finger meets them: how wide each region is
at its widest inscribed circle, and how thin the drawing's lines get when
measured across them."""
import numpy as np

import segment

LINE_ALPHA = 128    # a pixel at least half covered is part of the line a person sees
MAX_RADIUS = 90     # distances beyond this are not told apart (regions wider than 180 px)


def _column_distance(label):
    """Distance along each column to the nearest pixel of another label (or
    the picture's edge)."""
    h = label.shape[0]
    up = np.ones(label.shape, dtype=np.int32)
    down = np.ones(label.shape, dtype=np.int32)
    for y in range(1, h):
        same = label[y] == label[y - 1]
        up[y] = np.where(same, up[y - 1] + 1, 1)
    for y in range(h - 2, -1, -1):
        same = label[y] == label[y + 1]
        down[y] = np.where(same, down[y + 1] + 1, 1)
    return np.minimum(np.minimum(up, down), MAX_RADIUS)


def inscribed_diameter(label):
    """For every label >= 0, the diameter of the widest circle inside it: twice
    the largest Euclidean distance from one of its pixels to the nearest pixel
    of another label (exact up to 2 x MAX_RADIUS)."""
    h, w = label.shape
    n = int(label.max()) + 1 if label.size else 0
    g2 = _column_distance(label).astype(np.int64) ** 2
    best = g2.copy()
    for dx in range(1, MAX_RADIUS + 1):
        d2 = dx * dx
        if d2 >= best.max():
            break
        for sign in (1, -1):
            # the pixel dx away in this row: its column distance if it is of
            # the same label, else it is itself the nearest other pixel
            cand = np.full((h, w), d2, dtype=np.int64)
            if sign == 1:
                same = label[:, dx:] == label[:, :-dx]
                cand[:, :-dx] = np.where(same, d2 + g2[:, dx:], d2)
            else:
                same = label[:, :-dx] == label[:, dx:]
                cand[:, dx:] = np.where(same, d2 + g2[:, :-dx], d2)
            np.minimum(best, cand, out=best)
    out = np.zeros(max(n, 0), dtype=np.float64)
    inside = label >= 0
    np.maximum.at(out, label[inside], np.sqrt(best[inside]))
    return 2 * out


def _disc(d):
    """The pixels a disc d pixels across covers: centred on a pixel when d is
    odd, on a pixel corner (offsets from the pixel right of and below it) when
    d is even, so that it spans exactly d pixels along a row or a column. On a
    slanted line it may fit a pixel less well: the measure errs on the thin
    side."""
    r2 = (d / 2.0) ** 2
    half = d // 2
    if d % 2:
        span = range(-half, half + 1)
        return [(i, j) for i in span for j in span if i * i + j * j <= r2]
    span = range(-half, half)
    return [(i, j) for i in span for j in span if (i + 0.5) ** 2 + (j + 0.5) ** 2 <= r2]


def _shift_all(mask, offsets, pad, combine, start):
    h, w = mask.shape
    padded = np.pad(mask, pad)  # beyond the picture there is no line
    out = np.full((h, w), start, dtype=bool)
    for i, j in offsets:
        combine(out, padded[pad + j:pad + j + h, pad + i:pad + i + w], out=out)
    return out


def thin_parts(line, d):
    """Line pixels that no disc d pixels across, lying wholly on the line,
    covers: where the line is thinner than d. Tiny groups along a jagged
    edge are left out; what is returned is each thin part's size and centre."""
    disc = _disc(d)
    pad = d
    held = _shift_all(line, disc, pad, np.logical_and, True)
    covered = _shift_all(held, [(-i, -j) for i, j in disc], pad, np.logical_or, False)
    thin = line & ~covered
    if thin.sum() < 2 * d:
        return []
    lab, count = segment.components(thin)
    sizes = np.bincount(lab[lab >= 0].ravel(), minlength=count)
    parts = []
    for k in np.nonzero(sizes >= 2 * d)[0].tolist():
        ys, xs = np.nonzero(lab == k)
        parts.append((int(sizes[k]), int(xs.mean()), int(ys.mean())))
    return parts


def line_mask(rgba):
    return rgba[..., 3] >= LINE_ALPHA


def thinnest_line(rgba, upto=16):
    """The width in pixels of the thinnest line of the drawing, measured across
    it (the widest disc that fits everywhere along the lines, capped at upto),
    and where a line is thinner than one pixel more than that."""
    line = line_mask(rgba)
    ys, xs = np.nonzero(line)
    if xs.size == 0:
        return 0, []
    m = upto + 2
    y0, y1 = max(ys.min() - m, 0), min(ys.max() + m + 1, line.shape[0])
    x0, x1 = max(xs.min() - m, 0), min(xs.max() + m + 1, line.shape[1])
    crop = line[y0:y1, x0:x1]
    width = 0
    for d in range(1, upto + 1):
        parts = thin_parts(crop, d)
        if parts:
            return width, [(a, x + x0, y + y0) for a, x, y in parts]
        width = d
    return width, []
