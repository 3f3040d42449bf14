/*
 * Holds one picture as rows of four-byte RGBA pixels and converts it from and to PNG and JPEG.
 * Loading fetches the bytes through the installed file source, tells the format from the first
 * bytes and passes them to the matching decoder; saving picks the format from the file extension.
 * The overloads taking Limits check byte count and header dimensions before the costly decode. The
 * members are replaced only once a decode has succeeded, so a failed decode keeps the previous
 * picture.
 */
#include "engine/platform/Image.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ImageCodecs.h"

namespace tin {

namespace {

// The extension with its dot: "dir.v2/Photo.JPG" gives ".jpg". A dot before the last slash belongs
// to a folder, so "dir.v2/photo" gives "".
std::string lowerExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot);
    // Taken as unsigned char because tolower is undefined for negative values, which plain char
    // can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

Image::Format Image::formatForPath(const std::string& path) {
    std::string ext = lowerExtension(path);
    if (ext == ".png") return Format::PNG;
    if (ext == ".jpg" || ext == ".jpeg") return Format::JPEG;
    return Format::Unknown;
}

// The size is tested before each comparison, so data shorter than a signature is never read past
// its end, and empty data is Unknown. The file name plays no part, so a PNG named .jpg still
// loads.
Image::Format Image::formatOfData(const void* bytes, size_t size) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(b, kPng, 8) == 0) return Format::PNG;
    if (size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::JPEG;
    return Format::Unknown;
}

bool Image::initWithFile(const std::string& path) {
    return initWithFileFitting(path, 0, 0);
}

bool Image::initWithFileFitting(const std::string& path, int maxWidth, int maxHeight) {
    // Empty and absolute paths skip the lookup. An empty one then fails below with a single log
    // line, without the lookup's own warning.
    std::string fullPath = path.empty() || FileUtils::isAbsolutePath(path)
                               ? path
                               : FileUtils::getInstance()->fullPathForFilename(path);
    std::string bytes;
    std::string reason;
    if (fullPath.empty() || !FileUtils::getInstance()->getFileSource()->read(fullPath, &bytes, &reason)) {
        TIN_LOGE("image", "cannot read image file %s", path.c_str());
        return false;
    }
    if (!decodeFitting(bytes.data(), bytes.size(), maxWidth, maxHeight)) {
        TIN_LOGE("image", "image file %s was not decoded", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithFile(const std::string& path, const Limits& limits) {
    std::string fullPath = path.empty() || FileUtils::isAbsolutePath(path)
                               ? path
                               : FileUtils::getInstance()->fullPathForFilename(path);
    std::string error;
    int width = 0;
    int height = 0;
    if (FileUtils::isAbsolutePath(fullPath) && FileUtils::getInstance()->isFileExist(fullPath)) {
        std::FILE* file = std::fopen(fullPath.c_str(), "rb");
        long bytes = -1;
        if (file && std::fseek(file, 0, SEEK_END) == 0) bytes = std::ftell(file);
        if (file) std::fclose(file);
        if (bytes < 0 || static_cast<unsigned long>(bytes) > limits.maxBytes) {
            TIN_LOGE("image", "image file %s (%ld bytes) is larger than %zu bytes: not read", path.c_str(),
                     bytes, limits.maxBytes);
            return false;
        }
        // Reads the dimensions before the whole file is loaded, so an oversized picture is turned
        // away without holding its bytes in memory.
        if (!readFileSize(fullPath, &width, &height, &error)) {
            TIN_LOGE("image", "image file %s was not decoded: %s", path.c_str(), error.c_str());
            return false;
        }
        if (!limits.admits(width, height)) {
            TIN_LOGE("image", "image file %s is %dx%d, more than %dx%d: not decoded", path.c_str(), width,
                     height, limits.maxWidth, limits.maxHeight);
            return false;
        }
    }
    std::string bytes;
    std::string reason;
    if (fullPath.empty() || !FileUtils::getInstance()->getFileSource()->read(fullPath, &bytes, &reason)) {
        TIN_LOGE("image", "cannot read image file %s", path.c_str());
        return false;
    }
    // The limits are applied again to the bytes actually read: the file may have changed since the
    // check above, and a path that is still relative did not go through that check.
    if (!initWithData(bytes.data(), bytes.size(), limits)) {
        TIN_LOGE("image", "image file %s was not decoded", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithData(const void* bytes, size_t size, const Limits& limits) {
    int width = 0;
    int height = 0;
    std::string error;
    // A size equal to maxBytes is still accepted; one byte more is refused.
    if (size > limits.maxBytes) {
        TIN_LOGE("image", "cannot decode image (%zu bytes): more than %zu bytes", size, limits.maxBytes);
        return false;
    }
    if (!readSize(bytes, size, &width, &height, &error)) {
        TIN_LOGE("image", "cannot decode image (%zu bytes): %s", size, error.c_str());
        return false;
    }
    // A small compressed file can unpack to a huge buffer: 10000x10000 pixels need 400,000,000
    // bytes at four per pixel. The header is therefore checked before the decoder runs.
    if (!limits.admits(width, height)) {
        TIN_LOGE("image", "image of %dx%d (%zu bytes) is more than %dx%d: not decoded", width, height, size,
                 limits.maxWidth, limits.maxHeight);
        return false;
    }
    if (!initWithData(bytes, size)) return false;
    // Checks the decoded size as well, in case it differs from the header. By now the members hold
    // the new picture, so releaseData empties the image and the earlier picture is not restored.
    if (limits.admits(m_width, m_height)) return true;
    TIN_LOGE("image", "image decoded to %dx%d, not the %dx%d of its header", m_width, m_height, width,
             height);
    releaseData();
    return false;
}

bool Image::initWithData(const void* bytes, size_t size) {
    return decodeFitting(bytes, size, 0, 0);
}

// Every load from encoded data ends here. The bounding box goes to the decoder and again to
// shrinkToFit, and width and height are taken from the result, so they always describe the pixels
// kept.
bool Image::decodeFitting(const void* bytes, size_t size, int maxWidth, int maxHeight) {
    DecodedPixels pixels;
    std::string error;
    const auto* b = static_cast<const unsigned char*>(bytes);
    bool ok = false;
    switch (formatOfData(bytes, size)) {
        case Format::PNG:
            ok = decodePng(b, size, kMaxDimension, &pixels, &error, maxWidth, maxHeight);
            break;
        case Format::JPEG:
            ok = decodeJpeg(b, size, kMaxDimension, &pixels, &error, maxWidth, maxHeight);
            break;
        case Format::Unknown:
            error = "neither PNG nor JPEG";
            break;
    }
    if (!ok) {
        TIN_LOGE("image", "cannot decode image (%zu bytes): %s", size, error.c_str());
        return false;
    }
    shrinkToFit(&pixels, maxWidth, maxHeight);
    m_data = std::move(pixels.rgba);
    m_width = pixels.width;
    m_height = pixels.height;
    m_hasAlpha = pixels.hasAlpha;
    return true;
}

// Copies the pixels, so the caller keeps its buffer, which must hold width * height * 4 bytes: a
// 2x3 image needs 24. The length cannot be checked from a bare pointer.
bool Image::initWithRawData(const unsigned char* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        TIN_LOGE("image", "invalid raw image %dx%d", width, height);
        return false;
    }
    // Widened to size_t before multiplying, since int could overflow: 30000 * 30000 * 4 is
    // 3,600,000,000.
    m_data.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    m_width = width;
    m_height = height;
    m_hasAlpha = true;
    return true;
}

// Takes over the buffer without copying, but only when its size matches exactly. On false nothing
// has been moved and the caller still owns the pixels.
bool Image::initWithPixels(std::vector<unsigned char>&& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        TIN_LOGE("image", "invalid raw image %dx%d (%zu bytes)", width, height, rgba.size());
        return false;
    }
    m_data = std::move(rgba);
    m_width = width;
    m_height = height;
    // Alpha is assumed for raw pixels; they are not scanned to see whether all of them are opaque.
    m_hasAlpha = true;
    return true;
}

std::vector<unsigned char> Image::releaseData() {
    std::vector<unsigned char> data = std::move(m_data);
    // A moved-from vector has unspecified contents, so it is cleared explicitly. With width and
    // height at 0 the image can be filled again by any of the init methods.
    m_data.clear();
    m_width = m_height = 0;
    m_hasAlpha = false;
    return data;
}

void Image::getPixel(int x, int y, unsigned char out[4]) const {
    // Outside the picture the result is transparent black. An empty image has width 0, so every
    // coordinate lands here and the data is not touched.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        std::memset(out, 0, 4);
        return;
    }
    // Rows follow each other without padding. In an image 10 wide, x 3 and y 2 start at byte (2 *
    // 10 + 3) * 4 = 92.
    std::memcpy(out, m_data.data() + (static_cast<size_t>(y) * static_cast<size_t>(m_width) + x) * 4, 4);
}

bool Image::encode(Format format, const SaveOptions& options, std::vector<unsigned char>* out) const {
    if (isEmpty()) {
        TIN_LOGE("image", "cannot encode an empty image");
        return false;
    }
    std::string error;
    bool ok = false;
    if (format == Format::PNG) {
        // Out-of-range settings are pulled to the nearest limit and not refused: level 12 becomes
        // 9, and a JPEG quality of 0 becomes 1. withAlpha matters for PNG only, as the JPEG
        // encoder is not given it.
        int level = std::clamp(options.pngCompressionLevel, 0, 9);
        ok = encodePng(m_data.data(), m_width, m_height, options.withAlpha, level, out, &error);
    } else if (format == Format::JPEG) {
        int quality = std::clamp(options.jpegQuality, 1, 100);
        ok = encodeJpeg(m_data.data(), m_width, m_height, quality, out, &error);
    } else {
        error = "unknown format";
    }
    if (!ok) TIN_LOGE("image", "cannot encode image %dx%d: %s", m_width, m_height, error.c_str());
    return ok;
}

bool Image::saveToFile(const std::string& path, bool withAlpha) const {
    // The compression level and JPEG quality keep the defaults of SaveOptions.
    SaveOptions options;
    options.withAlpha = withAlpha;
    return saveToFile(path, options);
}

bool Image::saveToFile(const std::string& path, const SaveOptions& options) const {
    Format format = formatForPath(path);
    if (format == Format::Unknown) {
        TIN_LOGE("image", "cannot save %s: the extension must be .png, .jpg or .jpeg", path.c_str());
        return false;
    }
    std::vector<unsigned char> bytes;
    // Encoding finishes in memory before the destination is touched, so a failed encode leaves an
    // existing file as it was.
    if (!encode(format, options, &bytes)) return false;
    return writeFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace tin
