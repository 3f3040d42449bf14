#include "InkShapes.h"

#include <algorithm>
#include <limits>

namespace {

// The lower envelope of the parabolas (q - p)^2 + f(p) along one line of
// pixels (the linear-time exact distance transform of a sampled function).
class LineTransform {
public:
    void resize(int n) {
        m_f.resize(n);
        m_d.resize(n);
        m_v.resize(n);
        m_z.resize(static_cast<size_t>(n) + 1);
    }
    double* input() { return m_f.data(); }
    const double* output() const { return m_d.data(); }

    void run(int n) {
        int k = 0;
        m_v[0] = 0;
        m_z[0] = -std::numeric_limits<double>::infinity();
        m_z[1] = std::numeric_limits<double>::infinity();
        for (int q = 1; q < n; ++q) {
            // z[0] is minus infinity: the search stops at the first parabola at the latest.
            double s = meet(q, m_v[k]);
            while (s <= m_z[k]) s = meet(q, m_v[--k]);
            ++k;
            m_v[k] = q;
            m_z[k] = s;
            m_z[k + 1] = std::numeric_limits<double>::infinity();
        }
        k = 0;
        for (int q = 0; q < n; ++q) {
            while (m_z[k + 1] < q) ++k;
            const double dq = q - m_v[k];
            m_d[q] = dq * dq + m_f[m_v[k]];
        }
    }

private:
    // Where the parabolas rooted at q and p cross.
    double meet(int q, int p) const {
        return ((m_f[q] + double(q) * q) - (m_f[p] + double(p) * p)) / (2.0 * (q - p));
    }

    std::vector<double> m_f, m_d, m_z;
    std::vector<int> m_v;
};

constexpr double kNone = 1e15;  // no feature on this line: far beyond any real distance

}  // namespace

std::vector<int32_t> squaredDistanceTo(const Plane& mask, uint8_t feature, bool edgeIsFeature) {
    const int w = mask.width, h = mask.height;
    std::vector<int32_t> out(static_cast<size_t>(w) * h, kFarAway);
    if (w <= 0 || h <= 0) return out;
    std::vector<double> columns(static_cast<size_t>(w) * h);
    LineTransform line;
    line.resize(std::max(w, h));
    for (int x = 0; x < w; ++x) {
        double* f = line.input();
        for (int y = 0; y < h; ++y) f[y] = mask.at(x, y) == feature ? 0.0 : kNone;
        line.run(h);
        for (int y = 0; y < h; ++y) columns[static_cast<size_t>(y) * w + x] = line.output()[y];
    }
    for (int y = 0; y < h; ++y) {
        double* f = line.input();
        std::copy(columns.begin() + static_cast<size_t>(y) * w,
                  columns.begin() + static_cast<size_t>(y + 1) * w, f);
        line.run(w);
        int32_t* row = out.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            double d = line.output()[x];
            if (edgeIsFeature) {
                // The nearest pixel beyond the edge lies straight out.
                const int edge = std::min(std::min(x + 1, w - x), std::min(y + 1, h - y));
                d = std::min(d, double(edge) * edge);
            }
            row[x] = d >= kFarAway ? kFarAway : static_cast<int32_t>(d);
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

Plane thickened(const Plane& ink, int32_t r2) {
    const Plane covered = dilated(eroded(ink, r2), r2);
    Plane thin(ink.width, ink.height, 0);
    for (size_t i = 0; i < thin.values.size(); ++i) thin.values[i] = ink.values[i] && !covered.values[i];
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
