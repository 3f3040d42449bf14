// libjpeg reports fatal errors through error_exit, which must not return:
// ours longjmps back to the entry point. As in the PNG codec, everything
// changed after setjmp lives in a struct reached through a pointer.
#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <cstring>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "engine/base/Log.h"
#include "engine/platform/ImageCodecs.h"

namespace tin {

namespace {

// base must stay the first member: the library only knows a pointer to it, and the handlers cast
// that pointer back to the whole struct.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

void onJpegError(j_common_ptr info) {
    // The text is formatted before the jump, into the manager, which lives in the entry point's
    // frame and so outlasts the function being abandoned.
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    // The jump runs no destructors, so nothing between setjmp and the library calls may own memory
    // through a local object.
    std::longjmp(manager->jump, 1);
}

void onJpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    // A file that ends early decodes as grey below the cut: refuse it at
    // once, before the rest of the rows it declares are made up (a few
    // hundred bytes can declare sixteen million pixels). Data that stops at
    // a marker before its rows are all there is the same cut.
    if (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER) {
        manager->truncated = true;
        std::longjmp(manager->jump, 1);
    }
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    TIN_LOGW("image", "JPEG warning: %s", text);
}

// A reader's or writer's library state, zeroed, with errors that come back
// to us (the library's own handler would end the process).
template <typename Coder>
void prepare(Coder* coder) {
    // Zeroing comes before err is set, as it would wipe that pointer. It also leaves the library's
    // memory manager null, so destroying a coder whose creation failed does nothing.
    std::memset(&coder->info, 0, sizeof(coder->info));
    JpegErrorManager* manager = &coder->errors;
    jpeg_std_error(&manager->base);
    manager->base.error_exit = onJpegError;
    manager->base.emit_message = onJpegMessage;
    manager->message[0] = '\0';
    manager->truncated = false;
    coder->info.err = &manager->base;
}

struct JpegReader {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    std::vector<unsigned char> row;
    std::vector<unsigned char> cmykRow;
};

// Adobe writes CMYK inverted; others do not. Converted naively (no profile).
void cmykRowToRgba(const unsigned char* cmyk, unsigned char* rgba, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x) {
        int c = cmyk[x * 4], m = cmyk[x * 4 + 1], y = cmyk[x * 4 + 2], k = cmyk[x * 4 + 3];
        // Both kinds are brought to the inverted form, where 255 means no ink. Plain c = 55, k =
        // 127 becomes 200 and 128, giving red 200 * 128 / 255 = 100.
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        rgba[x * 4] = static_cast<unsigned char>(c * k / 255);
        rgba[x * 4 + 1] = static_cast<unsigned char>(m * k / 255);
        rgba[x * 4 + 2] = static_cast<unsigned char>(y * k / 255);
        rgba[x * 4 + 3] = 255;
    }
}

// The smallest scale of M/8 (1..8) whose picture is at least the picture
// fitted into the box.
void chooseScale(j_decompress_ptr info, int fitWidth, int fitHeight) {
    if (fitWidth <= 0 || fitHeight <= 0) return;
    const double fit = std::min(static_cast<double>(fitWidth) / info->image_width,
                                static_cast<double>(fitHeight) / info->image_height);
    for (unsigned int eighths = 1; eighths < 8; ++eighths) {
        if (eighths / 8.0 >= fit) {
            info->scale_num = eighths;
            info->scale_denom = 8;
            return;
        }
    }
}

bool readJpeg(JpegReader* reader, const unsigned char* bytes, size_t size, int maxDimension, int fitWidth,
              int fitHeight, DecodedPixels* out) {
    if (setjmp(reader->errors.jump)) return false;
    jpeg_create_decompress(&reader->info);
    jpeg_mem_src(&reader->info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&reader->info, TRUE);
    j_decompress_ptr info = &reader->info;
    if (info->image_width > static_cast<JDIMENSION>(maxDimension) ||
        info->image_height > static_cast<JDIMENSION>(maxDimension) ||
        static_cast<unsigned long long>(info->image_width) * info->image_height > kMaxImagePixels) {
        std::strcpy(reader->errors.message, "picture too large");
        return false;
    }
    bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    chooseScale(info, fitWidth, fitHeight);
    jpeg_start_decompress(info);
    out->width = static_cast<int>(info->output_width);
    out->height = static_cast<int>(info->output_height);
    out->hasAlpha = false;
    size_t stride = static_cast<size_t>(info->output_width) * 4;
    // Grown row by row: a file that stops early has cost only the rows it held.
    out->rgba.clear();
    out->rgba.reserve(std::min(stride * info->output_height, kRowsReservedAtOnce));
    reader->row.resize(stride);
    if (cmyk) reader->cmykRow.resize(stride);
    while (info->output_scanline < info->output_height) {
        unsigned char* row = reader->row.data();
        JSAMPROW target = cmyk ? reader->cmykRow.data() : row;
        if (jpeg_read_scanlines(info, &target, 1) != 1) {
            std::strcpy(reader->errors.message, "no more rows");
            return false;
        }
        if (cmyk) cmykRowToRgba(reader->cmykRow.data(), row, info->output_width, info->saw_Adobe_marker);
        out->rgba.insert(out->rgba.end(), row, row + stride);
    }
    jpeg_finish_decompress(info);
    return !reader->errors.truncated;
}

struct JpegWriter {
    jpeg_compress_struct info;
    JpegErrorManager errors;
    // Null and zero make jpeg_mem_dest allocate its own buffer with malloc and enlarge it as
    // needed.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool writeJpeg(JpegWriter* writer, const unsigned char* rgba, int width, int height, int quality) {
    if (setjmp(writer->errors.jump)) return false;
    jpeg_create_compress(&writer->info);
    jpeg_mem_dest(&writer->info, &writer->buffer, &writer->size);
    writer->info.image_width = static_cast<JDIMENSION>(width);
    writer->info.image_height = static_cast<JDIMENSION>(height);
    writer->info.input_components = 4;
    writer->info.in_color_space = JCS_EXT_RGBX;  // the alpha byte is skipped
    // The defaults depend on in_color_space, so it is set first; they also install quality tables,
    // so the requested quality has to come after them.
    jpeg_set_defaults(&writer->info);
    jpeg_set_quality(&writer->info, quality, TRUE);
    jpeg_start_compress(&writer->info, TRUE);
    size_t stride = static_cast<size_t>(width) * 4;
    while (writer->info.next_scanline < writer->info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgba + stride * writer->info.next_scanline);
        jpeg_write_scanlines(&writer->info, &row, 1);
    }
    // Flushes the last bytes and stores the final buffer and length in the writer; before this,
    // size is not the length of the picture.
    jpeg_finish_compress(&writer->info);
    return true;
}

}  // namespace

bool decodeJpeg(const unsigned char* bytes, size_t size, int maxDimension, DecodedPixels* out,
                std::string* error, int fitWidth, int fitHeight) {
    if (size < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) {
        *error = "not a JPEG file";
        return false;
    }
    JpegReader reader;
    prepare(&reader);
    bool ok = readJpeg(&reader, bytes, size, maxDimension, fitWidth, fitHeight, out);
    jpeg_destroy_decompress(&reader.info);
    if (!ok) {
        *error = reader.errors.truncated ? "file is truncated" : reader.errors.message;
        *out = DecodedPixels();
    }
    return ok;
}

bool encodeJpeg(const unsigned char* rgba, int width, int height, int quality,
                std::vector<unsigned char>* out, std::string* error) {
    JpegWriter writer;
    prepare(&writer);
    bool ok = writeJpeg(&writer, rgba, width, height, quality);
    jpeg_destroy_compress(&writer.info);
    if (ok) {
        // Copied because the library's buffer is malloc memory, which a vector cannot take over.
        out->assign(writer.buffer, writer.buffer + writer.size);
    } else {
        *error = writer.errors.message;
        out->clear();
    }
    std::free(writer.buffer);
    return ok;
}

}  // namespace tin
