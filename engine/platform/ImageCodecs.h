#pragma once
// The PNG (libpng) and JPEG (libjpeg-turbo) codecs behind Image. Each
// traps its library's errors (longjmp back to the entry point) and turns
// them into a false result with the library's message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tin {

// Pictures above this many pixels are refused (a forged header must not
// allocate gigabytes): 64 M pixels, 256 MB of RGBA.
constexpr unsigned long long kMaxImagePixels = 64ull * 1024 * 1024;

// Decoders grow the pixels row by row and reserve at most this much ahead:
// a file that declares more rows than it holds costs only what it holds.
constexpr size_t kRowsReservedAtOnce = size_t(16) << 20;

struct DecodedPixels {
    std::vector<unsigned char> rgba;  // row 0 at the top
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
};

// With a `fit` box (both sides above 0), a PNG larger than the box is
// reduced to fit it as its rows are decoded, as shrinkToFit would reduce
// it whole, so the full picture is never in memory (an interlaced one is,
// and is reduced after).
bool decodePng(const unsigned char* bytes, size_t size, int maxDimension, DecodedPixels* out,
               std::string* error, int fitWidth = 0, int fitHeight = 0);
// With a `fit` box (both sides above 0), a JPEG larger than the box is
// decoded at the smallest of the eighths of its size the library offers
// that still covers the picture fitted into the box (proportions kept).
bool decodeJpeg(const unsigned char* bytes, size_t size, int maxDimension, DecodedPixels* out,
                std::string* error, int fitWidth = 0, int fitHeight = 0);

// Reduces `pixels` to fit within maxWidth x maxHeight, proportions kept:
// each pixel the average of the ones it covers (colour weighted by alpha).
// A picture that fits already is left as it is.
void shrinkToFit(DecodedPixels* pixels, int maxWidth, int maxHeight);

// The same reduction of a picture that arrives row by row, top first.
class RowShrinker {
public:
    RowShrinker(int width, int height, int maxWidth, int maxHeight);
    // False when the picture fits already: nothing is to be added.
    bool shrinks() const { return m_toWidth != m_width || m_toHeight != m_height; }
    // The next row of the picture, width * 4 bytes of RGBA.
    void addRow(const unsigned char* rgba);
    // The reduced picture once every row was added; false before.
    bool finish(DecodedPixels* out);

private:
    int m_width, m_height, m_toWidth, m_toHeight;
    std::vector<int> m_columns;    // first source column of each target column, and one past the last
    std::vector<uint64_t> m_sums;  // per target pixel: colour weighted by alpha, then alpha
    std::vector<unsigned char> m_out;
    int m_row = 0, m_toRow = 0;        // rows added; target rows done
    int m_rowFirst = 0, m_rowEnd = 0;  // the source rows of the target row being summed
};

bool encodePng(const unsigned char* rgba, int width, int height, bool withAlpha, int compressionLevel,
               std::vector<unsigned char>* out, std::string* error);
bool encodeJpeg(const unsigned char* rgba, int width, int height, int quality,
                std::vector<unsigned char>* out, std::string* error);

}  // namespace tin
