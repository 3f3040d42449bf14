#pragma once
// What the touch modes ask of the scene they serve: its colouring layer
// (which zoom and pan move), the fingers and the samples of the gesture,
// and the painting the samples become. The colouring scene implements it;
// a mode sees nothing else of the scene. Main-loop thread only.
#include <vector>

#include "Scene/BaseMode.h"
#include "engine/base/Math.h"

namespace tin {
class Layer;
}  // namespace tin

class TouchGesture;

class TouchModeHost {
public:
    // One touch sample in world coordinates. A touch-down sample has its
    // previous position at (0, 0) and only the current one is used.
    struct Paint {
        tin::Vec2 current;
        tin::Vec2 previous;
    };

    // The colouring layer's child that lies behind the canvas: the modes
    // measure panning by its place.
    static constexpr const char* kWhiteLayerName = "whiteLayer";

    // Game time (seconds), as the modes measure gestures.
    static double now();

    virtual tin::Layer* getColouringLayer() const = 0;
    virtual int getFingerCount() const = 0;
    virtual void setFingerCount(int count) = 0;
    virtual std::vector<Paint>& getPaints() = 0;
    virtual TouchGesture& getGesture() = 0;
    virtual bool isDirty() const = 0;
    virtual void switchMode(BaseMode::Mode mode) = 0;
    // Paints the buffered samples, then empties the buffer.
    virtual void paintPrevious() = 0;
    virtual void paint(tin::Vec2& current, tin::Vec2& previous) = 0;
    virtual void paintStamp(tin::Vec2& position) = 0;
    // Stops the sparkle and the rainbow timer.
    virtual void stopPaint() = 0;
    // Takes the stroke under way back for a zoom; false when it cannot be.
    virtual bool cancelStroke() = 0;

protected:
    ~TouchModeHost() = default;
};
