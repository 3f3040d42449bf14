// The width and height a PNG or JPEG declares, read from its header alone:
// what a picture from outside would cost to decode is known before a byte
// of it is inflated.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/platform/Image.h"

namespace tin {

namespace {

uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

unsigned be16(const unsigned char* p) {
    return (unsigned(p[0]) << 8) | unsigned(p[1]);
}

bool isStartOfFrame(unsigned char marker) {
    // SOF0..SOF15 but DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Bytes of an encoded picture read on demand: from memory or from a file.
class Source {
public:
    virtual ~Source() = default;
    // Exactly `size` bytes at `offset`, or false.
    virtual bool read(size_t offset, unsigned char* out, size_t size) = 0;
};

class MemorySource : public Source {
public:
    MemorySource(const void* bytes, size_t size)
        : m_bytes(static_cast<const unsigned char*>(bytes)), m_size(size) {}
    bool read(size_t offset, unsigned char* out, size_t size) override {
        if (offset > m_size || m_size - offset < size) return false;
        std::memcpy(out, m_bytes + offset, size);
        return true;
    }

private:
    const unsigned char* m_bytes;
    size_t m_size;
};

class FileSource : public Source {
public:
    explicit FileSource(std::FILE* file) : m_file(file) {}
    bool read(size_t offset, unsigned char* out, size_t size) override {
        if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0) return false;
        return std::fread(out, 1, size, m_file) == size;
    }

private:
    std::FILE* m_file;
};

bool pngSize(Source& source, int* width, int* height, std::string* error) {
    unsigned char head[24];
    if (!source.read(0, head, sizeof head) || std::memcmp(head + 12, "IHDR", 4) != 0) {
        *error = "the PNG has no header chunk";
        return false;
    }
    const uint32_t w = be32(head + 16);
    const uint32_t h = be32(head + 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
        *error = "the PNG header declares no sane size";
        return false;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// Walks the segments from the start of image to the first start of frame,
// skipping each by its length (a large APP segment is not read).
bool jpegSize(Source& source, int* width, int* height, std::string* error) {
    size_t at = 2;
    for (int segments = 0; segments < 1024; ++segments) {
        unsigned char marker[2];
        if (!source.read(at, marker, 2) || marker[0] != 0xFF) break;
        if (marker[1] == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker[1] == 0x01 || (marker[1] >= 0xD0 && marker[1] <= 0xD7)) continue;  // no length
        if (marker[1] == 0xD9 || marker[1] == 0xDA) break;  // end of image, start of scan: no frame before
        unsigned char length[2];
        if (!source.read(at, length, 2) || be16(length) < 2) break;
        if (isStartOfFrame(marker[1])) {
            unsigned char frame[5];
            if (!source.read(at + 2, frame, 5)) break;
            const unsigned h = be16(frame + 1);
            const unsigned w = be16(frame + 3);
            if (w == 0 || h == 0) {
                *error = "the JPEG frame declares no sane size";
                return false;
            }
            *width = static_cast<int>(w);
            *height = static_cast<int>(h);
            return true;
        }
        at += be16(length);
    }
    *error = "the JPEG has no frame header";
    return false;
}

bool sizeFrom(Source& source, int* width, int* height, std::string* error) {
    unsigned char signature[8];
    const bool eight = source.read(0, signature, 8);
    if (!eight && !source.read(0, signature, 3)) {
        *error = "neither PNG nor JPEG";
        return false;
    }
    switch (Image::formatOfData(signature, eight ? 8 : 3)) {
        case Image::Format::PNG:
            return pngSize(source, width, height, error);
        case Image::Format::JPEG:
            return jpegSize(source, width, height, error);
        case Image::Format::Unknown:
            break;
    }
    *error = "neither PNG nor JPEG";
    return false;
}

}  // namespace

bool Image::readSize(const void* bytes, size_t size, int* width, int* height, std::string* error) {
    MemorySource source(bytes, size);
    std::string ignored;
    return sizeFrom(source, width, height, error ? error : &ignored);
}

bool Image::readFileSize(const std::string& path, int* width, int* height, std::string* error) {
    std::string ignored;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        (error ? *error : ignored) = "cannot open " + path;
        return false;
    }
    FileSource source(file.get());
    return sizeFrom(source, width, height, error ? error : &ignored);
}

bool Image::Limits::admits(int width, int height) const {
    return width >= 1 && height >= 1 && width <= maxWidth && height <= maxHeight;
}

}  // namespace tin
