#pragma once
// The check of a line-art picture downloaded for a server pack, before it is
// stored: the body must be a PNG that decodes, of a sane size (each side
// kMinSide .. kMaxSide, read from the header before anything is decoded).
// A picture of the local pictures' size is kept byte for byte; any other is
// fitted into that size (scaled to fit, centred on transparent paper) and
// stored as a new PNG, so the colouring scene lays out every page alike.
#include <string>
#include <vector>

class ServerPicture {
public:
    static constexpr int kWidth = 772;  // the size of every local line-art picture
    static constexpr int kHeight = 690;
    static constexpr int kMinSide = 64;
    static constexpr int kMaxSide = 2048;

    // True with the bytes to store in *png; false with the reason.
    static bool accept(const std::vector<char>& body, std::vector<unsigned char>* png, std::string* reason);
    // Whether two stored pictures have the same outlines: the same size and
    // the same pixels opaque (alpha of at least half). Then the regions are
    // the same, and progress coloured on one fits the other.
    static bool sameShape(const std::vector<unsigned char>& pngA, const std::vector<unsigned char>& pngB);
};
