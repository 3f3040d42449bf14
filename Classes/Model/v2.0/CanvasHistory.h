#pragma once
// The undo and redo history of a canvas. It keeps a copy of the canvas as
// of its last step; a step keeps only the pixels of the rectangle it
// changed, as they were before it, packed (PixelPacking). Undoing a step swaps those
// pixels with the canvas's (which the step keeps for a redo), so both ways
// restore the canvas byte for byte.
//
// Memory is bounded: when the steps and the copy outgrow the budget, the
// oldest steps are forgotten (the newest one is always kept).
// Main-loop thread, with the canvas's GL context current.
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "DirtyArea.h"
#include "engine/base/Ref.h"
#include "engine/scene/RenderTextureNode.h"

class CanvasHistory {
public:
    static constexpr size_t kDefaultBudget = size_t{32} << 20;

    explicit CanvasHistory(size_t budget = kDefaultBudget) : m_budget(budget) {}

    // Takes the canvas as it is now as the state before the first step and
    // forgets every step. False (logged) when it cannot be read back.
    bool start(tin::RenderTextureNode* canvas);
    bool isStarted() const { return m_canvas.get() != nullptr; }

    // Closes one step: the pixels of `area` may have changed since the last
    // one. False when nothing in it changed (no step is made) or the history
    // is not started. A new step drops the steps that were undone.
    bool record(const PixelRect& area);
    // A change computed on the CPU, as one step: `paint` changes the copy's
    // pixels of `area` (clipped to the canvas) in place, given the first
    // row (premultiplied RGBA, rows bottom-up, `stride` bytes apart), and
    // says whether it changed any. The result goes to the canvas in one
    // upload and nothing is read back. Only while the copy is the canvas,
    // i.e. every draw since the last step has been recorded (the caller sees
    // to that). False, with nothing changed, when not started or the upload
    // fails; true also when no pixel changed (no step then).
    bool paintOnCpu(const PixelRect& area,
                    const std::function<bool(unsigned char* rows, size_t stride)>& paint);
    // False, changing nothing, when there is no step to undo or redo.
    bool undo();
    bool redo();

    size_t undoSteps() const { return m_undo.size(); }
    size_t redoSteps() const { return m_redo.size(); }
    // The bytes it holds: the steps' pixels and the copy of the canvas.
    size_t byteSize() const;

private:
    struct Step {
        PixelRect area;
        std::vector<unsigned char> pixels;  // packed, rows bottom-up
    };

    bool readCanvas(const PixelRect& area, std::vector<unsigned char>& rows) const;
    bool sameAsCopy(const PixelRect& area, const std::vector<unsigned char>& rows) const;
    unsigned char* copyRow(const PixelRect& area, int row);
    const unsigned char* copyRow(const PixelRect& area, int row) const;
    std::vector<unsigned char> packCopy(const PixelRect& area) const;
    bool uploadCopy(const PixelRect& area);
    // A step of these packed pixels from before it.
    void keep(const PixelRect& area, std::vector<unsigned char> before);
    std::vector<unsigned char> copyOf(const PixelRect& area) const;
    void putIntoCopy(const PixelRect& area, const std::vector<unsigned char>& rows);
    // Gives the canvas (and the copy) the step's pixels and keeps the
    // canvas's own in the step instead.
    bool swap(Step& step);
    void keepWithinBudget();

    size_t m_budget;
    tin::RefPtr<tin::RenderTextureNode> m_canvas;
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_copy;  // the whole canvas, rows bottom-up
    // False once a step could not be read back: the copy is stale then.
    bool m_inSync = false;
    std::deque<Step> m_undo;   // oldest first
    std::vector<Step> m_redo;  // the next to redo last
};
