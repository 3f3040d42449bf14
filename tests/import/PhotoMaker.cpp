/*
 * Renders a picture's alpha as a grey photograph and encodes it to an image file. makePhoto fixes
 * the geometry in a Photo, walks the photo's pixels, asks toSource where each one lies on the
 * picture and mixes ink, paper or table grey there. The grey buffer then goes through develop,
 * which lights, blurs and adds noise before encoding; blankPhoto enters at that stage with plain
 * paper. toSource and toPhoto are inverses that read the Photo's scale, angle and sizes, so those
 * must be set before either is called.
 */
#include "PhotoMaker.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/platform/Image.h"

namespace tin::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Blurs along rows into a second buffer, then down columns back into `grey`, which gives the
// two-dimensional Gaussian at the cost of two short passes. A sigma of 1.2 gives radius 4, so 9
// weights.
void gaussianBlur(std::vector<float>& grey, int w, int h, double sigma) {
    if (sigma <= 0) return;
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<float> kernel(2 * radius + 1);
    float total = 0;
    for (int i = -radius; i <= radius; ++i)
        total += kernel[i + radius] = std::exp(-i * i / (2 * sigma * sigma));
    // Weights that sum to 1 keep flat paper at its grey; the clamped indices repeat the border
    // pixels, so the edges do not darken.
    for (float& k : kernel) k /= total;
    std::vector<float> rows(grey.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += kernel[i + radius] * grey[static_cast<size_t>(y) * w + std::clamp(x + i, 0, w - 1)];
            rows[static_cast<size_t>(y) * w + x] = sum;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += kernel[i + radius] * rows[static_cast<size_t>(std::clamp(y + i, 0, h - 1)) * w + x];
            grey[static_cast<size_t>(y) * w + x] = sum;
        }
}

// Light, blur, noise and the file: what every photo goes through.
std::vector<unsigned char> develop(std::vector<float>& grey, int w, int h, const PhotoRecipe& recipe) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double along = 0.6 * x / w + 0.4 * y / h;
            double light = 1 - (1 - recipe.darkestLight) * along;
            // A soft-edged shadow over the left 40 %.
            const double edge = std::clamp((x - 0.4 * w) / (0.05 * w) + 0.5, 0.0, 1.0);
            // The ramp is 5 % of the width: at w = 1000 `edge` is 0 up to x = 375, 0.5 at 400 and
            // 1 from 425.
            light *= recipe.shadow + (1 - recipe.shadow) * edge;
            grey[static_cast<size_t>(y) * w + x] *= static_cast<float>(light);
        }
    // Blurring after the light softens the shadow's edge too; blurring before the noise keeps the
    // grain sharp from pixel to pixel.
    gaussianBlur(grey, w, h, recipe.blur);
    std::mt19937 random(recipe.seed);
    std::normal_distribution<float> noise(0, static_cast<float>(recipe.noise));
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4, 255);
    for (size_t i = 0; i < grey.size(); ++i) {
        float v = grey[i];
        if (recipe.noise > 0) v += noise(random);
        // Clamped before the narrowing cast, or a noisy -3 would wrap round to 253.
        const auto level = static_cast<unsigned char>(std::clamp(std::lround(v), 0l, 255l));
        // A faint colour cast, as a phone's white balance leaves.
        rgba[i * 4] = level;
        rgba[i * 4 + 1] = static_cast<unsigned char>(std::max(0, level - 4));
        rgba[i * 4 + 2] = static_cast<unsigned char>(std::max(0, level - 12));
    }
    Image image;
    std::vector<unsigned char> file;
    image.initWithPixels(std::move(rgba), w, h);
    Image::SaveOptions options;
    options.withAlpha = false;
    if (recipe.jpegQuality > 0) {
        options.jpegQuality = recipe.jpegQuality;
        image.encode(Image::Format::JPEG, options, &file);
    } else {
        image.encode(Image::Format::PNG, options, &file);
    }
    return file;
}

}  // namespace

// Undoes the scale, then the turn, both about the centres. With a 100 px square picture at scale 2
// turned 90 degrees, photo point (200, 100) gives (50, 0): the picture's top faces right.
void Photo::toSource(double x, double y, double* sx, double* sy) const {
    const double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    const double dx = (x - width / 2.0) / scale, dy = (y - height / 2.0) / scale;
    *sx = sourceWidth / 2.0 + c * dx + s * dy;
    *sy = sourceHeight / 2.0 - s * dx + c * dy;
}

void Photo::toPhoto(double sx, double sy, double* x, double* y) const {
    const double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    const double dx = sx - sourceWidth / 2.0, dy = sy - sourceHeight / 2.0;
    *x = width / 2.0 + scale * (c * dx - s * dy);
    *y = height / 2.0 + scale * (s * dx + c * dy);
}

Photo makePhoto(const std::vector<unsigned char>& rgba, int width, int height, const PhotoRecipe& recipe) {
    Photo photo;
    photo.scale = recipe.scale;
    photo.degrees = recipe.degrees;
    photo.sourceWidth = width;
    photo.sourceHeight = height;
    // A width of 800 at scale 1.5 and share 0.75 gives 1600. The turn does not enlarge the photo,
    // so a turned page's corners can fall outside it.
    photo.width = static_cast<int>(std::lround(width * recipe.scale / recipe.pageShare));
    photo.height = static_cast<int>(std::lround(height * recipe.scale / recipe.pageShare));
    const int w = photo.width, h = photo.height;
    const auto coverage = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] / 255.0f;
    };
    std::vector<float> grey(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sx, sy;
            photo.toSource(x + 0.5, y + 0.5, &sx, &sy);
            const double fx = sx - 0.5, fy = sy - 0.5;
            // floor, not a bare cast: -0.3 must give -1, so that the weight stays between 0 and 1.
            const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
            const float ax = static_cast<float>(fx - x0), ay = static_cast<float>(fy - y0);
            const float top = coverage(x0, y0) + (coverage(x0 + 1, y0) - coverage(x0, y0)) * ax;
            const float bottom =
                coverage(x0, y0 + 1) + (coverage(x0 + 1, y0 + 1) - coverage(x0, y0 + 1)) * ax;
            const float c = top + (bottom - top) * ay;
            const bool onPage = sx >= 0 && sy >= 0 && sx < width && sy < height;
            grey[static_cast<size_t>(y) * w + x] =
                onPage ? recipe.paper + (recipe.ink - recipe.paper) * c : static_cast<float>(recipe.table);
        }
    photo.file = develop(grey, w, h, recipe);
    return photo;
}

std::vector<unsigned char> blankPhoto(int width, int height, const PhotoRecipe& recipe) {
    std::vector<float> grey(static_cast<size_t>(width) * height, static_cast<float>(recipe.paper));
    return develop(grey, width, height, recipe);
}

}  // namespace tin::test
