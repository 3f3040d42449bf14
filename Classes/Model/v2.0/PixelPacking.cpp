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

class TokenWriter {
public:
    void literals(const uint32_t* from, size_t count) {
        while (count > 0) {
            const size_t n = count < kMaxCount ? count : kMaxCount;
            word(static_cast<uint32_t>(n));
            append(from, n);
            from += n, count -= n;
        }
    }
    void run(uint32_t value, size_t count) {
        while (count > 0) {
            const size_t n = count < kMaxCount ? count : kMaxCount;
            word(kRun | static_cast<uint32_t>(n));
            word(value);
            count -= n;
        }
    }
    std::vector<unsigned char>& bytes() { return m_bytes; }

private:
    void word(uint32_t w) { append(&w, 1); }
    void append(const uint32_t* words, size_t n) {
        const size_t at = m_bytes.size();
        m_bytes.resize(at + n * 4);
        std::memcpy(m_bytes.data() + at, words, n * 4);
    }
    std::vector<unsigned char> m_bytes;
};

uint32_t pixelAt(const unsigned char* row, size_t i) {
    uint32_t v;
    std::memcpy(&v, row + i * 4, 4);
    return v;
}

// The end of the run of `v` that starts at i: four pixels at a time while
// they all match, since flat colour is the common case.
size_t runEnd(const unsigned char* row, size_t i, size_t width, uint32_t v) {
    const uint64_t two = (static_cast<uint64_t>(v) << 32) | v;
    while (i + 4 <= width) {
        uint64_t a, b;
        std::memcpy(&a, row + i * 4, 8);
        std::memcpy(&b, row + i * 4 + 8, 8);
        if ((a ^ two) | (b ^ two)) break;
        i += 4;
    }
    while (i < width && pixelAt(row, i) == v) ++i;
    return i;
}

// Tokens of one row, literals left open across rows: the pixels in `carry`
// (the end of the rows before) are not written yet.
void tokensOf(const unsigned char* row, size_t width, TokenWriter& out, std::vector<uint32_t>& carry) {
    size_t literalFrom = 0;
    size_t i = 0;
    while (i < width) {
        const uint32_t v = pixelAt(row, i);
        const size_t j = runEnd(row, i + 1, width, v);
        // A run may go on from the previous row's last literals.
        size_t back = 0;
        if (i == 0)
            while (back < carry.size() && carry[carry.size() - 1 - back] == v) ++back;
        if (j - i + back >= kMinRun) {
            for (size_t k = literalFrom; k < i; ++k) carry.push_back(pixelAt(row, k));
            out.literals(carry.data(), carry.size() - back);
            carry.clear();
            out.run(v, j - i + back);
            literalFrom = j;
        }
        i = j;
    }
    for (size_t k = literalFrom; k < width; ++k) carry.push_back(pixelAt(row, k));
}

}  // namespace

std::vector<unsigned char> packPixels(const unsigned char* rows, int width, int height, size_t stride) {
    TokenWriter tokens;
    std::vector<uint32_t> carry;
    for (int y = 0; y < height && width > 0; ++y)
        tokensOf(rows + stride * static_cast<size_t>(y), static_cast<size_t>(width), tokens, carry);
    tokens.literals(carry.data(), carry.size());
    const std::vector<unsigned char>& raw = tokens.bytes();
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
