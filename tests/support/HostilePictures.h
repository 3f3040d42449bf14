#pragma once
// Pictures a hostile server (or a damaged card) could hand the game, made at
// test time: headers that declare far more pixels than their few bytes hold,
// and image data that inflates to far more than its header declares.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/Image.h"

namespace tin::test {

inline void putBe32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

inline void pngChunk(std::vector<unsigned char>& out, const char* type,
                     const std::vector<unsigned char>& data) {
    putBe32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// An 8-bit RGBA PNG declaring width x height whose image data is a zlib
// stream of `inflated` zero bytes (rows of filter 0, all transparent).
inline std::vector<unsigned char> pngDeclaring(uint32_t width, uint32_t height, size_t inflated) {
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    putBe32(header, width);
    putBe32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    pngChunk(out, "IHDR", header);
    z_stream z;
    std::memset(&z, 0, sizeof z);
    deflateInit(&z, 9);
    std::vector<unsigned char> zeros(1 << 16, 0);
    std::vector<unsigned char> packed;
    unsigned char buffer[1 << 14];
    size_t left = inflated;
    int flush = Z_NO_FLUSH;
    do {
        const size_t take = left < zeros.size() ? left : zeros.size();
        left -= take;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(take);
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            packed.insert(packed.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    pngChunk(out, "IDAT", packed);
    pngChunk(out, "IEND", {});
    return out;
}

// A baseline JPEG of a few hundred bytes whose frame declares width x
// height: a real 16 x 16 picture with its size rewritten and its scan cut
// short after a few bytes.
inline std::vector<unsigned char> jpegDeclaring(unsigned width, unsigned height) {
    std::vector<unsigned char> rgba(16 * 16 * 4, 200);
    Image small;
    small.initWithRawData(rgba.data(), 16, 16);
    std::vector<unsigned char> jpeg;
    small.encode(Image::Format::JPEG, Image::SaveOptions{}, &jpeg);
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = static_cast<unsigned char>(height >> 8);
            jpeg[i + 6] = static_cast<unsigned char>(height);
            jpeg[i + 7] = static_cast<unsigned char>(width >> 8);
            jpeg[i + 8] = static_cast<unsigned char>(width);
        }
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
            const size_t scan = i + 2 + ((size_t(jpeg[i + 2]) << 8) | jpeg[i + 3]);
            jpeg.resize(scan + 12 < jpeg.size() - 2 ? scan + 12 : jpeg.size() - 2);  // no end marker
            break;
        }
    }
    return jpeg;
}

}  // namespace tin::test
