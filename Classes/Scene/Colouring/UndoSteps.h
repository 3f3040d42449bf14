#pragma once
// The painting's undo history and what makes its steps: the undo and redo
// controls, the step closed at the end of every gesture that painted, of
// every fill and of every reset, a stroke taken back, and the history kept
// beside the progress picture. The history starts once loading is done
// (the saved progress is then in the canvas). The colouring scene decides
// when (no finger on the picture) and marks the picture dirty.
// Main-loop thread only.
#include "Model/v2.0/CanvasHistory.h"
#include "engine/ui/Widget.h"

namespace tin {
namespace ui {
class Button;
}  // namespace ui
}  // namespace tin

class PictureProgress;
class ScribbleLineFrameNode;

class UndoSteps {
public:
    // The canvas whose painting the steps hold (null: there is none).
    void attach(ScribbleLineFrameNode* canvas) { m_canvas = canvas; }
    // The "undo" and "redo" controls under `uiRoot`, calling `onTap`.
    void loadControls(tin::ui::Widget* uiRoot, const tin::ui::TouchCallback& onTap);
    // Starts the history from the canvas as it is, with the steps kept
    // beside `files` when they match it; then, when the picture opens
    // blank, wipes it as the first step. False when it cannot start.
    bool start(const PictureProgress& files);

    // Ends the step painted since the last one (if anything was painted).
    void closeStep();
    bool undo();
    bool redo();
    // Back to white paper, as one step.
    void wipe();
    // Takes back what was painted since the last step; false when it cannot
    // be, and it stays as a step.
    bool takeBack();

    void openBlank() { m_opensBlank = true; }
    bool opensBlank() const { return m_opensBlank; }
    CanvasHistory& history() { return m_history; }
    const CanvasHistory& history() const { return m_history; }
    tin::ui::Button* getUndoButton() const { return m_undoButton; }
    tin::ui::Button* getRedoButton() const { return m_redoButton; }

private:
    // The undo history kept with the progress, when it matches the canvas.
    void restoreKept(const PictureProgress& files);

    ScribbleLineFrameNode* m_canvas = nullptr;
    CanvasHistory m_history;
    bool m_opensBlank = false;
    tin::ui::Button* m_undoButton = nullptr;
    tin::ui::Button* m_redoButton = nullptr;
};
