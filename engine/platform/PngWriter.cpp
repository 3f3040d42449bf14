#include "engine/platform/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"

namespace tin {

namespace {

constexpr unsigned char kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
constexpr unsigned char kSubFilter = 1;
// Pictures with fewer bytes of rows than this per stripe are not worth a
// thread; a canvas of a phone's screen is split in four.
constexpr size_t kStripeBytes = 256 * 1024;
constexpr unsigned kMaxStripes = 4;
// A PNG chunk holds at most 2^31 - 1 bytes.
constexpr size_t kMaxChunk = 1u << 30;

void put32(std::vector<unsigned char>* out, uint32_t value) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
        static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    out->insert(out->end(), bytes, bytes + 4);
}

void putChunk(std::vector<unsigned char>* out, const char type[4], const unsigned char* data, size_t size) {
    put32(out, static_cast<uint32_t>(size));
    const size_t start = out->size();
    out->insert(out->end(), type, type + 4);
    if (size) out->insert(out->end(), data, data + size);
    put32(out, static_cast<uint32_t>(crc32(0, out->data() + start, static_cast<uInt>(size + 4))));
}

// One row as the file stores it: the filter byte, then each byte less the
// same channel of the pixel before. A premultiplied source is divided by
// alpha first (as a straight-alpha Image would hold it); without alpha the
// fourth byte is dropped.
class RowFilter {
public:
    RowFilter(int width, bool premultiplied, bool withAlpha)
        : m_width(width),
          m_premultiplied(premultiplied),
          m_channels(withAlpha ? 4 : 3),
          m_straight(premultiplied ? static_cast<size_t>(width) * 4 : 0),
          m_row(1 + static_cast<size_t>(width) * m_channels) {}

    size_t size() const { return m_row.size(); }

    const unsigned char* filter(const unsigned char* source) {
        if (m_premultiplied) source = unpremultiply(source);
        unsigned char* out = m_row.data();
        out[0] = kSubFilter;
        ++out;
        if (m_channels == 4) {
            const size_t bytes = static_cast<size_t>(m_width) * 4;
            std::memcpy(out, source, std::min<size_t>(4, bytes));
            for (size_t i = 4; i < bytes; ++i) out[i] = static_cast<unsigned char>(source[i] - source[i - 4]);
        } else {
            unsigned char before[3] = {0, 0, 0};
            for (int x = 0; x < m_width; ++x, source += 4, out += 3) {
                for (int c = 0; c < 3; ++c) {
                    out[c] = static_cast<unsigned char>(source[c] - before[c]);
                    before[c] = source[c];
                }
            }
        }
        return m_row.data();
    }

private:
    const unsigned char* unpremultiply(const unsigned char* source) {
        std::memcpy(m_straight.data(), source, m_straight.size());
        unpremultiplyRgba(m_straight.data(), m_straight.size());
        return m_straight.data();
    }

    int m_width;
    bool m_premultiplied;
    int m_channels;
    std::vector<unsigned char> m_straight;
    std::vector<unsigned char> m_row;
};

// A run of rows deflated on its own, ended on a byte boundary (a sync
// flush) so that stripes laid end to end make one deflate stream; the last
// stripe ends the stream.
struct Stripe {
    int firstRow = 0;
    int endRow = 0;
    bool last = false;
    std::vector<unsigned char> deflated;
    uLong adler = 1;
    size_t bytesIn = 0;
    bool ok = false;
};

bool pump(z_stream* z, std::vector<unsigned char>* out, size_t* used, int flush) {
    for (;;) {
        if (z->avail_out == 0) {
            *used = out->size();
            out->resize(out->size() * 2);
            z->next_out = out->data() + *used;
            z->avail_out = static_cast<uInt>(out->size() - *used);
        }
        const int rc = deflate(z, flush);
        if (rc == Z_STREAM_ERROR) return false;
        *used = out->size() - z->avail_out;
        if (flush == Z_FINISH) {
            if (rc == Z_STREAM_END) return true;
        } else if (z->avail_in == 0 && z->avail_out != 0) {
            return true;
        }
    }
}

void deflateStripe(const PixelRowsView& pixels, const PngWriteOptions& options, Stripe* stripe) {
    z_stream z{};
    if (deflateInit2(&z, options.compressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    RowFilter rows(pixels.width, pixels.premultiplied, options.withAlpha);
    const size_t rowCount = static_cast<size_t>(stripe->endRow - stripe->firstRow);
    // Flat colours shrink to a few percent; the buffer grows if they do not.
    stripe->deflated.resize(std::max<size_t>(4096, rows.size() * rowCount / 16));
    size_t used = 0;
    z.next_out = stripe->deflated.data();
    z.avail_out = static_cast<uInt>(stripe->deflated.size());
    bool ok = true;
    for (int y = stripe->firstRow; ok && y < stripe->endRow; ++y) {
        const unsigned char* row = rows.filter(pixels.rowFromTop(y));
        stripe->adler = adler32(stripe->adler, row, static_cast<uInt>(rows.size()));
        z.next_in = const_cast<Bytef*>(row);
        z.avail_in = static_cast<uInt>(rows.size());
        const int flush = y + 1 < stripe->endRow ? Z_NO_FLUSH : (stripe->last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = pump(&z, &stripe->deflated, &used, flush);
    }
    deflateEnd(&z);
    stripe->deflated.resize(used);
    stripe->bytesIn = rows.size() * rowCount;
    stripe->ok = ok;
}

unsigned stripeCount(const PixelRowsView& pixels) {
#ifdef __EMSCRIPTEN__
    // In the browser a thread comes from a small pool of workers, and one
    // beyond it starts only once the page's main thread has gone back to the
    // browser: a save waiting for it there would wait for ever.
    (void)pixels;
    return 1;
#else
    const size_t bytes = static_cast<size_t>(pixels.width) * 4 * static_cast<size_t>(pixels.height);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t wanted = std::max<size_t>(1, bytes / kStripeBytes);
    return static_cast<unsigned>(
        std::min<size_t>({wanted, kMaxStripes, cores, static_cast<size_t>(pixels.height)}));
#endif
}

// Every stripe but the first on a thread of its own; a thread that cannot
// be started leaves its stripe to this one.
void deflateStripes(const PixelRowsView& pixels, const PngWriteOptions& options,
                    std::vector<Stripe>* stripes) {
    std::vector<std::thread> helpers;
    std::vector<Stripe*> here{&(*stripes)[0]};
    for (size_t i = 1; i < stripes->size(); ++i) {
        Stripe* stripe = &(*stripes)[i];
        try {
            helpers.emplace_back([&pixels, &options, stripe] { deflateStripe(pixels, options, stripe); });
        } catch (const std::system_error&) {
            here.push_back(stripe);
        }
    }
    for (Stripe* stripe : here) deflateStripe(pixels, options, stripe);
    for (std::thread& helper : helpers) helper.join();
}

std::vector<unsigned char> zlibStream(const std::vector<Stripe>& stripes) {
    std::vector<unsigned char> stream;
    size_t size = 6;
    for (const Stripe& stripe : stripes) size += stripe.deflated.size();
    stream.reserve(size);
    // Deflate with a 32 KB window; the check bits make the header a multiple of 31.
    stream.push_back(0x78);
    stream.push_back(0x01);
    uLong adler = adler32(0, nullptr, 0);
    for (const Stripe& stripe : stripes) {
        stream.insert(stream.end(), stripe.deflated.begin(), stripe.deflated.end());
        adler = adler32_combine(adler, stripe.adler, static_cast<z_off_t>(stripe.bytesIn));
    }
    put32(&stream, static_cast<uint32_t>(adler));
    return stream;
}

}  // namespace

bool encodePngRows(const PixelRowsView& pixels, const PngWriteOptions& options,
                   std::vector<unsigned char>* out, std::string* error) {
    out->clear();
    if (!pixels.rgba || pixels.width <= 0 || pixels.height <= 0) {
        *error = "no pixels";
        return false;
    }
    PngWriteOptions checked = options;
    checked.compressionLevel = std::clamp(options.compressionLevel, 0, 9);
    const unsigned count = stripeCount(pixels);
    std::vector<Stripe> stripes(count);
    for (unsigned i = 0; i < count; ++i) {
        stripes[i].firstRow = static_cast<int>(static_cast<long long>(pixels.height) * i / count);
        stripes[i].endRow = static_cast<int>(static_cast<long long>(pixels.height) * (i + 1) / count);
        stripes[i].last = i + 1 == count;
    }
    deflateStripes(pixels, checked, &stripes);
    for (const Stripe& stripe : stripes) {
        if (!stripe.ok) {
            *error = "deflate failed";
            return false;
        }
    }
    const std::vector<unsigned char> stream = zlibStream(stripes);

    out->reserve(stream.size() + 64);
    out->insert(out->end(), kSignature, kSignature + sizeof kSignature);
    const uint32_t w = static_cast<uint32_t>(pixels.width);
    const uint32_t h = static_cast<uint32_t>(pixels.height);
    const unsigned char header[13] = {static_cast<unsigned char>(w >> 24),
                                      static_cast<unsigned char>(w >> 16),
                                      static_cast<unsigned char>(w >> 8),
                                      static_cast<unsigned char>(w),
                                      static_cast<unsigned char>(h >> 24),
                                      static_cast<unsigned char>(h >> 16),
                                      static_cast<unsigned char>(h >> 8),
                                      static_cast<unsigned char>(h),
                                      8,  // bits per channel
                                      static_cast<unsigned char>(options.withAlpha ? 6 : 2),  // RGBA or RGB
                                      0,
                                      0,
                                      0};  // deflate, adaptive filtering, no interlace
    putChunk(out, "IHDR", header, sizeof header);
    for (size_t at = 0; at < stream.size(); at += kMaxChunk)
        putChunk(out, "IDAT", stream.data() + at, std::min(kMaxChunk, stream.size() - at));
    putChunk(out, "IEND", nullptr, 0);
    return true;
}

bool writePngFile(const PixelRowsView& pixels, const PngWriteOptions& options, const std::string& path) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (!encodePngRows(pixels, options, &bytes, &error)) {
        TIN_LOGE("image", "cannot encode %s (%dx%d): %s", path.c_str(), pixels.width, pixels.height,
                 error.c_str());
        return false;
    }
    return writeFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace tin
