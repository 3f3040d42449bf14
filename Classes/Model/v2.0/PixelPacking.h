#pragma once
// Packs RGBA pixels for keeping: runs of one pixel value are stored once
// with their length, the rest as they are, and the whole is deflated. A
// painted picture, and the difference two states of it make, is mostly flat
// colour, so a rectangle the size of the canvas packs in about the time of
// one copy of it (deflate alone takes ten times as long on such a rectangle,
// since it looks for matches byte by byte).
#include <cstddef>
#include <cstdint>
#include <vector>

class PixelPacker {
public:
    // The next `count` pixels (a row, or any stretch of them).
    void add(const unsigned char* pixels, size_t count);
    // The next `count` pixels are the exclusive or of a's and b's.
    void addDifference(const unsigned char* a, const unsigned char* b, size_t count);
    // The next `count` pixels are zeros (no difference).
    void addZeros(size_t count);
    // Everything added, packed; empty when deflate fails. The packer starts
    // again empty.
    std::vector<unsigned char> finish();

private:
    static constexpr size_t kNoRun = static_cast<size_t>(-1);
    template <typename Pixels>
    void addFrom(const Pixels& pixels, size_t count);
    // Writes the first `count` pending literals and forgets the rest (a run
    // has taken them).
    void flushPending(size_t count);
    void literals(const uint32_t* from, size_t count);
    void run(uint32_t value, size_t count);
    void word(uint32_t w);

    std::vector<unsigned char> m_tokens;
    std::vector<uint32_t> m_pending;  // literals not written yet: a run may take the last ones
    size_t m_runAt = kNoRun;          // where the last token is a run, which may go on
};

// The pixels of `height` rows of `width` pixels, each row `stride` bytes
// after the previous one. Empty when deflate fails.
std::vector<unsigned char> packPixels(const unsigned char* rows, int width, int height, size_t stride);
// Unpacks exactly `pixels` pixels into `out`; false (out partly written)
// when the packed bytes are not such pixels.
bool unpackPixels(const std::vector<unsigned char>& packed, unsigned char* out, size_t pixels);
