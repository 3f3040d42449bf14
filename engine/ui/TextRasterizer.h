#pragma once
// Text to pixels with FreeType: lines of UTF-8 text in a TrueType font,
// rasterised into an 8-bit coverage bitmap (row 0 at the top), one pixel
// per design unit. Fonts are opened once and kept for the process.
//
// The font used when none is named (or the named one cannot be read): the
// file "default.ttf" through the search paths (the game ships it in its
// "fonts" folder), else DejaVu Sans from the system's fonts.
//
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace tin::ui {

enum class TextAlign { Left, Center, Right };

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width * height, row 0 at the top
};

// The file the text is drawn with: `fontFile` found through the search
// paths when it can be, else the default font; "" when no font exists.
std::string resolveFontFile(const std::string& fontFile);

// Lays out and rasterises `text` (lines split at "\n") at `pixelSize`. The
// bitmap is as wide as the widest line and as tall as the lines (ascent of
// the first to descent of the last). False (logged) when the font cannot be
// opened; an empty text gives a 0-wide bitmap one line tall.
bool rasterizeText(const std::string& fontPath, float pixelSize, const std::string& text, TextAlign align,
                   TextBitmap* out);

// Code points of UTF-8 text; malformed bytes become U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace tin::ui
