#pragma once
// The undo and redo history of a canvas. It keeps a copy of the canvas as
// of its last step; a step keeps only the rectangle it changed, as the
// difference (exclusive or) of its pixels before and after it, packed
// (PixelPacking): the pixels it did not change are zeros, which pack to
// nearly nothing. Undoing a step applies the difference to the canvas as
// the step left it, redoing applies it to the canvas as the step found it,
// so both ways restore the canvas byte for byte.
//
// Memory is bounded: when the steps and the copy outgrow the budget, the
// oldest steps are forgotten (the newest one is always kept).
// Main-loop thread, with the canvas's GL context current.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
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
    // A change computed on the CPU, as one step: `paint` is given each row
    // of `area` (clipped to the canvas; row 0 at the bottom, area.width
    // premultiplied RGBA pixels) to change in place. The result goes to the canvas in one upload and nothing
    // is read back. Only while the copy is the canvas, i.e. every draw since the last step has been recorded
    // (the caller sees to that). False, with nothing changed, when not started or the upload fails; true also
    // when no pixel changed (no step then).
    bool paintOnCpu(const PixelRect& area, const std::function<void(int row, unsigned char* pixels)>& paint);
    // Takes back what was drawn into `area` since the last step (a stroke
    // that turned out to be the start of a zoom): those pixels become the
    // copy's again, byte for byte, and no step is made. False when not
    // started, out of step with the canvas or the upload fails.
    bool discard(const PixelRect& area);
    // False, changing nothing, when there is no step to undo or redo.
    bool undo();
    bool redo();

    size_t undoSteps() const { return m_undo.size(); }
    size_t redoSteps() const { return m_redo.size(); }
    // The bytes it holds: the steps' pixels and the copy of the canvas.
    size_t byteSize() const;

    // --- kept with the picture's progress (CanvasHistoryFile.cpp) ---------------
    static constexpr size_t kKeptSteps = 20;
    static constexpr size_t kKeptBytes = size_t{4} << 20;
    // The steps nearest the canvas as it is now, undo and redo, at most
    // `maxSteps` in a file of at most `maxBytes` (docs/formats.md). Empty
    // when there is no step, or the copy is stale (a step could not be read).
    std::vector<unsigned char> saveSteps(size_t maxSteps = kKeptSteps, size_t maxBytes = kKeptBytes) const;
    // Takes the steps of such a file when it was saved from a canvas of this
    // size holding exactly the pixels this one holds now; false, with the
    // reason in *why and nothing changed, otherwise.
    bool loadSteps(const std::vector<unsigned char>& file, std::string* why);

private:
    struct Step {
        PixelRect area;
        std::vector<unsigned char> pixels;  // the packed difference, rows bottom-up
    };

    bool readCanvas(const PixelRect& area, std::vector<unsigned char>& rows) const;
    std::vector<unsigned char> copyOf(const PixelRect& area) const;
    unsigned char* copyRow(const PixelRect& area, int row);
    const unsigned char* copyRow(const PixelRect& area, int row) const;
    // out = a ^ b.
    static void exclusiveOr(const unsigned char* a, const unsigned char* b, unsigned char* out, size_t bytes);
    bool applyToCopy(const PixelRect& area, const std::vector<unsigned char>& packed);
    bool uploadCopy(const PixelRect& area);
    bool keep(const PixelRect& area, std::vector<unsigned char> difference);
    // Turns the canvas (and the copy) into the other side of the step.
    bool swap(const Step& step);
    void keepWithinBudget();

    size_t m_budget;
    tin::RefPtr<tin::RenderTextureNode> m_canvas;
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_copy;  // the whole canvas, rows bottom-up
    // False once a step could not be read back (or a change computed on the
    // CPU could neither be uploaded nor taken back): the copy is stale then.
    bool m_inSync = false;
    std::deque<Step> m_undo;   // oldest first
    std::vector<Step> m_redo;  // the next to redo last
};
