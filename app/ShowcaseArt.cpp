/*
 * Computes square pictures pixel by pixel on the CPU and hands them to the TextureCache. Each
 * public function describes its shape as a coverage and a shade function in pixel units, and
 * paint() evaluates both only when the key is not cached yet.
 */
#include "ShowcaseArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

using tin::Color4B;

namespace {

// coverage(x, y) in 0..1 decides the alpha; shade(x, y) scales the colour.
tin::Texture2D* paint(const std::string& key, int size, const Color4B& color,
                      const std::function<float(float, float)>& coverage,
                      const std::function<float(float, float)>& shade) {
    tin::TextureCache* cache = tin::TextureCache::getInstance();
    if (tin::Texture2D* cached = cache->getTextureForKey(key)) return cached;
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel's centre, which keeps the shapes symmetric.
            float fx = x + 0.5f, fy = y + 0.5f;
            // Shapes return plain distances that may lie far outside 0..1; the clamp turns them
            // into full, partial or no alpha.
            float a = std::clamp(coverage(fx, fy), 0.0f, 1.0f) * color.a;
            float k = shade(fx, fy);
            unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = static_cast<unsigned char>(std::min(255.0f, color.r * k));
            p[1] = static_cast<unsigned char>(std::min(255.0f, color.g * k));
            p[2] = static_cast<unsigned char>(std::min(255.0f, color.b * k));
            p[3] = static_cast<unsigned char>(a);
        }
    }
    tin::RefPtr<tin::Image> image(tin::Image::create());
    if (!image->initWithRawData(rgba.data(), size, size)) return nullptr;
    return cache->addImage(image.get(), key);
}

// Everything that alters the pixels must be in the key, or a different picture would be returned
// from the cache.
std::string keyOf(const char* kind, int size, const Color4B& c) {
    return std::string("showcase:") + kind + ":" + std::to_string(size) + ":" + std::to_string(c.r) + "," +
           std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

}  // namespace

tin::Texture2D* discTexture(int diameter, const Color4B& color) {
    float r = diameter / 2.0f;
    return paint(
        keyOf("disc", diameter, color), diameter, color,
        [r](float x, float y) { return r - std::hypot(x - r, y - r) + 0.5f; },
        [](float, float) { return 1.0f; });
}

tin::Texture2D* tileTexture(int size, const Color4B& color) {
    // A size of 100 gives a corner radius of 20 and a rim of 6; small tiles keep a rim of 2.
    float half = size / 2.0f, corner = size * 0.2f, rim = std::max(2.0f, size * 0.06f);
    // Distance outside a rounded square (negative inside).
    auto outside = [half, corner](float x, float y) {
        // With size 100, the point (95, 50) gives dx = 15 and dy = 0, so the distance is 15 - 20 =
        // -5, which falls within the rim of 6.
        float dx = std::max(std::fabs(x - half) - (half - corner), 0.0f);
        float dy = std::max(std::fabs(y - half) - (half - corner), 0.0f);
        return std::hypot(dx, dy) - corner;
    };
    return paint(
        keyOf("tile", size, color), size, color, [outside](float x, float y) { return 0.5f - outside(x, y); },
        [outside, rim](float x, float y) { return outside(x, y) > -rim ? 0.7f : 1.0f; });
}
