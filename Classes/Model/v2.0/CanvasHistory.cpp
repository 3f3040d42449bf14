#include "CanvasHistory.h"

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
        m_canvas = tin::RefPtr<tin::RenderTextureNode>();
        return false;
    }
    m_inSync = true;
    return true;
}

// GL reads rows bottom-up; the reader turns them top-down, so they are
// turned back here, into the order the texture takes them in.
bool CanvasHistory::readCanvas(const PixelRect& area, std::vector<unsigned char>& rows) const {
    tin::Renderer::getInstance()->render();
    tin::RefPtr<tin::Image> image = tin::readFramebuffer(m_canvas->getRenderTexture()->getFramebuffer(),
                                                         area.x, area.y, area.width, area.height, false);
    if (!image) return false;
    const size_t stride = rowBytes(area);
    rows.resize(stride * static_cast<size_t>(area.height));
    const unsigned char* top = image->getData();
    for (int row = 0; row < area.height; ++row)
        std::memcpy(rows.data() + stride * static_cast<size_t>(row),
                    top + stride * static_cast<size_t>(area.height - 1 - row), stride);
    return true;
}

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

void CanvasHistory::putIntoCopy(const PixelRect& area, const std::vector<unsigned char>& rows) {
    const size_t stride = rowBytes(area);
    const size_t canvasStride = static_cast<size_t>(m_width) * 4;
    for (int row = 0; row < area.height; ++row)
        std::memcpy(m_copy.data() + canvasStride * static_cast<size_t>(area.y + row) +
                        static_cast<size_t>(area.x) * 4,
                    rows.data() + stride * static_cast<size_t>(row), stride);
}

bool CanvasHistory::record(const PixelRect& dirty) {
    if (!isStarted()) return false;
    const PixelRect area = dirty.clippedTo(m_width, m_height);
    if (area.isEmpty()) return false;
    std::vector<unsigned char> after;
    if (!readCanvas(area, after)) {
        TIN_LOGE("CanvasHistory", "a step cannot be read back: it cannot be undone");
        m_inSync = false;
        return false;
    }
    if (sameAsCopy(area, after)) return false;
    std::vector<unsigned char> before = packCopy(area);
    putIntoCopy(area, after);
    if (before.empty()) {
        TIN_LOGE("CanvasHistory", "a step's pixels cannot be packed: it cannot be undone");
        return false;
    }
    keep(area, std::move(before));
    return true;
}

bool CanvasHistory::paintOnCpu(const PixelRect& rect,
                               const std::function<bool(unsigned char*, size_t)>& paint) {
    if (!isStarted() || !m_inSync) return false;
    const PixelRect area = rect.clippedTo(m_width, m_height);
    if (area.isEmpty()) return false;
    std::vector<unsigned char> before = packCopy(area);
    if (before.empty()) return false;
    if (!paint(copyRow(area, 0), static_cast<size_t>(m_width) * 4)) return true;
    if (!uploadCopy(area)) {
        TIN_LOGE("CanvasHistory", "a change cannot be uploaded to the canvas");
        std::vector<unsigned char> rows(rowBytes(area) * static_cast<size_t>(area.height));
        if (unpackPixels(before, rows.data(), static_cast<size_t>(area.pixelCount())))
            putIntoCopy(area, rows);
        return false;
    }
    keep(area, std::move(before));
    return true;
}

bool CanvasHistory::sameAsCopy(const PixelRect& area, const std::vector<unsigned char>& rows) const {
    const size_t stride = rowBytes(area);
    for (int row = 0; row < area.height; ++row)
        if (std::memcmp(rows.data() + stride * static_cast<size_t>(row), copyRow(area, row), stride) != 0)
            return false;
    return true;
}

const unsigned char* CanvasHistory::copyRow(const PixelRect& area, int row) const {
    return m_copy.data() + static_cast<size_t>(m_width) * 4 * static_cast<size_t>(area.y + row) +
           static_cast<size_t>(area.x) * 4;
}

unsigned char* CanvasHistory::copyRow(const PixelRect& area, int row) {
    return const_cast<unsigned char*>(static_cast<const CanvasHistory*>(this)->copyRow(area, row));
}

std::vector<unsigned char> CanvasHistory::packCopy(const PixelRect& area) const {
    return packPixels(copyRow(area, 0), area.width, area.height, static_cast<size_t>(m_width) * 4);
}

// Whole rows of the copy go up as they lie; a narrower area is gathered.
bool CanvasHistory::uploadCopy(const PixelRect& area) {
    tin::Renderer::getInstance()->render();  // queued draws land before these pixels
    tin::Texture2D* texture = m_canvas->getTexture();
    if (area.x == 0 && area.width == m_width)
        return texture->updateSubImage(0, area.y, area.width, area.height, copyRow(area, 0));
    return texture->updateSubImage(area.x, area.y, area.width, area.height, copyOf(area).data());
}

void CanvasHistory::keep(const PixelRect& area, std::vector<unsigned char> before) {
    m_undo.push_back(Step{area, std::move(before)});
    m_redo.clear();
    keepWithinBudget();
}

bool CanvasHistory::swap(Step& step) {
    std::vector<unsigned char> theirs(rowBytes(step.area) * static_cast<size_t>(step.area.height));
    if (!unpackPixels(step.pixels, theirs.data(), static_cast<size_t>(step.area.pixelCount()))) {
        TIN_LOGE("CanvasHistory", "a step's pixels cannot be unpacked");
        return false;
    }
    tin::Renderer::getInstance()->render();  // queued draws land before the pixels are replaced
    std::vector<unsigned char> ours = packCopy(step.area);
    if (ours.empty()) return false;
    if (!m_canvas->getTexture()->updateSubImage(step.area.x, step.area.y, step.area.width, step.area.height,
                                                theirs.data()))
        return false;
    step.pixels = std::move(ours);
    putIntoCopy(step.area, theirs);
    return true;
}

bool CanvasHistory::undo() {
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
    size_t bytes = m_copy.capacity();
    for (const Step& s : m_undo) bytes += s.pixels.capacity();
    for (const Step& s : m_redo) bytes += s.pixels.capacity();
    return bytes;
}

void CanvasHistory::keepWithinBudget() {
    while (byteSize() > m_budget && m_undo.size() + m_redo.size() > 1) {
        if (m_undo.size() > 1 || m_redo.empty()) {
            m_undo.pop_front();
        } else {
            m_redo.erase(m_redo.begin());
        }
    }
}
