#pragma once
// Turns a photo or a file of line art (PNG or JPEG, any size) into a page a
// child can colour: black outlines at least 8 px wide on fully transparent
// paper, every region at least 40 px across, laid out as the shipped
// pictures are (772 x 690, the drawing inside the box (84, 84)-(644, 584)).
//
// Pure and thread-safe: it touches no GL, no scene and no singleton, so the
// game runs it on a worker thread and hands the result to the main loop.
// Its time and memory are bounded: a picture is refused by its header
// before its pixels are decoded when it is too large, and a large one is
// reduced while it is decoded.
#include <cstddef>
#include <string>
#include <vector>

struct CleanedPage {
    bool ok = false;
    // Why the picture was refused, one of the kPageRefused... texts below;
    // empty when ok.
    std::string reason;
    // kCleanedPageWidth x kCleanedPageHeight pixels of 8-bit RGBA, row 0 at
    // the top, straight alpha: outlines (0, 0, 0, 255), paper (0, 0, 0, 0).
    // Empty when refused.
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    // The regions the colouring scene's segmentation finds on the page, the
    // paper around the drawing included; 0 when refused.
    int regionCount = 0;
};

constexpr int kCleanedPageWidth = 772;
constexpr int kCleanedPageHeight = 690;

// The reasons a picture is refused, short enough to show a parent as they are.
extern const char* const kPageRefusedNotAPicture;  // neither a PNG nor a JPEG
extern const char* const kPageRefusedDamaged;      // truncated or corrupt
extern const char* const kPageRefusedTooLarge;     // more than 64 megapixels
extern const char* const kPageRefusedNoLines;      // no closed shape found
extern const char* const kPageRefusedOneShape;     // one shape and the paper only

// `bytes` is the whole file as read; it is only read during the call.
CleanedPage cleanPage(const unsigned char* bytes, size_t size);
