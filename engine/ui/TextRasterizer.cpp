/*
 * Finds a font file, opens it with FreeType and draws lines of text into a coverage bitmap.
 * rasterizeText() decodes the text, splits it into lines, measures them all to size the bitmap,
 * and then draws them one by one. Measuring and drawing walk the glyphs with the same pen steps,
 * so a change to one must be made in the other. Faces are cached and shared, so the pixel size is
 * set again on every call.
 */
#include "engine/ui/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace tin::ui {

namespace {

constexpr const char* kDefaultFont = "default.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

FT_Library library() {
    // Initialised once, on first use. A failure is kept as null, so it is logged once and later
    // font opens fail too.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            TIN_LOGE("ui", "FreeType could not be initialised");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

// Faces stay open for the process, each with the bytes it reads from (the
// font comes through the file source, which need not be a file system); a
// path that failed is not retried.
FT_Face openFace(const std::string& path) {
    struct OpenFace {
        std::string bytes;
        FT_Face face = nullptr;
    };
    static std::map<std::string, OpenFace> faces;
    auto it = faces.find(path);
    if (it != faces.end()) return it->second.face;
    // FreeType reads from `bytes` in place for as long as the face is open. Map entries do not
    // move when others are added, so that pointer stays valid; the string must not be changed
    // afterwards.
    OpenFace& entry = faces[path];
    const bool read = library() && FileUtils::getInstance()->readFile(path, &entry.bytes);
    if (!read || FT_New_Memory_Face(library(), reinterpret_cast<const FT_Byte*>(entry.bytes.data()),
                                    static_cast<FT_Long>(entry.bytes.size()), 0, &entry.face) != 0) {
        TIN_LOGE("ui", "font %s cannot be opened", path.c_str());
        // The emptied entry stays in the map, and its null face is what later calls for this path
        // get.
        entry = OpenFace();
    }
    return entry.face;
}

std::string findFile(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    if (name.empty() || !files->isFileExist(name)) return "";
    return files->fullPathForFilename(name);
}

struct LineMetrics {
    int ascent = 0;
    int descent = 0;
    int lineHeight = 0;
};

LineMetrics metricsOf(FT_Face face) {
    LineMetrics m;
    m.ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    // FreeType gives these values in 1/64 pixel, with the descender negative below the baseline.
    // Shifting before negating rounds away from the baseline: -300 >> 6 is -5, so the descent is
    // 5.
    m.descent = static_cast<int>(-(face->size->metrics.descender >> 6));
    // Some fonts state a height smaller than ascent plus descent; the larger value keeps
    // neighbouring lines from overlapping.
    m.lineHeight = std::max(static_cast<int>(face->size->metrics.height >> 6), m.ascent + m.descent);
    return m;
}

std::vector<std::vector<uint32_t>> splitLines(const std::vector<uint32_t>& codes) {
    // Starts with one line, so even empty text yields a line and the width list in rasterizeText()
    // is not empty. "a\n" gives two lines, the second one empty.
    std::vector<std::vector<uint32_t>> lines(1);
    for (uint32_t c : codes) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back().push_back(c);
        }
    }
    return lines;
}

FT_Pos kerning(FT_Face face, FT_UInt previous, FT_UInt glyph) {
    // Glyph index 0 means no previous glyph or a character the font lacks; neither is kerned.
    if (!previous || !FT_HAS_KERNING(face)) return 0;
    FT_Vector delta;
    if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return delta.x >> 6;
}

int lineWidth(FT_Face face, const std::vector<uint32_t>& line) {
    int pen = 0;
    int extent = 0;
    FT_UInt previous = 0;
    for (uint32_t c : line) {
        FT_UInt glyph = FT_Get_Char_Index(face, c);
        pen += static_cast<int>(kerning(face, previous, glyph));
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0) continue;
        // Ink can reach past the advance, as in slanted letters. With the pen at 30, bearing 1,
        // width 12 and advance 11, the ink ends at 43 and the pen at 41, so the extent is 43.
        int right =
            pen + static_cast<int>((face->glyph->metrics.horiBearingX + face->glyph->metrics.width) >> 6);
        pen += static_cast<int>(face->glyph->advance.x >> 6);
        extent = std::max({extent, pen, right});
        previous = glyph;
    }
    return extent;
}

void blit(const FT_Bitmap& bitmap, int left, int top, TextBitmap* out) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        int y = top + static_cast<int>(row);
        if (y < 0 || y >= out->height) continue;
        // Rows are `pitch` bytes apart, which can be more than the width.
        const uint8_t* src = bitmap.buffer + row * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            int x = left + static_cast<int>(col);
            if (x < 0 || x >= out->width) continue;
            uint8_t& dst = out->coverage[static_cast<size_t>(y) * out->width + x];
            // Keeps the stronger coverage where glyph boxes overlap, so a glyph's empty margin
            // does not erase its neighbour.
            dst = std::max(dst, src[col]);
        }
    }
}

void drawLine(FT_Face face, const std::vector<uint32_t>& line, int startX, int baseline, TextBitmap* out) {
    int pen = startX;
    FT_UInt previous = 0;
    for (uint32_t c : line) {
        FT_UInt glyph = FT_Get_Char_Index(face, c);
        pen += static_cast<int>(kerning(face, previous, glyph));
        if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            // bitmap_top counts upwards from the baseline while rows count downwards: baseline 19
            // and top 14 start the glyph at row 5.
            blit(slot->bitmap, pen + slot->bitmap_left, baseline - slot->bitmap_top, out);
        }
        pen += static_cast<int>(slot->advance.x >> 6);
        previous = glyph;
    }
}

}  // namespace

std::string resolveFontFile(const std::string& fontFile) {
    std::string path = findFile(fontFile);
    if (!path.empty()) return path;
    if (!fontFile.empty()) TIN_LOGW("ui", "font %s not found, using the default font", fontFile.c_str());
    path = findFile(kDefaultFont);
    if (!path.empty()) return path;
    path = findFile(std::string("fonts/") + kDefaultFont);
    if (!path.empty()) return path;
    if (FileUtils::getInstance()->isFileExist(kSystemFont)) return kSystemFont;
    TIN_LOGE("ui", "no font: neither %s nor %s exists", kDefaultFont, kSystemFont);
    return "";
}

bool rasterizeText(const std::string& fontPath, float pixelSize, const std::string& text, TextAlign align,
                   TextBitmap* out) {
    *out = TextBitmap();
    FT_Face face = fontPath.empty() ? nullptr : openFace(fontPath);
    if (!face) return false;
    // Rounded to whole pixels and kept within 1 to 512, so zero or negative sizes still give a
    // usable font size.
    FT_UInt pixels = static_cast<FT_UInt>(std::clamp(std::lround(pixelSize), 1L, 512L));
    if (FT_Set_Pixel_Sizes(face, 0, pixels) != 0) {
        TIN_LOGE("ui", "font %s has no size %u", fontPath.c_str(), pixels);
        return false;
    }
    LineMetrics m = metricsOf(face);
    std::vector<std::vector<uint32_t>> lines = splitLines(decodeUtf8(text));
    std::vector<int> widths;
    for (const auto& line : lines) widths.push_back(lineWidth(face, line));
    out->width = *std::max_element(widths.begin(), widths.end());
    // Three lines with line height 24, ascent 19 and descent 5 give 24 * 2 + 19 + 5 = 72 rows.
    out->height = m.lineHeight * static_cast<int>(lines.size() - 1) + m.ascent + m.descent;
    out->coverage.assign(static_cast<size_t>(out->width) * out->height, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        int slack = out->width - widths[i];
        // With a bitmap 100 wide and a line of 61, the slack is 39: centred text starts at 19,
        // right-aligned text at 39.
        int startX = align == TextAlign::Left ? 0 : align == TextAlign::Center ? slack / 2 : slack;
        drawLine(face, lines[i], startX, m.ascent + m.lineHeight * static_cast<int>(i), out);
    }
    return true;
}

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> codes;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        bool ok = extra >= 0 && i + extra < n;
        // The mask keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask
        // 0x0F, so c goes from 0x2 to 0x82 to 0x20AC, the euro sign.
        uint32_t c = !ok ? 0 : extra == 0 ? b : (b & (0x7F >> (extra + 1)));
        for (int k = 1; ok && k <= extra; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            codes.push_back(0xFFFD);
            // Skips a single byte, so decoding picks up again at the next valid lead byte. A
            // cut-off E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        codes.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return codes;
}

}  // namespace tin::ui
