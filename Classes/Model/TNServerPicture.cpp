/*
 * Turns a downloaded body into PNG bytes ready to store, and compares the outlines of two PNGs.
 * accept() runs its checks from cheap to costly: format and header size, then decoding, then
 * transparency. A picture of the standard size leaves with its bytes untouched, while another goes
 * through fitted(), which calls sample() for each channel of the pixels it covers, and is encoded
 * anew. The functions share no state and work on local images.
 */
#include "Model/TNServerPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Ref.h"
#include "engine/platform/Image.h"

namespace {

// One channel of `src` at (x, y) in source pixels, bilinear; transparent outside.
float sample(const tin::Image& src, float x, float y, int channel) {
    // floor, not a plain cast: at x = -0.5 it gives -1 and fx = 0.5, where a cast would give 0 and
    // a negative weight.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    unsigned char p[4][4];
    src.getPixel(x0, y0, p[0]);
    src.getPixel(x0 + 1, y0, p[1]);
    src.getPixel(x0, y0 + 1, p[2]);
    src.getPixel(x0 + 1, y0 + 1, p[3]);
    const float top = p[0][channel] * (1 - fx) + p[1][channel] * fx;
    const float bottom = p[2][channel] * (1 - fx) + p[3][channel] * fx;
    return top * (1 - fy) + bottom * fy;
}

// `src` scaled to fit kWidth x kHeight, centred, on transparent paper.
std::vector<unsigned char> fitted(const tin::Image& src) {
    const int w = ServerPicture::kWidth;
    const int h = ServerPicture::kHeight;
    // The smaller ratio wins, so both sides fit. A 1000x500 source gets min(0.772, 1.38) = 0.772
    // and becomes 772x386, with left 0 and top 152.
    const float scale = std::min(float(w) / src.getWidth(), float(h) / src.getHeight());
    const float left = (w - src.getWidth() * scale) / 2;
    const float top = (h - src.getHeight() * scale) / 2;
    std::vector<unsigned char> out(size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The half pixels map centre to centre. With the 1000x500 source, row 152 reads sy of
            // about 0.15, while row 151 gives about -1.15 and is skipped, keeping the zeros of a
            // transparent margin.
            const float sx = (x + 0.5f - left) / scale - 0.5f;
            const float sy = (y + 0.5f - top) / scale - 0.5f;
            if (sx < -0.5f || sy < -0.5f || sx > src.getWidth() - 0.5f || sy > src.getHeight() - 0.5f)
                continue;
            unsigned char* px = &out[(size_t(y) * w + x) * 4];
            for (int c = 0; c < 4; ++c)
                px[c] = static_cast<unsigned char>(std::lround(sample(src, sx, sy, c)));
        }
    }
    return out;
}

}  // namespace

// *reason is written only on a refusal, and *png is meaningful only after true.
bool ServerPicture::accept(const std::vector<char>& body, std::vector<unsigned char>* png,
                           std::string* reason) {
    int width = 0;
    int height = 0;
    if (tin::Image::formatOfData(body.data(), body.size()) != tin::Image::Format::PNG ||
        !tin::Image::readSize(body.data(), body.size(), &width, &height)) {
        *reason = "not a PNG picture (" + std::to_string(body.size()) + " bytes)";
        return false;
    }
    // Both bounds are inclusive, and the test precedes decoding, so an oversized header costs no
    // pixel buffer.
    if (width < kMinSide || height < kMinSide || width > kMaxSide || height > kMaxSide) {
        *reason = "size " + std::to_string(width) + "x" + std::to_string(height) + " is not within " +
                  std::to_string(kMinSide) + ".." + std::to_string(kMaxSide) + " on each side";
        return false;
    }
    // Images on the stack, not autoreleased: this runs on a worker thread,
    // and the autorelease pool is the main loop's.
    tin::Image decoded;
    tin::Image* image = &decoded;
    tin::Image::Limits limits;
    limits.maxWidth = limits.maxHeight = kMaxSide;
    if (!image->initWithData(body.data(), body.size(), limits)) {
        *reason = "the PNG does not decode";
        return false;
    }
    if (!image->hasAlpha()) {
        // The outlines are what is opaque: a picture without transparency would be one region.
        *reason = "the picture has no transparency (line art is drawn on transparent paper)";
        return false;
    }
    if (image->getWidth() == kWidth && image->getHeight() == kHeight) {
        png->assign(body.begin(), body.end());
        return true;
    }
    const std::vector<unsigned char> rgba = fitted(*image);
    tin::Image fitImage;
    tin::Image* fit = &fitImage;
    if (!fit->initWithRawData(rgba.data(), kWidth, kHeight) ||
        !fit->encode(tin::Image::Format::PNG, tin::Image::SaveOptions{}, png)) {
        *reason = "the fitted picture cannot be encoded";
        return false;
    }
    return true;
}

// A picture that does not decode gives false, the same answer as changed outlines.
bool ServerPicture::sameShape(const std::vector<unsigned char>& pngA,
                              const std::vector<unsigned char>& pngB) {
    tin::Image::Limits limits;
    limits.maxWidth = limits.maxHeight = kMaxSide;
    tin::Image imageA;
    tin::Image imageB;
    tin::Image* a = &imageA;
    tin::Image* b = &imageB;
    if (!a->initWithData(pngA.data(), pngA.size(), limits) ||
        !b->initWithData(pngB.data(), pngB.size(), limits))
        return false;
    // Has to come before the loop, which takes its length from a alone and indexes both buffers
    // with it.
    if (a->getWidth() != b->getWidth() || a->getHeight() != b->getHeight()) return false;
    const unsigned char* pa = a->getData();
    const unsigned char* pb = b->getData();
    // Starts at 3 to visit just the alpha byte of each four-byte pixel. Alpha 128 against 255
    // matches, 127 against 128 does not; colour differences are ignored.
    for (size_t i = 3; i < a->getDataLen(); i += 4) {
        if ((pa[i] >= 128) != (pb[i] >= 128)) return false;
    }
    return true;
}
