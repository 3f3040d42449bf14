#pragma once
// A decoded picture: 8-bit RGBA, row 0 at the top, 4 bytes per pixel,
// straight (not premultiplied) alpha. PNG and JPEG files decode into it
// whatever their colour type (grey, palette, 16-bit, RGB are expanded);
// it saves as PNG (with or without alpha) or JPEG.
//
// A file that is corrupt, truncated or too large to be a picture leaves
// the image empty: init* returns false after logging why.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace tin {

class Image : public Ref {
public:
    enum class Format { Unknown, PNG, JPEG };

    struct SaveOptions {
        bool withAlpha = true;  // PNG only; JPEG never has alpha
        int jpegQuality = 90;   // 1..100
        // zlib level 0..9. Low levels are several times faster and, on the
        // flat colours of a coloured page, barely larger.
        int pngCompressionLevel = 2;
    };

    // Largest accepted width or height: anything beyond is treated as a
    // corrupt file rather than an allocation of gigabytes.
    static constexpr int kMaxDimension = 16384;

    // What a caller takes from outside input: the size a header declares is
    // checked against these before anything is decoded (or, for a file,
    // read beyond its header).
    struct Limits {
        int maxWidth = kMaxDimension;
        int maxHeight = kMaxDimension;
        size_t maxBytes = size_t(256) << 20;  // of the encoded file
        bool admits(int width, int height) const;
    };

    static Image* create() { return createAndInit<Image>(); }
    bool init() { return true; }

    // An absolute path, or a name found through the resource search paths.
    bool initWithFile(const std::string& path);
    // The same, refusing (logged) a file larger than limits.maxBytes or a
    // picture whose header declares more than the limits, before decoding.
    bool initWithFile(const std::string& path, const Limits& limits);
    // The picture of the file reduced to fit within maxWidth x maxHeight,
    // proportions kept (a JPEG is decoded at a fraction of its size first,
    // so the full picture is never in memory); a picture that fits already
    // comes as it is.
    bool initWithFileFitting(const std::string& path, int maxWidth, int maxHeight);
    // An encoded PNG or JPEG in memory (the format is told by its signature).
    bool initWithData(const void* bytes, size_t size);
    bool initWithData(const void* bytes, size_t size, const Limits& limits);
    // Copies width * height * 4 bytes of RGBA, row 0 at the top.
    bool initWithRawData(const unsigned char* rgba, int width, int height);
    // Takes width * height * 4 bytes of RGBA over without a copy.
    bool initWithPixels(std::vector<unsigned char>&& rgba, int width, int height);

    bool isEmpty() const { return m_data.empty(); }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    unsigned char* getData() { return m_data.data(); }
    const unsigned char* getData() const { return m_data.data(); }
    size_t getDataLen() const { return m_data.size(); }
    // Hands the pixels over without a copy and leaves the image empty.
    std::vector<unsigned char> releaseData();
    // True when the source had an alpha channel or a transparent colour.
    bool hasAlpha() const { return m_hasAlpha; }
    // The four bytes of pixel (x, y), y from the top; (0,0,0,0) outside.
    void getPixel(int x, int y, unsigned char out[4]) const;

    // Format by extension: ".png" or ".jpg"/".jpeg" (any case). Written
    // atomically; false with a logged reason on any failure.
    bool saveToFile(const std::string& path, bool withAlpha = true) const;
    bool saveToFile(const std::string& path, const SaveOptions& options) const;
    // Encodes into `out`; false (with a logged reason) on failure.
    bool encode(Format format, const SaveOptions& options, std::vector<unsigned char>* out) const;

    // The width and height the header of an encoded PNG or JPEG declares,
    // without decoding (a JPEG's segments are skipped by their lengths up to
    // its frame header). False with the reason when there is no such header.
    static bool readSize(const void* bytes, size_t size, int* width, int* height,
                         std::string* error = nullptr);
    // The same for a file on disk (an absolute path): only the header is read.
    static bool readFileSize(const std::string& path, int* width, int* height, std::string* error = nullptr);

    static Format formatForPath(const std::string& path);
    static Format formatOfData(const void* bytes, size_t size);

private:
    // maxWidth or maxHeight 0: the picture at its own size.
    bool decodeFitting(const void* bytes, size_t size, int maxWidth, int maxHeight);

    std::vector<unsigned char> m_data;
    int m_width = 0;
    int m_height = 0;
    bool m_hasAlpha = false;
};

}  // namespace tin
