// The undo history as a file beside the picture's progress: the steps
// nearest the saved canvas, checked against the canvas they apply to (its
// size and a checksum of its pixels) and against damage (a checksum of the
// file). Little-endian throughout (docs/formats.md).
#include <zlib.h>

#include <cstdint>
#include <cstring>

#include "CanvasHistory.h"

namespace {

// A transfer that converts line endings changes the last two bytes, and the file is then refused
// at the first test.
constexpr char kMagic[8] = {'T', 'N', 'U', 'N', 'D', 'O', '\r', '\n'};
constexpr uint32_t kVersion = 1;
// 8 bytes of magic and six 32-bit fields make 32: version, width, height, canvas checksum, undo
// count and redo count.
constexpr size_t kHeaderBytes = sizeof kMagic + 6 * 4;
// The four numbers of the rectangle and the length of the packed pixels.
constexpr size_t kStepHeaderBytes = 5 * 4;
constexpr size_t kChecksumBytes = 4;

uint32_t checksumOf(const unsigned char* data, size_t size) {
    // This call returns the starting value; each chunk continues from the last result, so the sum
    // equals that of a single pass.
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GiB at a time (uInt).
    while (size > 0) {
        const size_t chunk = size < (size_t{1} << 30) ? size : (size_t{1} << 30);
        crc = crc32(crc, data, static_cast<uInt>(chunk));
        data += chunk;
        size -= chunk;
    }
    return static_cast<uint32_t>(crc);
}

void put32(std::vector<unsigned char>& out, uint32_t v) {
    // Lowest byte first: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A cursor over bytes it does not own, so the buffer must outlive it. m_at never passes m_size,
// which keeps the subtraction in the length tests from wrapping, and a failed read does not move
// it.
class Reader {
public:
    Reader(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}
    bool get32(uint32_t* v) {
        if (m_size - m_at < 4) return false;
        *v = 0;
        for (int i = 0; i < 4; ++i) *v |= static_cast<uint32_t>(m_data[m_at + i]) << (8 * i);
        m_at += 4;
        return true;
    }
    // Hands out a pointer into the buffer, not a copy.
    bool bytes(size_t n, const unsigned char** at) {
        if (m_size - m_at < n) return false;
        *at = m_data + m_at;
        m_at += n;
        return true;
    }
    bool atEnd() const { return m_at == m_size; }

private:
    const unsigned char* m_data;
    size_t m_size;
    size_t m_at = 0;
};

}  // namespace

std::vector<unsigned char> CanvasHistory::saveSteps(size_t maxSteps, size_t maxBytes) const {
    if (!isStarted() || !m_inSync || (m_undo.empty() && m_redo.empty())) return {};
    // The nearest steps first, one of each side in turn, while they fit.
    size_t bytes = kHeaderBytes + kChecksumBytes;
    size_t undoKept = 0, redoKept = 0;
    bool undoOpen = true, redoOpen = true;
    // A side closes for good at its first step that does not fit, because the steps beyond it can
    // only be applied after that one. A null step means the side has run out.
    auto take = [&](bool& open, size_t& kept, const Step* step) {
        if (!open) return;
        const size_t size = step ? kStepHeaderBytes + step->pixels.size() : 0;
        if (!step || undoKept + redoKept >= maxSteps || bytes + size > maxBytes) {
            open = false;
            return;
        }
        bytes += size;
        ++kept;
    };
    // With room for 20 steps, and 30 to undo and 3 to redo, the turns keep all 3 redo steps and
    // the nearest 17 undo steps, if the bytes allow.
    while (undoOpen || redoOpen) {
        take(undoOpen, undoKept, undoKept < m_undo.size() ? &m_undo[m_undo.size() - 1 - undoKept] : nullptr);
        take(redoOpen, redoKept, redoKept < m_redo.size() ? &m_redo[m_redo.size() - 1 - redoKept] : nullptr);
    }
    if (undoKept + redoKept == 0) return {};

    std::vector<unsigned char> out(kMagic, kMagic + sizeof kMagic);
    out.reserve(bytes);
    put32(out, kVersion);
    put32(out, static_cast<uint32_t>(m_width));
    put32(out, static_cast<uint32_t>(m_height));
    // Ties the steps to these exact pixels; applied to others, the differences would produce
    // garbage.
    put32(out, checksumOf(m_copy.data(), m_copy.size()));
    put32(out, static_cast<uint32_t>(undoKept));
    put32(out, static_cast<uint32_t>(redoKept));
    auto putStep = [&](const Step& step) {
        for (int v : {step.area.x, step.area.y, step.area.width, step.area.height})
            put32(out, static_cast<uint32_t>(v));
        put32(out, static_cast<uint32_t>(step.pixels.size()));
        out.insert(out.end(), step.pixels.begin(), step.pixels.end());
    };
    // Undo steps oldest first; redo steps in the order they are redone.
    for (size_t i = m_undo.size() - undoKept; i < m_undo.size(); ++i) putStep(m_undo[i]);
    // The next step to redo is at the back of m_redo, hence the count from the end.
    for (size_t i = 0; i < redoKept; ++i) putStep(m_redo[m_redo.size() - 1 - i]);
    // Covers everything written so far, the magic included; loadSteps sums the same range.
    put32(out, checksumOf(out.data(), out.size()));
    return out;
}

bool CanvasHistory::loadSteps(const std::vector<unsigned char>& file, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (!isStarted() || !m_inSync) return fail("the canvas has no history to add to");
    // The size is tested first, so that the magic can be read and the subtraction below cannot
    // wrap.
    if (file.size() < kHeaderBytes + kChecksumBytes || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        return fail("it is not an undo history");
    const size_t body = file.size() - kChecksumBytes;
    Reader tail(file.data() + body, kChecksumBytes);
    uint32_t stored = 0;
    tail.get32(&stored);
    if (stored != checksumOf(file.data(), body)) return fail("it is damaged (its checksum does not match)");

    Reader in(file.data() + sizeof kMagic, body - sizeof kMagic);
    uint32_t version, width, height, canvas, undoCount, redoCount;
    // These six reads cannot fail, as the size test above made sure of a full header.
    in.get32(&version);
    in.get32(&width);
    in.get32(&height);
    in.get32(&canvas);
    in.get32(&undoCount);
    in.get32(&redoCount);
    if (version != kVersion) return fail("it is of another version");
    if (width != static_cast<uint32_t>(m_width) || height != static_cast<uint32_t>(m_height))
        return fail("it was saved from a canvas of another size");
    if (canvas != checksumOf(m_copy.data(), m_copy.size()))
        return fail("it does not match the progress picture (saved from other pixels)");
    if (undoCount > kKeptSteps || redoCount > kKeptSteps) return fail("it holds more steps than are kept");

    // Steps are gathered here and moved into the history only at the end, so a bad file changes
    // nothing.
    std::deque<Step> undo;
    std::vector<Step> redo;
    for (uint32_t i = 0; i < undoCount + redoCount; ++i) {
        uint32_t v[5];
        for (uint32_t& field : v)
            if (!in.get32(&field)) return fail("it is cut short");
        const PixelRect area{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                             static_cast<int>(v[3])};
        // The subtractions come after the tests on x and y, so they cannot wrap. On a canvas 100
        // wide, x = 90 with width 20 fails because 20 > 10. Negative numbers arrive as huge
        // unsigned ones and fail too.
        if (v[0] >= width || v[1] >= height || v[2] == 0 || v[3] == 0 || v[2] > width - v[0] ||
            v[3] > height - v[1])
            return fail("a step lies outside the canvas");
        const unsigned char* pixels = nullptr;
        // keep refuses an empty difference, so a length of zero cannot come from a real step.
        if (v[4] == 0 || !in.bytes(v[4], &pixels)) return fail("a step is cut short");
        Step step{area, std::vector<unsigned char>(pixels, pixels + v[4])};
        if (i < undoCount) {
            undo.push_back(std::move(step));
        } else {
            // The file lists redo steps in the order they are redone; inserting each at the front
            // turns A, B into B, A, with A at the back where redo takes it.
            redo.insert(redo.begin(), std::move(step));  // the next to redo last
        }
    }
    if (!in.atEnd()) return fail("it has bytes after its last step");
    m_undo = std::move(undo);
    m_redo = std::move(redo);
    // The loaded steps may outgrow this history's own budget, in which case some are dropped at
    // once.
    keepWithinBudget();
    return true;
}
