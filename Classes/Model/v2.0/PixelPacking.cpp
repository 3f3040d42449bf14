#include "PixelPacking.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace {

// A token is a 32-bit word: the count of pixels, with the top bit set for a
// run (one pixel value follows) and clear for literals (count values follow).
const uint32_t kRun = 0x80000000u;
const uint32_t kMaxCount = kRun - 1;
// Shorter repeats are cheaper as literals than as a token of their own.
const size_t kMinRun = 3;
// Runs are already gone, so the fastest level loses little.
const int kDeflateLevel = 1;

// Pixels as they are, or the exclusive or of two rows of them.
struct Plain {
    const unsigned char* a;
    uint64_t pair(size_t i) const {
        uint64_t v;
        std::memcpy(&v, a + i * 4, 8);
        return v;
    }
    uint32_t operator[](size_t i) const {
        uint32_t v;
        std::memcpy(&v, a + i * 4, 4);
        return v;
    }
};
struct Difference {
    const unsigned char* a;
    const unsigned char* b;
    uint64_t pair(size_t i) const {
        uint64_t v, w;
        std::memcpy(&v, a + i * 4, 8);
        std::memcpy(&w, b + i * 4, 8);
        return v ^ w;
    }
    uint32_t operator[](size_t i) const {
        uint32_t v, w;
        std::memcpy(&v, a + i * 4, 4);
        std::memcpy(&w, b + i * 4, 4);
        return v ^ w;
    }
};

// The end of the run of `v` that goes on at i: eight pixels at a time while
// they all match, since flat colour is the common case.
template <typename Pixels>
size_t runEnd(const Pixels& px, size_t i, size_t count, uint32_t v) {
    const uint64_t two = (static_cast<uint64_t>(v) << 32) | v;
    while (i + 8 <= count) {
        if ((px.pair(i) ^ two) | (px.pair(i + 2) ^ two) | (px.pair(i + 4) ^ two) | (px.pair(i + 6) ^ two))
            break;
        i += 8;
    }
    while (i < count && px[i] == v) ++i;
    return i;
}

}  // namespace

void PixelPacker::word(uint32_t w) {
    const size_t at = m_tokens.size();
    m_tokens.resize(at + 4);
    std::memcpy(m_tokens.data() + at, &w, 4);
}

void PixelPacker::literals(const uint32_t* from, size_t count) {
    while (count > 0) {
        const size_t n = count < kMaxCount ? count : kMaxCount;
        word(static_cast<uint32_t>(n));
        const size_t at = m_tokens.size();
        m_tokens.resize(at + n * 4);
        std::memcpy(m_tokens.data() + at, from, n * 4);
        from += n, count -= n;
    }
}

void PixelPacker::run(uint32_t value, size_t count) {
    // The run the last token began goes on (from the row before).
    if (m_runAt != kNoRun) {
        uint32_t token, last;
        std::memcpy(&token, m_tokens.data() + m_runAt, 4);
        std::memcpy(&last, m_tokens.data() + m_runAt + 4, 4);
        const size_t room = kMaxCount - (token & kMaxCount);
        if (last == value && room > 0) {
            const size_t n = count < room ? count : room;
            token += static_cast<uint32_t>(n);
            std::memcpy(m_tokens.data() + m_runAt, &token, 4);
            count -= n;
        }
    }
    while (count > 0) {
        const size_t n = count < kMaxCount ? count : kMaxCount;
        m_runAt = m_tokens.size();
        word(kRun | static_cast<uint32_t>(n));
        word(value);
        count -= n;
    }
}

template <typename Pixels>
void PixelPacker::addFrom(const Pixels& px, size_t count) {
    size_t literalFrom = 0;
    size_t i = 0;
    while (i < count) {
        const uint32_t v = px[i];
        const size_t j = runEnd(px, i + 1, count, v);
        // A run may go on from the pending literals (the end of the row before).
        size_t back = 0;
        if (i == 0)
            while (back < m_pending.size() && m_pending[m_pending.size() - 1 - back] == v) ++back;
        if (j - i + back >= kMinRun) {
            for (size_t k = literalFrom; k < i; ++k) m_pending.push_back(px[k]);
            flushPending(m_pending.size() - back);
            run(v, j - i + back);
            literalFrom = j;
        }
        i = j;
    }
    for (size_t k = literalFrom; k < count; ++k) m_pending.push_back(px[k]);
}

void PixelPacker::flushPending(size_t count) {
    if (count > 0) {
        literals(m_pending.data(), count);
        m_runAt = kNoRun;
    }
    m_pending.clear();
}

void PixelPacker::add(const unsigned char* pixels, size_t count) {
    addFrom(Plain{pixels}, count);
}

void PixelPacker::addZeros(size_t count) {
    if (count < kMinRun) {
        m_pending.insert(m_pending.end(), count, 0u);
        return;
    }
    flushPending(m_pending.size());
    run(0, count);
}

void PixelPacker::addDifference(const unsigned char* a, const unsigned char* b, size_t count) {
    addFrom(Difference{a, b}, count);
}

std::vector<unsigned char> PixelPacker::finish() {
    flushPending(m_pending.size());
    m_runAt = kNoRun;
    std::vector<unsigned char> raw;
    raw.swap(m_tokens);
    // The unpacked token length first, so that inflating needs no guess.
    const uint64_t rawSize = raw.size();
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(sizeof rawSize + size);
    std::memcpy(packed.data(), &rawSize, sizeof rawSize);
    if (compress2(packed.data() + sizeof rawSize, &size, raw.data(), static_cast<uLong>(raw.size()),
                  kDeflateLevel) != Z_OK)
        return std::vector<unsigned char>();
    packed.resize(sizeof rawSize + size);
    packed.shrink_to_fit();
    return packed;
}

std::vector<unsigned char> packPixels(const unsigned char* rows, int width, int height, size_t stride) {
    PixelPacker packer;
    for (int y = 0; y < height && width > 0; ++y)
        packer.add(rows + stride * static_cast<size_t>(y), static_cast<size_t>(width));
    return packer.finish();
}

bool unpackPixels(const std::vector<unsigned char>& packed, unsigned char* out, size_t pixels) {
    uint64_t rawSize = 0;
    if (packed.size() < sizeof rawSize) return false;
    std::memcpy(&rawSize, packed.data(), sizeof rawSize);
    // Every pixel costs at most a token's share: a bound that refuses nonsense.
    if (rawSize % 4 != 0 || rawSize > (pixels + 1) * 8) return false;
    std::vector<unsigned char> raw(static_cast<size_t>(rawSize));
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &size, packed.data() + sizeof rawSize,
                   static_cast<uLong>(packed.size() - sizeof rawSize)) != Z_OK ||
        size != raw.size())
        return false;
    size_t at = 0, done = 0;
    while (at < raw.size()) {
        uint32_t token = 0;
        std::memcpy(&token, raw.data() + at, 4);
        at += 4;
        const size_t count = token & kMaxCount;
        const bool run = (token & kRun) != 0;
        const size_t payload = run ? 4 : count * 4;
        if (count == 0 || count > pixels - done || payload > raw.size() - at) return false;
        unsigned char* to = out + done * 4;
        if (run) {
            for (size_t k = 0; k < count; ++k) std::memcpy(to + k * 4, raw.data() + at, 4);
        } else {
            std::memcpy(to, raw.data() + at, payload);
        }
        at += payload;
        done += count;
    }
    return done == pixels;
}
