#include "Segmentation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The levels of the region colours' channels.
const int kFirstLevel = 10;
const int kLastLevel = 250;

// Which of up to 64 pixels are boundary pixels (bit i for pixel i; bits past
// the count are set, so a run always ends at the chunk's end of the row) and
// which are fully transparent. A pixel is a boundary pixel when each of its
// channels lies strictly within the tolerance of opaque black: red, green
// and blue below the tolerance, 255 - alpha below it too.
class BoundaryClassifier {
public:
    explicit BoundaryClassifier(int tolerance)
        : m_none(tolerance <= 0),
          m_limit(static_cast<unsigned char>(std::min(255, std::max(0, tolerance - 1)))) {}

    void classify(const unsigned char* px, int count, uint64_t* boundary, uint64_t* transparent) const {
        uint64_t b = 0, t = 0;
        int i = 0;
#if defined(__SSE2__)
        if (!m_none) {
            const __m128i flip = _mm_set1_epi32(static_cast<int>(0xFF000000u));
            const __m128i limit = _mm_set1_epi8(static_cast<char>(m_limit));
            const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
            const __m128i zero = _mm_setzero_si128();
            for (; i + 4 <= count; i += 4) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + 4 * i));
                const __m128i over = _mm_subs_epu8(_mm_xor_si128(v, flip), limit);
                const int bm = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(over, zero)));
                const int tm =
                    _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(v, alpha), zero)));
                b |= static_cast<uint64_t>(bm) << i;
                t |= static_cast<uint64_t>(tm) << i;
            }
        }
#endif
        for (; i < count; ++i) {
            const unsigned char* p = px + 4 * i;
            if (isBoundary(p)) b |= uint64_t(1) << i;
            if (p[3] == 0) t |= uint64_t(1) << i;
        }
        if (count < 64) b |= ~uint64_t(0) << count;
        *boundary = b;
        *transparent = t;
    }

private:
    bool isBoundary(const unsigned char* p) const {
        return !m_none && p[0] <= m_limit && p[1] <= m_limit && p[2] <= m_limit && 255 - p[3] <= m_limit;
    }

    bool m_none;
    unsigned char m_limit;
};

inline int lowestBit(uint64_t v) {
    return __builtin_ctzll(v);
}

// A run of non-boundary pixels of one row, a node of the union-find forest.
struct Run {
    int x0, x1;
    int parent;
    int seedX;  // first fully transparent pixel that may seed, or -1
};

class RunLabels {
public:
    RunLabels(LineArtPixels& pixels, std::atomic<float>& progress)
        : m_bytes(const_cast<unsigned char*>(pixels.getBytes())),
          m_width(pixels.getWidth()),
          m_height(pixels.getHeight()),
          m_progress(progress) {}

    void label(const BoundaryClassifier& classifier);
    SegmentationResult paint(const std::vector<tin::Color4B>& palette);

private:
    int find(int i) {
        while (m_runs[i].parent != i) {
            m_runs[i].parent = m_runs[m_runs[i].parent].parent;
            i = m_runs[i].parent;
        }
        return i;
    }
    void unite(int a, int b) {
        a = find(a);
        b = find(b);
        if (a == b) return;
        if (a < b) std::swap(a, b);
        m_runs[a].parent = b;
    }
    void labelRow(const BoundaryClassifier& classifier, int y);
    void linkToRowAbove(int y);
    void report(int rowsDone) {
        // Two passes over every row; the total ends where a seed scan of
        // rows 1 to height - 1 would, at (height - 1) / height.
        const float total = 2.0f * m_height;
        m_progress.store(rowsDone / total * (m_height - 1) / m_height, std::memory_order_relaxed);
    }

    unsigned char* m_bytes;
    int m_width, m_height;
    std::atomic<float>& m_progress;
    std::vector<Run> m_runs;
    std::vector<int> m_rowStart;  // first run of each row, and one past the last
};

void RunLabels::labelRow(const BoundaryClassifier& classifier, int y) {
    const unsigned char* row = m_bytes + static_cast<size_t>(y) * m_width * 4;
    const bool seedRow = y >= 1;
    bool open = false;
    Run run{0, 0, 0, -1};
    for (int base = 0; base < m_width; base += 64) {
        const int count = std::min(64, m_width - base);
        uint64_t boundary, transparent;
        classifier.classify(row + 4 * base, count, &boundary, &transparent);
        // Column 0 and row 0 never seed: they join areas seeded elsewhere.
        uint64_t seeds = seedRow ? transparent & ~boundary : 0;
        if (base == 0) seeds &= ~uint64_t(1);
        int pos = 0;
        while (pos < count) {
            if (!open) {
                const uint64_t inside = ~boundary & (~uint64_t(0) << pos);
                if (!inside) break;
                pos = lowestBit(inside);
                run = Run{base + pos, 0, static_cast<int>(m_runs.size()), -1};
                open = true;
            }
            const uint64_t from = ~uint64_t(0) << pos;
            const uint64_t ends = boundary & from;  // never empty past the row's end
            const int end = ends ? lowestBit(ends) : 64;
            if (run.seedX < 0) {
                const uint64_t span = end == 64 ? from : from & ~(~uint64_t(0) << end);
                if (seeds & span) run.seedX = base + lowestBit(seeds & span);
            }
            if (end == 64) break;  // the run goes on into the next chunk
            run.x1 = base + end - 1;
            m_runs.push_back(run);
            open = false;
            pos = end;
        }
    }
    if (open) {
        run.x1 = m_width - 1;
        m_runs.push_back(run);
    }
}

void RunLabels::linkToRowAbove(int y) {
    int above = m_rowStart[y - 1];
    const int aboveEnd = m_rowStart[y];
    for (int i = m_rowStart[y]; i < static_cast<int>(m_runs.size()); ++i) {
        const Run& run = m_runs[i];
        while (above < aboveEnd && m_runs[above].x1 < run.x0) ++above;
        for (int k = above; k < aboveEnd && m_runs[k].x0 <= run.x1; ++k) unite(i, k);
    }
}

void RunLabels::label(const BoundaryClassifier& classifier) {
    m_runs.clear();
    m_runs.reserve(static_cast<size_t>(m_height) * 8);
    m_rowStart.assign(static_cast<size_t>(m_height) + 1, 0);
    for (int y = 0; y < m_height; ++y) {
        m_rowStart[y] = static_cast<int>(m_runs.size());
        labelRow(classifier, y);
        if (y > 0) linkToRowAbove(y);
        if ((y & 15) == 15) report(y + 1);
    }
    m_rowStart[m_height] = static_cast<int>(m_runs.size());
}

SegmentationResult RunLabels::paint(const std::vector<tin::Color4B>& palette) {
    SegmentationResult result;
    // Colours go to the areas in the order the seed scan meets them.
    std::vector<int> colourOf(m_runs.size(), -1);
    for (int y = m_height - 1; y >= 1; --y)
        for (int i = m_rowStart[y]; i < m_rowStart[y + 1]; ++i) {
            if (m_runs[i].seedX < 0) continue;
            const int root = find(i);
            if (colourOf[root] != -1) continue;
            // Once the palette is used up, further areas stay as they were:
            // reusing a colour would let a stroke cross into another area.
            if (result.regions >= static_cast<int>(palette.size())) {
                colourOf[root] = -2;
                ++result.uncoloured;
                continue;
            }
            colourOf[root] = result.regions++;
        }
    std::vector<uint32_t> packed(palette.size());
    for (size_t i = 0; i < palette.size(); ++i) {
        const unsigned char b[4] = {palette[i].r, palette[i].g, palette[i].b, palette[i].a};
        std::memcpy(&packed[i], b, 4);
    }
    for (int y = 0; y < m_height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(m_bytes) + static_cast<size_t>(y) * m_width;
        for (int i = m_rowStart[y]; i < m_rowStart[y + 1]; ++i) {
            const int colour = colourOf[find(i)];
            if (colour >= 0) std::fill(row + m_runs[i].x0, row + m_runs[i].x1 + 1, packed[colour]);
        }
        if ((y & 15) == 15) report(m_height + y + 1);
    }
    report(2 * m_height);
    return result;
}

}  // namespace

std::vector<tin::Color4B> makeRegionPalette(int step) {
    std::vector<tin::Color4B> palette;
    if (step <= 0) return palette;
    for (int b = kFirstLevel; b <= kLastLevel; b += step)
        for (int g = kFirstLevel; g <= kLastLevel; g += step)
            for (int r = kFirstLevel; r <= kLastLevel; r += step)
                palette.emplace_back(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                     static_cast<unsigned char>(b), 255);
    return palette;
}

bool regionPaletteIndex(const tin::Color4B& c, int step, int* index) {
    if (c.a != 255 || step <= 0) return false;
    const int levels = (kLastLevel - kFirstLevel) / step + 1;
    int idx = 0;
    int weight = 1;
    for (unsigned char v : {c.r, c.g, c.b}) {
        if (v < kFirstLevel || v > kLastLevel || (v - kFirstLevel) % step != 0) return false;
        idx += (v - kFirstLevel) / step * weight;
        weight *= levels;
    }
    *index = idx;
    return true;
}

SegmentationResult segmentRegions(LineArtPixels& pixels, const std::vector<tin::Color4B>& palette,
                                  std::atomic<float>& progress) {
    if (pixels.getWidth() <= 0 || pixels.getHeight() <= 0) return {};
    RunLabels labels(pixels, progress);
    labels.label(BoundaryClassifier(pixels.getBoundaryTolerance()));
    return labels.paint(palette);
}
