// Any bytes as an encoded picture (PNG or JPEG, told by the signature):
// nothing may crash; a picture that decodes has sane dimensions and exactly
// width * height RGBA pixels, and our PNG of those pixels decodes back to the
// same bytes. A failed decode leaves the image empty.
// Run: build-fuzz/fuzz/fuzz_image_decode -max_len=65536 fuzz/corpus/image_decode
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Pixels of a decoded picture survive our own PNG writer and reader unchanged.
void checkRoundTrip(const tin::Image& decoded) {
    tin::Image::SaveOptions options;
    options.pngCompressionLevel = 0;  // the bytes matter here, not the size
    std::vector<unsigned char> png;
    check(decoded.encode(tin::Image::Format::PNG, options, &png));
    tin::Image again;
    check(again.initWithData(png.data(), png.size()));
    check(again.getWidth() == decoded.getWidth() && again.getHeight() == decoded.getHeight());
    check(again.getDataLen() == decoded.getDataLen());
    check(std::memcmp(again.getData(), decoded.getData(), decoded.getDataLen()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every rejected input logs its reason; millions of lines say nothing.
    tin::setLogSink([](tin::LogLevel, const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tin::Image image;
    const tin::Image::Format format = tin::Image::formatOfData(data, size);
    // As the game takes a picture from outside: its header's size is
    // checked against the caller's limits before anything is decoded.
    tin::Image::Limits limits;
    limits.maxWidth = limits.maxHeight = 2048;
    if (!image.initWithData(data, size, limits)) {
        check(image.isEmpty() && image.getWidth() == 0 && image.getHeight() == 0);
        return 0;
    }
    check(format != tin::Image::Format::Unknown);
    check(image.getWidth() > 0 && image.getWidth() <= limits.maxWidth);
    check(image.getHeight() > 0 && image.getHeight() <= limits.maxHeight);
    int width = 0;
    int height = 0;
    check(tin::Image::readSize(data, size, &width, &height));
    check(width == image.getWidth() && height == image.getHeight());
    check(image.getDataLen() == static_cast<size_t>(image.getWidth()) * image.getHeight() * 4);
    // A JPEG has no alpha channel: every pixel is opaque.
    if (format == tin::Image::Format::JPEG) {
        check(!image.hasAlpha());
        for (size_t i = 3; i < image.getDataLen(); i += 4) check(image.getData()[i] == 255);
    }
    checkRoundTrip(image);
    return 0;
}
