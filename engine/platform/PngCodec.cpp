// Decoding through libpng, which reports errors by calling our handler; it
// must not return: it longjmps back into the function that armed setjmp.
// Everything that function changes after setjmp lives in a reader struct
// reached through a pointer, so nothing is lost or indeterminate after the
// jump, and the callbacks between libpng and the jump hold no C++ objects.
// Encoding is PngWriter's.
#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/platform/ImageCodecs.h"
#include "engine/platform/PngWriter.h"

namespace tin {

namespace {

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    size_t position = 0;
    std::string message;
    std::vector<png_bytep> rows;
    std::vector<unsigned char> row;
    int fitWidth = 0, fitHeight = 0;
    std::unique_ptr<RowShrinker> shrinker;
};

template <typename State>
void onPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<State*>(png_get_error_ptr(png));
    state->message = message ? message : "unknown libpng error";
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {
    // Ancillary oddities (a bad text chunk, an unknown profile) do not stop
    // the decoding; the pixels are what matters here.
}

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (reader->size - reader->position < length) png_error(png, "file is truncated");
    std::memcpy(out, reader->bytes + reader->position, length);
    reader->position += length;
}

void setExpansions(png_structp png, png_infop info) {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (transparentColour) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !transparentColour) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Row by row through a small buffer: the picture's buffer is written once,
// not zero-filled first (a vector cannot grow without filling). A reduced
// picture takes each row as it comes.
void readRows(PngReader* reader, DecodedPixels* out) {
    const size_t rowBytes = static_cast<size_t>(out->width) * 4;
    reader->row.resize(rowBytes);
    RowShrinker& shrinker = *reader->shrinker;
    if (shrinker.shrinks()) {
        for (int y = 0; y < out->height; ++y) {
            png_read_row(reader->png, reader->row.data(), nullptr);
            shrinker.addRow(reader->row.data());
        }
        shrinker.finish(out);
        return;
    }
    out->rgba.clear();
    out->rgba.reserve(std::min(rowBytes * static_cast<size_t>(out->height), kRowsReservedAtOnce));
    for (int y = 0; y < out->height; ++y) {
        png_read_row(reader->png, reader->row.data(), nullptr);
        out->rgba.insert(out->rgba.end(), reader->row.begin(), reader->row.end());
    }
}

bool readPng(PngReader* reader, int maxDimension, DecodedPixels* out) {
    if (setjmp(png_jmpbuf(reader->png))) return false;
    png_set_read_fn(reader->png, reader, readFromMemory);
    png_set_user_limits(reader->png, static_cast<png_uint_32>(maxDimension),
                        static_cast<png_uint_32>(maxDimension));
    png_read_info(reader->png, reader->info);
    int colorType = png_get_color_type(reader->png, reader->info);
    out->hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 ||
                    png_get_valid(reader->png, reader->info, PNG_INFO_tRNS) != 0;
    setExpansions(reader->png, reader->info);
    png_uint_32 width = png_get_image_width(reader->png, reader->info);
    png_uint_32 height = png_get_image_height(reader->png, reader->info);
    if (static_cast<unsigned long long>(width) * height > kMaxImagePixels)
        png_error(reader->png, "picture too large");
    if (png_get_rowbytes(reader->png, reader->info) != static_cast<size_t>(width) * 4) {
        png_error(reader->png, "unexpected row layout after expansion");
    }
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    reader->shrinker =
        std::make_unique<RowShrinker>(out->width, out->height, reader->fitWidth, reader->fitHeight);
    if (png_get_interlace_type(reader->png, reader->info) == PNG_INTERLACE_NONE) {
        readRows(reader, out);
    } else {
        out->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        reader->rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            reader->rows[y] = out->rgba.data() + static_cast<size_t>(y) * width * 4;
        png_read_image(reader->png, reader->rows.data());
        shrinkToFit(out, reader->fitWidth, reader->fitHeight);
    }
    // Every row is in; what follows is not read. A stream that inflates to
    // far more than its rows (a gigabyte from a megabyte) would otherwise be
    // inflated to its end here, for nothing.
    return true;
}

}  // namespace

bool decodePng(const unsigned char* bytes, size_t size, int maxDimension, DecodedPixels* out,
               std::string* error, int fitWidth, int fitHeight) {
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        *error = "not a PNG file";
        return false;
    }
    PngReader reader;
    reader.bytes = bytes;
    reader.size = size;
    reader.fitWidth = fitWidth;
    reader.fitHeight = fitHeight;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onPngError<PngReader>, onPngWarning);
    if (reader.png) reader.info = png_create_info_struct(reader.png);
    if (!reader.png || !reader.info) {
        png_destroy_read_struct(&reader.png, nullptr, nullptr);
        *error = "out of memory for the PNG decoder";
        return false;
    }
    bool ok = readPng(&reader, maxDimension, out);
    png_destroy_read_struct(&reader.png, &reader.info, nullptr);
    if (!ok) {
        *error = reader.message;
        *out = DecodedPixels();
    }
    return ok;
}

bool encodePng(const unsigned char* rgba, int width, int height, bool withAlpha, int compressionLevel,
               std::vector<unsigned char>* out, std::string* error) {
    PngWriteOptions options;
    options.withAlpha = withAlpha;
    options.compressionLevel = compressionLevel;
    return encodePngRows(PixelRowsView{rgba, width, height, false, false}, options, out, error);
}

}  // namespace tin
