/*
 * Finds the orientation number in a JPEG's header and rearranges a plane by it. photoOrientation
 * walks the marker segments to the first Exif block, whose TIFF directory is searched through a
 * bounds-checked reader. A failure on the way ends as 1, for which turnedUpright returns the plane
 * unchanged, so the number can be passed straight on.
 */
#include "PhotoOrientation.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint16_t kOrientationTag = 0x0112;

// Numbers of a TIFF block in its own byte order, read only within it.
class TiffReader {
public:
    TiffReader(const unsigned char* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    // Has to run before the other reads, since it sets the byte order they use. After "II" the
    // bytes 2A 00 read as 42, after "MM" the bytes 00 2A do.
    bool readOrder() {
        if (m_size < 8) return false;
        if (std::memcmp(m_bytes, "II", 2) == 0)
            m_little = true;
        else if (std::memcmp(m_bytes, "MM", 2) == 0)
            m_little = false;
        else
            return false;
        uint32_t magic = 0;
        return u16(2, &magic) && magic == 42;
    }
    bool u16(size_t at, uint32_t* out) const {
        // Testing at first keeps the unsigned m_size - at from wrapping round to a huge number.
        if (at > m_size || m_size - at < 2) return false;
        const unsigned char* p = m_bytes + at;
        *out = m_little ? p[0] | p[1] << 8 : p[0] << 8 | p[1];
        return true;
    }
    bool u32(size_t at, uint32_t* out) const {
        uint32_t a = 0, b = 0;
        if (!u16(at, &a) || !u16(at + 2, &b)) return false;
        *out = m_little ? a | b << 16 : a << 16 | b;
        return true;
    }

private:
    const unsigned char* m_bytes;
    size_t m_size;
    bool m_little = true;
};

// The orientation entry of the first image file directory of an Exif block.
int orientationOfTiff(const unsigned char* bytes, size_t size) {
    TiffReader tiff(bytes, size);
    uint32_t directory = 0, entries = 0;
    if (!tiff.readOrder() || !tiff.u32(4, &directory) || !tiff.u16(directory, &entries)) return 1;
    for (uint32_t i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the two-byte count: with the directory at 8, entry 1 starts
        // at 8 + 2 + 12 = 22.
        const size_t entry = directory + 2 + size_t(12) * i;
        uint32_t tag = 0, value = 0;
        if (!tiff.u16(entry, &tag)) return 1;
        if (tag != kOrientationTag) continue;
        // The value follows the tag, type and count; a short fills the first two bytes of its
        // field in either byte order.
        if (!tiff.u16(entry + 8, &value) || value < 1 || value > 8) return 1;
        return static_cast<int>(value);
    }
    return 1;
}

}  // namespace

int photoOrientation(const unsigned char* bytes, size_t size) {
    if (!bytes || size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return 1;
    // The segments before the frame's data, each a marker and its length.
    size_t at = 2;
    while (at + 4 <= size && bytes[at] == 0xFF) {
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xDA || marker == 0xD9) break;  // the image data or its end: no Exif before it
        const size_t length = static_cast<size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        // The length counts its own two bytes but not the marker's, so less than 2 is malformed.
        if (length < 2 || size - at - 2 < length) break;
        // The least length covers the length field (2), the Exif identifier (6) and a TIFF header
        // (8).
        if (marker == 0xE1 && length >= 2 + 6 + 8 && std::memcmp(bytes + at + 4, "Exif\0\0", 6) == 0)
            return orientationOfTiff(bytes + at + 10, length - 8);
        at += 2 + length;
    }
    return 1;
}

Plane turnedUpright(const Plane& plane, int orientation) {
    if (orientation <= 1 || orientation > 8) return plane;
    const int w = plane.width, h = plane.height;
    const bool sideways = orientation >= 5;
    Plane out(sideways ? h : w, sideways ? w : h, 0);
    // Each output pixel looks up its source, so none is left unset. Orientation 6 turns a 4 x 3
    // plane into 3 x 4, and output (0, 0) comes from source (0, 2), the bottom left corner.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2:
                    sx = w - 1 - x;
                    break;
                case 3:
                    sx = w - 1 - x, sy = h - 1 - y;
                    break;
                case 4:
                    sy = h - 1 - y;
                    break;
                case 5:
                    sx = y, sy = x;
                    break;
                case 6:
                    sx = y, sy = h - 1 - x;
                    break;
                case 7:
                    sx = w - 1 - y, sy = h - 1 - x;
                    break;
                case 8:
                    sx = w - 1 - y, sy = x;
                    break;
            }
            out.at(x, y) = plane.at(sx, sy);
        }
    return out;
}
