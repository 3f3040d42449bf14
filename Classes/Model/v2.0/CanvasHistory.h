#pragma once
// The undo and redo history of a canvas. It keeps a copy of the canvas as
// of its last step; a step keeps only the pixels of the rectangle it
// changed, as they were before it, deflated. Undoing a step swaps those
// pixels with the canvas's (which the step keeps for a redo), so both ways
// restore the canvas byte for byte.
//
// Memory is bounded: when the steps and the copy outgrow the budget, the
// oldest steps are forgotten (the newest one is always kept).
// Main-loop thread, with the canvas's GL context current.
#include <cstddef>
#include <deque>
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
        std::vector<unsigned char> pixels;  // deflated, rows bottom-up
    };

    bool readCanvas(const PixelRect& area, std::vector<unsigned char>& rows) const;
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
    std::deque<Step> m_undo;            // oldest first
    std::vector<Step> m_redo;           // the next to redo last
};
