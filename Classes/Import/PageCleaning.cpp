// The steps, in order: the header is checked (format, size) before any
// pixel is decoded; the picture is decoded reduced to at most kWorkSide on
// its longer side; grey over white paper, turned upright as a camera's JPEG
// asks; its light made even; ink where a pixel is clearly darker than the
// paper around it, but for ink at the photo's edge; the drawing found (the
// pieces of ink long enough to be lines, not specks) and fitted into the
// page's box; on the page, specks removed, lines thickened, gaps closed,
// regions too narrow for a finger filled in, and the regions counted by the
// colouring scene's own segmentation.
#include "PageCleaning.h"

#include <algorithm>
#include <cmath>

#include "InkShapes.h"
#include "PageRegions.h"
#include "PaperLight.h"
#include "PhotoOrientation.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImageCodecs.h"

const char* const kPageRefusedNotAPicture = "This file is not a picture.";
const char* const kPageRefusedDamaged = "This picture file is damaged or cut short.";
const char* const kPageRefusedTooLarge = "This picture is too large (more than 64 megapixels).";
const char* const kPageRefusedNoLines = "This picture has no lines to colour.";
const char* const kPageRefusedOneShape = "This picture has only one shape to colour.";

namespace {

constexpr int kWorkSide = 1600;      // the longer side the cleaning works at
constexpr int kDecoderSide = 65500;  // a side no decoder goes beyond; pixels are capped anyway
// Of 255 once the paper reads white: a line is judged halfway between the
// paper and the ink's own darkness, which is measured on the pixels darker
// than kSurelyInk; the halfway mark stays within these bounds.
constexpr int kSurelyInk = 200;
constexpr int kDarkestMark = 110, kLightestMark = 190;
constexpr double kLineShare = 0.015;  // a piece of ink this long (of the longer side) is part of the drawing
// The page's box for the drawing, kept a few pixels inside (84, 84)-(644, 584)
// so that thickened lines stay within it.
constexpr int kBoxLeft = 90, kBoxTop = 90, kBoxRight = 638, kBoxBottom = 578;
constexpr int kFaintLineRadius2 = 4;  // lines narrower than a disc of squared radius 4 are thin
constexpr int kSpeckSide = 6;         // a piece of ink no longer than this is a speck
// Lines at least 8 px across: the disc of squared radius 20 (9 px across)
// holds an 8 px disc centred on a corner of its centre pixel, whichever
// corner, so every pixel it covers lies on an 8 px disc.
constexpr int32_t kLineRadius2 = 20;
// Fewer pixels than this too thin for that disc are a bump of a line's edge,
// as the shipped pictures' measure of lines leaves out (docs/formats.md).
constexpr int kBump = 16;
// Gaps up to about 1.5 % of the page's width close: two thickened line
// ends 11 px apart meet under a closing of radius 6.
constexpr int kGapRadius = 6;
constexpr int kShapeMargin = 24;   // more than the lines grow in all
constexpr int kFingerAcross = 40;  // docs/formats.md, "Sizes for a small child's fingertip"

CleanedPage refused(const char* reason, const char* detail) {
    TIN_LOGW("cleaning", "picture refused: %s (%s)", reason, detail);
    CleanedPage page;
    page.reason = reason;
    return page;
}

// Decodes the picture reduced to fit kWorkSide, once its header was found
// sane; a reason on refusal.
const char* decodeReduced(const unsigned char* bytes, size_t size, tin::DecodedPixels* out,
                          std::string* error) {
    const tin::Image::Format format = tin::Image::formatOfData(bytes, size);
    if (format == tin::Image::Format::Unknown) {
        *error = "neither PNG nor JPEG";
        return kPageRefusedNotAPicture;
    }
    int width = 0, height = 0;
    if (!tin::Image::readSize(bytes, size, &width, &height, error)) return kPageRefusedDamaged;
    if (static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) >
            tin::kMaxImagePixels ||
        width > kDecoderSide || height > kDecoderSide) {
        *error = std::to_string(width) + " x " + std::to_string(height);
        return kPageRefusedTooLarge;
    }
    const bool decoded = format == tin::Image::Format::PNG
                             ? tin::decodePng(bytes, size, kDecoderSide, out, error, kWorkSide, kWorkSide)
                             : tin::decodeJpeg(bytes, size, kDecoderSide, out, error, kWorkSide, kWorkSide);
    if (!decoded || out->width <= 0 || out->height <= 0) return kPageRefusedDamaged;
    tin::shrinkToFit(out, kWorkSide, kWorkSide);
    return nullptr;
}

// Grey as the picture looks on white paper (a transparent pixel is paper).
Plane greyOnWhite(const tin::DecodedPixels& pixels) {
    Plane grey(pixels.width, pixels.height, 255);
    const unsigned char* p = pixels.rgba.data();
    for (size_t i = 0; i < grey.values.size(); ++i, p += 4) {
        const int luma = (77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8;
        grey.values[i] = static_cast<uint8_t>(255 - ((255 - luma) * p[3] + 127) / 255);
    }
    return grey;
}

// Halfway between the paper (255) and the ink's darkness: the darkest fifth
// of the pixels surely ink, so that the grey edges of a blurred line do not
// count as its colour.
int inkMark(const Plane& light) {
    std::vector<long> histogram(256, 0);
    long dark = 0;
    for (uint8_t v : light.values)
        if (v < kSurelyInk) ++histogram[v], ++dark;
    if (dark == 0) return kLightestMark;
    long seen = 0;
    int level = 0;
    while ((seen += histogram[level]) * 5 < dark) ++level;
    return std::clamp((255 + level) / 2, kDarkestMark, kLightestMark);
}

Plane inkOf(const Plane& light, int mark) {
    Plane ink(light.width, light.height, 0);
    for (size_t i = 0; i < ink.values.size(); ++i) ink.values[i] = light.values[i] < mark;
    return ink;
}

// Ink that touches the photo's edge is the table beside the page, the edge
// of the page or its shadow, not the drawing: it is left out, unless it is
// all the ink there is (a picture whose frame runs round its very edge).
void dropInkAtTheEdge(Plane& ink, Plane& light) {
    std::vector<int32_t> labels;
    const std::vector<InkPiece> pieces = inkPieces(ink, &labels);
    const auto atEdge = [&](const InkPiece& piece) {
        return piece.box.x0 == 0 || piece.box.y0 == 0 || piece.box.x1 == ink.width ||
               piece.box.y1 == ink.height;
    };
    if (std::all_of(pieces.begin(), pieces.end(), atEdge)) return;
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] >= 0 && atEdge(pieces[labels[i]])) ink.values[i] = 0, light.values[i] = 255;
}

// The box around the pieces of ink long enough to be lines; empty when none is.
PixelBox drawingBox(const Plane& ink) {
    const int longEnough =
        std::max(3, static_cast<int>(std::lround(kLineShare * std::max(ink.width, ink.height))));
    PixelBox box{ink.width, ink.height, 0, 0};
    for (const InkPiece& piece : inkPieces(ink, nullptr)) {
        if (std::max(piece.box.width(), piece.box.height()) < longEnough) continue;
        box.x0 = std::min(box.x0, piece.box.x0);
        box.y0 = std::min(box.y0, piece.box.y0);
        box.x1 = std::max(box.x1, piece.box.x1);
        box.y1 = std::max(box.y1, piece.box.y1);
    }
    return box;
}

// The drawing in `box` of the working picture scaled into the page's box,
// centred. Reduced, a page pixel is ink when half of what it covers is, and
// on lines thinner than a few page pixels when a fifth is, so that they
// stay whole; enlarged, the light is interpolated and judged again, for
// smooth edges.
Plane fitIntoPage(const Plane& light, const Plane& ink, const PixelBox& box, int mark) {
    Plane page(kCleanedPageWidth, kCleanedPageHeight, 0);
    Plane faint(kCleanedPageWidth, kCleanedPageHeight, 0);
    const double scale = std::min(static_cast<double>(kBoxRight - kBoxLeft) / box.width(),
                                  static_cast<double>(kBoxBottom - kBoxTop) / box.height());
    const double left = kBoxLeft + (kBoxRight - kBoxLeft - scale * box.width()) / 2;
    const double top = kBoxTop + (kBoxBottom - kBoxTop - scale * box.height()) / 2;
    const int w = light.width, h = light.height;
    // Ink counted over any rectangle at once: sums of the rows above and columns left.
    std::vector<int32_t> sums;
    if (scale < 1) {
        sums.assign(static_cast<size_t>(w + 1) * (h + 1), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                sums[static_cast<size_t>(y + 1) * (w + 1) + x + 1] =
                    ink.at(x, y) + sums[static_cast<size_t>(y) * (w + 1) + x + 1] +
                    sums[static_cast<size_t>(y + 1) * (w + 1) + x] -
                    sums[static_cast<size_t>(y) * (w + 1) + x];
    }
    const auto inkIn = [&](int x0, int y0, int x1, int y1) {
        x0 = std::clamp(x0, box.x0, box.x1), x1 = std::clamp(x1, box.x0, box.x1);
        y0 = std::clamp(y0, box.y0, box.y1), y1 = std::clamp(y1, box.y0, box.y1);
        const auto at = [&](int x, int y) { return sums[static_cast<size_t>(y) * (w + 1) + x]; };
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
    };
    const auto lightAt = [&](int x, int y) {
        if (x < box.x0 || y < box.y0 || x >= box.x1 || y >= box.y1) return 255.0;
        return static_cast<double>(light.at(x, y));
    };
    for (int py = 0; py < page.height; ++py)
        for (int px = 0; px < page.width; ++px) {
            const double u = box.x0 + (px + 0.5 - left) / scale, v = box.y0 + (py + 0.5 - top) / scale;
            if (u < box.x0 - 1 || v < box.y0 - 1 || u > box.x1 + 1 || v > box.y1 + 1) continue;
            if (scale < 1) {
                const double half = 0.5 / scale;
                const int x0 = static_cast<int>(std::floor(u - half)),
                          x1 = static_cast<int>(std::ceil(u + half));
                const int y0 = static_cast<int>(std::floor(v - half)),
                          y1 = static_cast<int>(std::ceil(v + half));
                const int area = std::max(1, (x1 - x0) * (y1 - y0)), covered = inkIn(x0, y0, x1, y1);
                page.at(px, py) = 2 * covered >= area;
                faint.at(px, py) = 5 * covered >= area;
            } else {
                const double fx = u - 0.5, fy = v - 0.5;
                const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
                const double ax = fx - x0, ay = fy - y0;
                const double top0 = lightAt(x0, y0) + (lightAt(x0 + 1, y0) - lightAt(x0, y0)) * ax;
                const double bottom0 =
                    lightAt(x0, y0 + 1) + (lightAt(x0 + 1, y0 + 1) - lightAt(x0, y0 + 1)) * ax;
                page.at(px, py) = top0 + (bottom0 - top0) * ay < mark;
            }
        }
    if (scale < 1) {
        const Plane wide = dilated(eroded(faint, kFaintLineRadius2), kFaintLineRadius2);
        for (size_t i = 0; i < page.values.size(); ++i) page.values[i] |= faint.values[i] && !wide.values[i];
    }
    return page;
}

}  // namespace

CleanedPage cleanPage(const unsigned char* bytes, size_t size) {
    if (!bytes) size = 0;
    tin::DecodedPixels decoded;
    std::string error;
    if (const char* reason = decodeReduced(bytes, size, &decoded, &error))
        return refused(reason, error.c_str());

    const int reach = std::max(8, std::max(decoded.width, decoded.height) / 40);
    const Plane grey = turnedUpright(greyOnWhite(decoded), photoOrientation(bytes, size));
    Plane light = flattenLight(smoothed(grey), reach);
    decoded = tin::DecodedPixels();
    const int mark = inkMark(light);
    Plane workInk = inkOf(light, mark);
    dropInkAtTheEdge(workInk, light);
    const PixelBox box = drawingBox(workInk);
    if (box.empty()) return refused(kPageRefusedNoLines, "no ink long enough to be a line");

    Plane ink = fitIntoPage(light, workInk, box, mark);
    removeInkPieces(ink, [](const InkPiece& piece) {
        return std::max(piece.box.width(), piece.box.height()) <= kSpeckSide;
    });
    // Closed after thickening, so that line ends are wide enough to meet;
    // thickened again where a bridge across a gap came out thin. Only the
    // drawing's box and a margin wider than all the growing take part.
    const PixelBox work{kBoxLeft - kShapeMargin, kBoxTop - kShapeMargin, kBoxRight + kShapeMargin,
                        kBoxBottom + kShapeMargin};
    Plane shapes = cropped(ink, work);
    shapes = thickened(closed(thickened(shapes, kLineRadius2, kBump), kGapRadius), kLineRadius2, kBump);
    paste(ink, shapes, work);
    mergeNarrowRegions(ink, segmentPage(ink), kFingerAcross);
    const PageRegions regions = segmentPage(ink);
    // The paper around the drawing is one region; a page needs two shapes besides it.
    if (regions.count <= 1) return refused(kPageRefusedNoLines, "no closed shape");
    if (regions.count == 2) return refused(kPageRefusedOneShape, "one closed shape");

    CleanedPage page;
    page.ok = true;
    page.rgba = pagePixels(ink);
    page.width = ink.width;
    page.height = ink.height;
    page.regionCount = regions.count;
    TIN_LOGI("cleaning", "page cleaned: %d regions", page.regionCount);
    return page;
}
