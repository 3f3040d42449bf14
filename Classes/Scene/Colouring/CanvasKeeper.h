#pragma once
// The saved progress drawn back into the canvas, and what keeps it safe when
// the canvas does not hold it. A restore is checked: the canvas is read back
// and must show the progress picture. When it does not (a shader, a texture
// or the canvas failed), or when a lost GL context later took the canvas's
// texels, the file is never replaced by the canvas alone: each save lays
// what the child painted over the earlier picture, which shows wherever the
// canvas is still blank. The child may go on painting; the next opening on
// a working GL shows the earlier colouring and the new one together. A
// canvas a lost context took is first drawn again from the undo history.
// Main-loop thread only.
#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/Image.h"

namespace tin {
class Node;
struct PixelRows;
}  // namespace tin

class CanvasHistory;
class ScribbleLineFrameNode;

class CanvasKeeper {
public:
    // The canvas (null: there is none, and nothing is saved either) and its
    // progress picture's path.
    void attach(ScribbleLineFrameNode* canvas, const std::string& progressPath);
    // Draws the progress picture (when there is one) back into the canvas.
    void restore();
    // From now on, every frame on `timers`: a canvas whose texels a lost
    // context took is made good from `history` where it can be.
    void watch(tin::Node* timers, CanvasHistory* history);
    // A context lost without its texels read back: the progress saved last
    // goes under the canvas's painting from now on.
    void noticeLostCanvas();
    // Before a save: `canvas` (read back) over the earlier progress it does
    // not hold, if any.
    void keepEarlierProgress(tin::PixelRows* canvas);
    // Whether saves lay the painting over an earlier progress picture the
    // canvas does not hold.
    bool keepsProgressUnderCanvas() const { return static_cast<bool>(m_progressUnderCanvas); }

private:
    bool readProgress(tin::Image* image) const;
    const char* drawProgress(tin::Image* image);
    void recoverLostCanvas(CanvasHistory* history);

    ScribbleLineFrameNode* m_canvas = nullptr;
    std::string m_progressPath;
    // The saved progress picture the canvas does not hold (its restore
    // failed, or the context took the canvas's texels); null when it does.
    tin::RefPtr<tin::Image> m_progressUnderCanvas;
    int m_canvasLossesSeen = 0;
};
