"""Drawing helpers shared by the picture and UI generators.

Line art is drawn back to front: every closed shape first clears what lies
under it and then strokes its outline, so a shape in front hides the lines
of the shapes behind it and the areas a child sees as separate really are
separated by an unbroken black line.
"""
import math
import os

import cairo

OUTLINE = 4.0  # px; thick enough that the opaque core of the line is 3 px
CHILD_OUTLINE = 11.0  # px; the shipped pictures' lines, plain to a small child's eye and finger


def ensure_dir(path):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)


def write_png(surface, path):
    """cairo's PNG writer is deterministic for a given cairo build; the file is
    written next to its final place and renamed so a failed run never leaves a
    half-written picture behind."""
    ensure_dir(path)
    tmp = path + ".tmp"
    surface.write_to_png(tmp)
    os.replace(tmp, path)


# ---------------------------------------------------------------- paths

def circle(cx, cy, r):
    def p(ctx):
        ctx.new_sub_path()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.close_path()
    return p


def ellipse(cx, cy, rx, ry, angle=0.0):
    def p(ctx):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(angle)
        ctx.scale(rx, ry)
        ctx.new_sub_path()
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.close_path()
        ctx.restore()
    return p


def rrect(x, y, w, h, r):
    def p(ctx):
        rr = min(r, w / 2, h / 2)
        ctx.new_sub_path()
        ctx.arc(x + w - rr, y + rr, rr, -math.pi / 2, 0)
        ctx.arc(x + w - rr, y + h - rr, rr, 0, math.pi / 2)
        ctx.arc(x + rr, y + h - rr, rr, math.pi / 2, math.pi)
        ctx.arc(x + rr, y + rr, rr, math.pi, 3 * math.pi / 2)
        ctx.close_path()
    return p


def poly(points, closed=True):
    def p(ctx):
        ctx.move_to(*points[0])
        for q in points[1:]:
            ctx.line_to(*q)
        if closed:
            ctx.close_path()
    return p


def _catmull(points, closed, tension):
    n = len(points)
    segs = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else points[(i + 1) % n]
        k = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        segs.append((c1, c2, p2))
    return segs


def _through(ctx, points, closed, tension):
    ctx.move_to(*points[0])
    for c1, c2, e in _catmull(points, closed, tension):
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], e[0], e[1])


def blob(points, tension=1.0):
    """A smooth closed curve through the points (Catmull-Rom)."""
    def p(ctx):
        _through(ctx, points, True, tension)
        ctx.close_path()
    return p


def curve(points, tension=1.0):
    """A smooth open curve through the points."""
    return lambda ctx: _through(ctx, points, False, tension)


def arc(cx, cy, r, a0, a1):
    """Open arc, angles in degrees, clockwise on screen (y down)."""
    def p(ctx):
        ctx.new_sub_path()
        ctx.arc(cx, cy, r, math.radians(a0), math.radians(a1))
    return p


def bezier(p0, c1, c2, p1):
    def p(ctx):
        ctx.move_to(*p0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p1[0], p1[1])
    return p


def star(cx, cy, r_out, r_in, n=5, rot=-90.0, round_r=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if round_r <= 0:
        return poly(pts)
    return blob(pts, 0.35)


def path_union(*paths):
    def p(ctx):
        for q in paths:
            q(ctx)
    return p


def cloud_path(cx, cy, w, h, bumps=5):
    """A cumulus outline: a flat-ish bottom and round bumps on top."""
    pts = []
    for i in range(bumps + 1):
        t = i / bumps
        x = cx - w / 2 + w * t
        lift = math.sin(math.pi * t) * 0.55 + 0.45
        pts.append((x, cy - h * 0.5 * lift))
    def p(ctx):
        ctx.move_to(cx - w / 2, cy + h * 0.25)
        r_side = h * 0.3
        ctx.curve_to(cx - w / 2 - r_side, cy + h * 0.25, cx - w / 2 - r_side, cy - h * 0.2,
                     cx - w / 2 + w * 0.04, cy - h * 0.15)
        prev = (cx - w / 2 + w * 0.04, cy - h * 0.15)
        for i in range(bumps):
            x0 = cx - w / 2 + w * (0.04 + 0.92 * i / bumps)
            x1 = cx - w / 2 + w * (0.04 + 0.92 * (i + 1) / bumps)
            t = (i + 0.5) / bumps
            top = cy - h * (0.25 + 0.3 * math.sin(math.pi * t))
            ctx.curve_to(x0, top - h * 0.15, x1, top - h * 0.15, x1, cy - h * 0.15)
        ctx.curve_to(cx + w / 2 + r_side, cy - h * 0.2, cx + w / 2 + r_side, cy + h * 0.25,
                     cx + w / 2, cy + h * 0.25)
        ctx.close_path()
    return p


# ---------------------------------------------------------------- line art

class LineArt:
    """A transparent picture on which shapes are drawn back to front."""

    def __init__(self, width, height, origin=(0, 0), scale=1.0, outline=OUTLINE):
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_antialias(cairo.ANTIALIAS_GRAY)
        self.ctx.translate(*origin)
        self.ctx.scale(scale, scale)
        self.width = outline / scale
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)

    def _stroke(self, width=None):
        c = self.ctx
        c.set_source_rgba(0, 0, 0, 1)
        c.set_line_width(width or self.width)
        c.stroke()

    def shape(self, *paths, width=None):
        """Closed shape(s) in front of everything drawn so far."""
        c = self.ctx
        for p in paths:
            c.new_path()
            p(c)
            c.set_operator(cairo.OPERATOR_CLEAR)
            c.fill_preserve()
            c.set_operator(cairo.OPERATOR_OVER)
            self._stroke(width)

    def outline(self, *paths, width=None):
        """Lines only (details inside a shape, or closed lines that must not
        hide what lies beneath)."""
        c = self.ctx
        for p in paths:
            c.new_path()
            p(c)
            self._stroke(width)

    def solid(self, *paths, rgb=(0, 0, 0)):
        """Filled parts (pupils, nostrils): no colourable area of their own."""
        c = self.ctx
        for p in paths:
            c.new_path()
            p(c)
            c.set_source_rgba(rgb[0], rgb[1], rgb[2], 1)
            c.fill_preserve()
            c.set_source_rgba(0, 0, 0, 1)
            c.set_line_width(self.width * 0.5)
            if rgb == (0, 0, 0):
                c.stroke()
            else:
                c.new_path()

    def eye(self, cx, cy, r, look=(0.0, 0.0)):
        """A friendly eye: a black pupil with a white glint (never coloured)."""
        self.solid(circle(cx, cy, r))
        gx = cx - r * 0.35 + look[0] * r * 0.2
        gy = cy - r * 0.35 + look[1] * r * 0.2
        self.solid(circle(gx, gy, r * 0.32), rgb=(1, 1, 1))

    def save(self, path):
        self.surface.flush()
        write_png(self.surface, path)


def _sample_curve(points, tension=1.0, per_seg=24, closed=False):
    if len(points) == 2 and not closed:
        (x0, y0), (x1, y1) = points
        return [(x0 + (x1 - x0) * t / per_seg, y0 + (y1 - y0) * t / per_seg) for t in range(per_seg + 1)]
    out = [points[0]]
    prev = points[0]
    for c1, c2, e in _catmull(points, closed, tension):
        for i in range(1, per_seg + 1):
            t = i / per_seg
            mt = 1 - t
            x = mt ** 3 * prev[0] + 3 * mt * mt * t * c1[0] + 3 * mt * t * t * c2[0] + t ** 3 * e[0]
            y = mt ** 3 * prev[1] + 3 * mt * mt * t * c1[1] + 3 * mt * t * t * c2[1] + t ** 3 * e[1]
            out.append((x, y))
        prev = e
    return out


def tube(points, width, width_end=None, tension=1.0):
    """A closed outline around a smooth centre line, round at both ends
    (tails, legs, stems, arms)."""
    pts = _sample_curve(points, tension)
    n = len(pts)
    w0 = width / 2.0
    w1 = (width_end if width_end is not None else width) / 2.0
    left, right = [], []
    for i, (x, y) in enumerate(pts):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = w0 + (w1 - w0) * i / (n - 1)
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))

    def cap(centre, d, w, start):
        cx, cy = centre
        nx, ny = -d[1], d[0]
        res = []
        for k in range(1, 16):
            t = math.pi * k / 16
            if start:
                vx = -nx * math.cos(t) - d[0] * math.sin(t)
                vy = -ny * math.cos(t) - d[1] * math.sin(t)
            else:
                vx = nx * math.cos(t) + d[0] * math.sin(t)
                vy = ny * math.cos(t) + d[1] * math.sin(t)
            res.append((cx + vx * w, cy + vy * w))
        return res

    def unit(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        return (dx / ln, dy / ln)

    d_end = unit(pts[-2], pts[-1])
    d_start = unit(pts[0], pts[1])
    outline = left + cap(pts[-1], d_end, w1, False) + right[::-1] + cap(pts[0], d_start, w0, True)
    return poly(outline)


def bumpy(cx, cy, r, bumps, depth, phase=0.0):
    """A round shape with soft bumps (tree crowns, bushes, clouds)."""
    pts = []
    n = bumps * 2
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        rr = r if i % 2 == 0 else r - depth
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return blob(pts, 1.0)


def _art_methods():
    def inside(self, clip, *lines, width=None):
        """Lines that end on a shape's outline: clipped to the shape so they
        divide it into closed parts without poking out."""
        c = self.ctx
        c.save()
        c.new_path()
        clip(c)
        c.clip()
        for p in lines:
            c.new_path()
            p(c)
            self._stroke(width)
        c.restore()

    def shape_evenodd(self, *paths, width=None):
        """One closed area with holes (rings, crescents)."""
        c = self.ctx
        c.save()
        c.new_path()
        for p in paths:
            p(c)
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        c.set_operator(cairo.OPERATOR_CLEAR)
        c.fill_preserve()
        c.set_operator(cairo.OPERATOR_OVER)
        self._stroke(width)
        c.restore()

    def clipped_shape(self, clip, *paths, width=None):
        """Shapes drawn in front only within the clip area."""
        c = self.ctx
        c.save()
        c.new_path()
        clip(c)
        c.clip()
        self.shape(*paths, width=width)
        c.restore()

    def smile(self, cx, cy, w, h=None):
        h = h if h is not None else w * 0.45
        self.outline(bezier((cx - w / 2, cy), (cx - w / 4, cy + h), (cx + w / 4, cy + h), (cx + w / 2, cy)))

    LineArt.inside = inside
    LineArt.shape_evenodd = shape_evenodd
    LineArt.clipped_shape = clipped_shape
    LineArt.smile = smile


_art_methods()


def crescent(c1, r1, c2, r2):
    """The part of circle 1 that circle 2 does not cover (the circles cross)."""
    (x1, y1), (x2, y2) = c1, c2
    dx, dy = x2 - x1, y2 - y1
    d = math.hypot(dx, dy)
    th = math.atan2(dy, dx)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    phi = math.acos(max(-1.0, min(1.0, a / r1)))
    p_plus = (x1 + r1 * math.cos(th + phi), y1 + r1 * math.sin(th + phi))
    p_minus = (x1 + r1 * math.cos(th - phi), y1 + r1 * math.sin(th - phi))
    s0 = math.atan2(p_minus[1] - y2, p_minus[0] - x2)
    s1 = math.atan2(p_plus[1] - y2, p_plus[0] - x2)

    def p(ctx):
        ctx.new_sub_path()
        ctx.arc(x1, y1, r1, th + phi, th + 2 * math.pi - phi)
        # back along circle 2 on the side that faces circle 1's centre
        ctx.arc_negative(x2, y2, r2, s0, s1)
        ctx.close_path()
    return p
