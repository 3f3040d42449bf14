#include "InkShapes.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kNone = 1e15;  // no feature on this line: far beyond any real distance

// The lower envelope of the parabolas (q - p)^2 + f(p) along one row of
// pixels: the squared distance to the nearest feature anywhere, given f, the
// squared distance along each pixel's column (the linear-time exact
// transform of a sampled function).
class RowTransform {
public:
    explicit RowTransform(int n) : m_f(n), m_d(n), m_z(static_cast<size_t>(n) + 1), m_v(n) {}
    double* input() { return m_f.data(); }
    const double* output() const { return m_d.data(); }

    void run(int n) {
        const double* f = m_f.data();
        double* z = m_z.data();
        int* v = m_v.data();
        const double infinity = std::numeric_limits<double>::infinity();
        int k = 0;
        v[0] = 0;
        z[0] = -infinity;
        z[1] = infinity;
        for (int q = 1; q < n; ++q) {
            // z[0] is minus infinity: the search stops at the first parabola at the latest.
            const double fq = f[q] + double(q) * q;
            double s;
            for (;;) {
                const int p = v[k];
                s = (fq - (f[p] + double(p) * p)) / (2.0 * (q - p));
                if (s > z[k]) break;
                --k;
            }
            ++k;
            v[k] = q;
            z[k] = s;
            z[k + 1] = infinity;
        }
        double* d = m_d.data();
        k = 0;
        for (int q = 0; q < n; ++q) {
            while (z[k + 1] < q) ++k;
            const double dq = q - v[k];
            d[q] = dq * dq + f[v[k]];
        }
    }

private:
    std::vector<double> m_f, m_d, m_z;
    std::vector<int> m_v;
};

}  // namespace

std::vector<int32_t> squaredDistanceTo(const Plane& mask, uint8_t feature, bool edgeIsFeature) {
    const int w = mask.width, h = mask.height;
    std::vector<int32_t> out(static_cast<size_t>(w) * h, kFarAway);
    if (w <= 0 || h <= 0) return out;
    // Along the columns a binary mask needs no envelope: the nearest feature
    // above and below, found in one pass down and one up.
    std::vector<double> columns(static_cast<size_t>(w) * h);
    std::vector<int> above(w, -1);
    const uint8_t* m = mask.values.data();
    double* g = columns.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            if (m[i] == feature) above[x] = y;
            g[i] = above[x] < 0 ? kNone : double(y - above[x]) * (y - above[x]);
        }
    std::vector<int> below(w, -1);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            if (m[i] == feature) below[x] = y;
            if (below[x] >= 0) g[i] = std::min(g[i], double(below[x] - y) * (below[x] - y));
        }
    RowTransform row(w);
    for (int y = 0; y < h; ++y) {
        std::copy(g + static_cast<size_t>(y) * w, g + static_cast<size_t>(y + 1) * w, row.input());
        row.run(w);
        const double* d = row.output();
        int32_t* to = out.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            double v = d[x];
            if (edgeIsFeature) {
                // The nearest pixel beyond the edge lies straight out.
                const int edge = std::min(std::min(x + 1, w - x), std::min(y + 1, h - y));
                v = std::min(v, double(edge) * edge);
            }
            to[x] = v >= kFarAway ? kFarAway : static_cast<int32_t>(v);
        }
    }
    return out;
}

Plane dilated(const Plane& ink, int32_t r2) {
    const std::vector<int32_t> d = squaredDistanceTo(ink, 1, false);
    Plane out(ink.width, ink.height, 0);
    for (size_t i = 0; i < d.size(); ++i) out.values[i] = d[i] <= r2 ? 1 : 0;
    return out;
}

Plane eroded(const Plane& ink, int32_t r2) {
    const std::vector<int32_t> d = squaredDistanceTo(ink, 0, true);
    Plane out(ink.width, ink.height, 0);
    for (size_t i = 0; i < d.size(); ++i) out.values[i] = d[i] > r2 ? 1 : 0;
    return out;
}

Plane thickened(const Plane& ink, int32_t r2, int bump) {
    const Plane covered = dilated(eroded(ink, r2), r2);
    Plane thin(ink.width, ink.height, 0);
    for (size_t i = 0; i < thin.values.size(); ++i) thin.values[i] = ink.values[i] && !covered.values[i];
    // A few pixels on the side of a wide line are a bump of its edge, not a
    // line: grown, each would become a knob.
    removeInkPieces(thin, [bump](const InkPiece& piece) { return piece.pixels < bump; });
    Plane out = dilated(thin, r2);
    for (size_t i = 0; i < out.values.size(); ++i) out.values[i] |= ink.values[i];
    return out;
}

Plane closed(const Plane& ink, int radius) {
    const int32_t r2 = radius * radius;
    return eroded(dilated(ink, r2), r2);
}

std::vector<InkPiece> inkPieces(const Plane& ink, std::vector<int32_t>* labels) {
    const int w = ink.width, h = ink.height;
    std::vector<int32_t> own;
    std::vector<int32_t>& label = labels ? *labels : own;
    label.assign(static_cast<size_t>(w) * h, -1);
    std::vector<InkPiece> pieces;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!ink.values[start] || label[start] >= 0) continue;
        const int id = static_cast<int>(pieces.size());
        InkPiece piece;
        piece.box = {start % w, start / w, start % w + 1, start / w + 1};
        label[start] = id;
        stack.push_back(start);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % w, y = i / w;
            ++piece.pixels;
            piece.box.x0 = std::min(piece.box.x0, x);
            piece.box.x1 = std::max(piece.box.x1, x + 1);
            piece.box.y0 = std::min(piece.box.y0, y);
            piece.box.y1 = std::max(piece.box.y1, y + 1);
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    const int j = ny * w + nx;
                    if (ink.values[j] && label[j] < 0) {
                        label[j] = id;
                        stack.push_back(j);
                    }
                }
        }
        pieces.push_back(piece);
    }
    return pieces;
}

int removeInkPieces(Plane& ink, const std::function<bool(const InkPiece&)>& drop) {
    std::vector<int32_t> labels;
    const std::vector<InkPiece> pieces = inkPieces(ink, &labels);
    std::vector<char> gone(pieces.size());
    int count = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
        if ((gone[i] = drop(pieces[i]))) ++count;
    if (count == 0) return 0;
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] >= 0 && gone[labels[i]]) ink.values[i] = 0;
    return count;
}
