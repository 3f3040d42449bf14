/*
 * Makes changes to a canvas reversible by comparing it with a CPU copy and keeping the packed
 * exclusive or of the two. A change is either drawn by GL, and record then reads its area back, or
 * painted into the copy by paintOnCpu and then uploaded; either way keep stores the step and drops
 * the undone ones. undo and redo share swap, which applies a step to the copy and uploads the
 * area, and then move the step to the other stack. start must succeed first, because it takes the
 * copy that the rest compares with.
 */
#include "CanvasHistory.h"

#include <cstdint>
#include <cstring>

#include "PixelPacking.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace {

size_t rowBytes(const PixelRect& area) {
    return static_cast<size_t>(area.width) * 4;
}

}  // namespace

bool CanvasHistory::start(tin::RenderTextureNode* canvas) {
    // The old steps go before any check, so a failed start leaves no steps that belong to another
    // canvas.
    m_undo.clear();
    m_redo.clear();
    m_canvas = tin::RefPtr<tin::RenderTextureNode>();
    m_copy.clear();
    m_inSync = false;
    if (!canvas || !canvas->getRenderTexture()) return false;
    m_canvas = tin::RefPtr<tin::RenderTextureNode>(canvas);
    m_width = canvas->getRenderTexture()->getPixelsWide();
    m_height = canvas->getRenderTexture()->getPixelsHigh();
    if (!readCanvas(PixelRect{0, 0, m_width, m_height}, m_copy)) {
        TIN_LOGE("CanvasHistory", "the %d x %d canvas cannot be read back: no undo", m_width, m_height);
        // Dropping the canvas makes isStarted false, which turns the later calls away.
        m_canvas = tin::RefPtr<tin::RenderTextureNode>();
        return false;
    }
    m_inSync = true;
    return true;
}

// GL reads rows bottom-up; the reader turns them top-down, so they are
// turned back here, into the order the texture takes them in.
bool CanvasHistory::readCanvas(const PixelRect& area, std::vector<unsigned char>& rows) const {
    // Queued draws have to reach the framebuffer first, or the read would miss them.
    tin::Renderer::getInstance()->render();
    tin::RefPtr<tin::Image> image = tin::readFramebuffer(m_canvas->getRenderTexture()->getFramebuffer(),
                                                         area.x, area.y, area.width, area.height, false);
    if (!image) return false;
    const size_t stride = rowBytes(area);
    rows.resize(stride * static_cast<size_t>(area.height));
    const unsigned char* top = image->getData();
    // With a height of 3, row 0 of the result comes from row 2 of the image.
    for (int row = 0; row < area.height; ++row)
        std::memcpy(rows.data() + stride * static_cast<size_t>(row),
                    top + stride * static_cast<size_t>(area.height - 1 - row), stride);
    return true;
}

// Gathers the area's rows without gaps; in m_copy they lie m_width * 4 bytes apart.
std::vector<unsigned char> CanvasHistory::copyOf(const PixelRect& area) const {
    const size_t stride = rowBytes(area);
    const size_t canvasStride = static_cast<size_t>(m_width) * 4;
    std::vector<unsigned char> rows(stride * static_cast<size_t>(area.height));
    for (int row = 0; row < area.height; ++row)
        std::memcpy(rows.data() + stride * static_cast<size_t>(row),
                    m_copy.data() + canvasStride * static_cast<size_t>(area.y + row) +
                        static_cast<size_t>(area.x) * 4,
                    stride);
    return rows;
}

// Until this runs, the copy still holds the pixels of the last step, so it serves as the "before"
// and the read back as the "after". Each changed row is then written into the copy, which makes it
// the "before" of the next step.
bool CanvasHistory::record(const PixelRect& dirty) {
    if (!isStarted()) return false;
    const PixelRect area = dirty.clippedTo(m_width, m_height);
    if (area.isEmpty()) return false;
    std::vector<unsigned char> after;
    if (!readCanvas(area, after)) {
        TIN_LOGE("CanvasHistory", "a step cannot be read back: it cannot be undone");
        // The canvas now holds pixels the copy lacks. Only a new start sets this flag again; until
        // then paintOnCpu, discard, saveSteps and loadSteps refuse.
        m_inSync = false;
        return false;
    }
    const size_t stride = rowBytes(area);
    PixelPacker difference;
    bool changed = false;
    for (int y = 0; y < area.height; ++y) {
        unsigned char* ours = copyRow(area, y);
        const unsigned char* now = after.data() + stride * static_cast<size_t>(y);
        if (std::memcmp(ours, now, stride) == 0) {
            // An unchanged row still takes its place in the difference, because applyToCopy finds
            // rows by their position in the whole rectangle.
            difference.addZeros(static_cast<size_t>(area.width));
            continue;
        }
        changed = true;
        difference.addDifference(ours, now, static_cast<size_t>(area.width));
        std::memcpy(ours, now, stride);
    }
    if (!changed) return false;
    return keep(area, difference.finish());
}

bool CanvasHistory::paintOnCpu(const PixelRect& rect, const std::function<void(int, unsigned char*)>& paint) {
    if (!isStarted() || !m_inSync) return false;
    // paint sees the clipped area: for a rect that begins at x = -5, y = -5, its row 0 is canvas
    // row 0 and its first pixel is column 0.
    const PixelRect area = rect.clippedTo(m_width, m_height);
    if (area.isEmpty()) return false;
    // Row by row, while each row is still in the processor's cache: the old
    // pixels, the paint, the difference.
    const size_t stride = rowBytes(area);
    PixelPacker difference;
    std::vector<unsigned char> old(stride);
    bool changed = false;
    for (int y = 0; y < area.height; ++y) {
        unsigned char* pixels = copyRow(area, y);
        // paint overwrites the copy's own row, so the old pixels must be saved first.
        std::memcpy(old.data(), pixels, stride);
        paint(y, pixels);
        if (std::memcmp(old.data(), pixels, stride) == 0) {
            difference.addZeros(static_cast<size_t>(area.width));
            continue;
        }
        changed = true;
        difference.addDifference(old.data(), pixels, static_cast<size_t>(area.width));
    }
    if (!changed) return true;
    // Packed before the upload, since the difference is also what takes the paint back out of the
    // copy if the upload fails.
    std::vector<unsigned char> packed = difference.finish();
    if (!uploadCopy(area)) {
        TIN_LOGE("CanvasHistory", "a change cannot be uploaded to the canvas: it is not made");
        // When the paint cannot be taken back, the copy holds pixels the canvas never got and
        // counts as stale.
        if (packed.empty() || !applyToCopy(area, packed)) m_inSync = false;
        return false;
    }
    keep(area, std::move(packed));  // made even when it cannot be kept as a step (logged)
    return true;
}

// Eight bytes at a time: undo and redo run it over every pixel of a step.
void CanvasHistory::exclusiveOr(const unsigned char* a, const unsigned char* b, unsigned char* out,
                                size_t bytes) {
    // memcpy moves the words because rows need not be 8-byte aligned. For 20 bytes, two words are
    // done here and the last 4 bytes one by one below. out may be the same buffer as a, as in
    // applyToCopy, since each word is read before it is written.
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        x ^= y;
        std::memcpy(out + i, &x, 8);
    }
    for (; i < bytes; ++i) out[i] = static_cast<unsigned char>(a[i] ^ b[i]);
}

const unsigned char* CanvasHistory::copyRow(const PixelRect& area, int row) const {
    // For a canvas 100 wide and an area at x = 10, y = 5, row 2 starts at 400 * 7 + 40 = byte
    // 2840.
    return m_copy.data() + static_cast<size_t>(m_width) * 4 * static_cast<size_t>(area.y + row) +
           static_cast<size_t>(area.x) * 4;
}

unsigned char* CanvasHistory::copyRow(const PixelRect& area, int row) {
    return const_cast<unsigned char*>(static_cast<const CanvasHistory*>(this)->copyRow(area, row));
}

bool CanvasHistory::applyToCopy(const PixelRect& area, const std::vector<unsigned char>& packed) {
    const size_t stride = rowBytes(area);
    std::vector<unsigned char> difference(stride * static_cast<size_t>(area.height));
    // The whole difference is unpacked before the copy is touched, so a false return leaves the
    // copy as it was.
    if (!unpackPixels(packed, difference.data(), static_cast<size_t>(area.pixelCount()))) return false;
    for (int y = 0; y < area.height; ++y) {
        unsigned char* ours = copyRow(area, y);
        exclusiveOr(ours, difference.data() + stride * static_cast<size_t>(y), ours, stride);
    }
    return true;
}

// Whole rows of the copy go up as they lie; a narrower area is gathered.
bool CanvasHistory::uploadCopy(const PixelRect& area) {
    tin::Renderer::getInstance()->render();  // queued draws land before these pixels
    tin::Texture2D* texture = m_canvas->getTexture();
    if (area.x == 0 && area.width == m_width)
        return texture->updateSubImage(0, area.y, area.width, area.height, copyRow(area, 0));
    return texture->updateSubImage(area.x, area.y, area.width, area.height, copyOf(area).data());
}

bool CanvasHistory::discard(const PixelRect& dirty) {
    if (!isStarted() || !m_inSync) return false;
    const PixelRect area = dirty.clippedTo(m_width, m_height);
    // An empty area counts as success: there is nothing to take back.
    if (area.isEmpty()) return true;
    return uploadCopy(area);
}

bool CanvasHistory::keep(const PixelRect& area, std::vector<unsigned char> difference) {
    if (difference.empty()) {
        TIN_LOGE("CanvasHistory", "a step's pixels cannot be packed: it cannot be undone");
        return false;
    }
    m_undo.push_back(Step{area, std::move(difference)});
    // The undone steps are differences against pixels that the new step has replaced, so they no
    // longer apply.
    m_redo.clear();
    keepWithinBudget();
    return true;
}

// The copy is the canvas as the step left it (undo) or found it (redo): the
// difference turns it into the other.
bool CanvasHistory::swap(const Step& step) {
    if (!applyToCopy(step.area, step.pixels)) {
        TIN_LOGE("CanvasHistory", "a step's pixels cannot be unpacked");
        return false;
    }
    if (uploadCopy(step.area)) return true;
    // The same difference applied twice cancels out (5 ^ 3 = 6, 6 ^ 3 = 5), so the copy matches
    // the canvas again after a failed upload.
    applyToCopy(step.area, step.pixels);
    return false;
}

bool CanvasHistory::undo() {
    // swap comes before the step is moved, so a failure leaves both stacks unchanged.
    if (!isStarted() || m_undo.empty() || !swap(m_undo.back())) return false;
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    return true;
}

bool CanvasHistory::redo() {
    if (!isStarted() || m_redo.empty() || !swap(m_redo.back())) return false;
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    return true;
}

size_t CanvasHistory::byteSize() const {
    // Capacity rather than size, so that reserved but unused memory counts towards the budget too.
    size_t bytes = m_copy.capacity();
    for (const Step& s : m_undo) bytes += s.pixels.capacity();
    for (const Step& s : m_redo) bytes += s.pixels.capacity();
    return bytes;
}

void CanvasHistory::keepWithinBudget() {
    // The copy is part of byteSize, so a large canvas can exceed the budget by itself; the loop
    // then stops at one remaining step.
    while (byteSize() > m_budget && m_undo.size() + m_redo.size() > 1) {
        // Undo steps go first, oldest first, down to one. With 1 undo and 3 redo steps left, the
        // redo steps go next, starting with the one furthest from the present canvas.
        if (m_undo.size() > 1 || m_redo.empty()) {
            m_undo.pop_front();
        } else {
            m_redo.erase(m_redo.begin());
        }
    }
}
