// A box filter: each target pixel averages the source pixels whose centres
// fall in its share of the picture. Colour is weighted by alpha, so a
// transparent pixel's (meaningless) colour does not darken an edge.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/ImageCodecs.h"

namespace tin {

namespace {

// The source columns (or rows) [first, end) that target `index` of `target`
// covers out of `source`: never empty, together every source one once.
void span(int index, int target, int source, int* first, int* end) {
    *first = static_cast<int>(static_cast<long long>(index) * source / target);
    *end = std::max(*first + 1, static_cast<int>(static_cast<long long>(index + 1) * source / target));
}

}  // namespace

RowShrinker::RowShrinker(int width, int height, int maxWidth, int maxHeight)
    : m_width(width), m_height(height), m_toWidth(width), m_toHeight(height) {
    if (maxWidth <= 0 || maxHeight <= 0 || width <= 0 || height <= 0) return;
    if (width <= maxWidth && height <= maxHeight) return;
    const double fit =
        std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    m_toWidth = std::clamp(static_cast<int>(std::lround(width * fit)), 1, maxWidth);
    m_toHeight = std::clamp(static_cast<int>(std::lround(height * fit)), 1, maxHeight);
    m_columns.resize(static_cast<size_t>(m_toWidth) + 1);
    for (int tx = 0; tx < m_toWidth; ++tx) {
        int x0, x1;
        span(tx, m_toWidth, width, &x0, &x1);
        m_columns[tx] = x0;
        m_columns[tx + 1] = x1;
    }
    m_sums.assign(static_cast<size_t>(m_toWidth) * 4, 0);
    m_out.reserve(static_cast<size_t>(m_toWidth) * m_toHeight * 4);
    span(0, m_toHeight, height, &m_rowFirst, &m_rowEnd);
}

void RowShrinker::addRow(const unsigned char* rgba) {
    if (!shrinks() || m_row >= m_height) return;
    for (int tx = 0; tx < m_toWidth; ++tx) {
        uint64_t* sum = &m_sums[static_cast<size_t>(tx) * 4];
        const unsigned char* p = rgba + static_cast<size_t>(m_columns[tx]) * 4;
        for (int x = m_columns[tx]; x < m_columns[tx + 1]; ++x, p += 4) {
            for (int c = 0; c < 3; ++c) sum[c] += static_cast<uint64_t>(p[c]) * p[3];
            sum[3] += p[3];
        }
    }
    if (++m_row < m_rowEnd) return;
    // The target row is complete: each pixel the average of those it covers.
    for (int tx = 0; tx < m_toWidth; ++tx) {
        uint64_t* sum = &m_sums[static_cast<size_t>(tx) * 4];
        const uint64_t count =
            static_cast<uint64_t>(m_rowEnd - m_rowFirst) * (m_columns[tx + 1] - m_columns[tx]);
        const uint64_t alpha = sum[3];
        for (int c = 0; c < 3; ++c)
            m_out.push_back(alpha ? static_cast<unsigned char>((sum[c] + alpha / 2) / alpha) : 0);
        m_out.push_back(static_cast<unsigned char>((alpha + count / 2) / count));
        std::fill(sum, sum + 4, 0);
    }
    if (++m_toRow < m_toHeight) span(m_toRow, m_toHeight, m_height, &m_rowFirst, &m_rowEnd);
}

bool RowShrinker::finish(DecodedPixels* out) {
    if (!shrinks() || m_toRow != m_toHeight) return false;
    out->rgba = std::move(m_out);
    out->width = m_toWidth;
    out->height = m_toHeight;
    return true;
}

void shrinkToFit(DecodedPixels* pixels, int maxWidth, int maxHeight) {
    RowShrinker shrinker(pixels->width, pixels->height, maxWidth, maxHeight);
    if (!shrinker.shrinks()) return;
    const size_t stride = static_cast<size_t>(pixels->width) * 4;
    for (int y = 0; y < pixels->height; ++y) shrinker.addRow(pixels->rgba.data() + stride * y);
    shrinker.finish(pixels);
}

}  // namespace tin
