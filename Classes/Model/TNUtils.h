#pragma once
// Screen layout helpers. The game is laid out for a 960 x 640 design area;
// QVVisibleRect widens the design resolution along one axis to the screen's
// aspect ratio, keeps the design area centred inside it and maps design
// positions to positions bound to the real edges. Utils caches the window
// size and its centre.
#include <functional>

#include "engine/base/EventListener.h"
#include "engine/base/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutParameter.h"

namespace namespaceQV {

class QVVisibleRect {
public:
    // Fits the design area to the frame (the screen in pixels) and sets the
    // Director's design resolution to the result (show-all policy).
    static void setupVisibleRect(const tin::Size& frameSize, const tin::Size& designSize);

    static tin::Size getFrameSize();
    static tin::Size getDesignSize();
    static tin::Size getRealDesignSize();
    static float getRealDesignScale();
    static tin::Vec2 getDesignOffset();
    static tin::Vec2 getDesignCeneter();

    // A design-area position inside the real design area; bound to the top
    // (or bottom) it keeps its distance from that edge, likewise left (or
    // right). Top wins over bottom, left over right.
    static tin::Vec2 getRealPositionForDesignPosition(const tin::Vec2& p, bool top = false,
                                                      bool bottom = false, bool left = false,
                                                      bool right = false);
    static void setPosition(tin::Node* node, float x, float y, bool top = false, bool bottom = false,
                            bool left = false, bool right = false);
    static void setPosition(tin::Node* node, const tin::Vec2& p, bool top = false, bool bottom = false,
                            bool left = false, bool right = false);
};

}  // namespace namespaceQV

class Utils {
public:
    // The window size in design units, set by setupScreenCoordinate().
    static float SCREEN_WIDTH;
    static float SCREEN_HEIGHT;

    static Utils* getInstance();
    virtual ~Utils();

    bool init();
    void setupScreenCoordinate();
    tin::Vec2 getScreenCenter() const;

private:
    Utils() = default;
    tin::Vec2 m_screenCenter;
};

// The engine window size in design units.
tin::Size quickWinSize();
float quickWinWidth();
float quickWinHeight();

// Calls `callback` every frame after the scene graph has been drawn, for as
// long as `node` lives (the listener has the node's scene-graph priority and
// pauses while the node is off the stage). Returns the listener.
tin::EventListenerCustom* quickAddAfterVisit(tin::Node* node,
                                             std::function<void(tin::EventCustom*)> callback);

// Relative-layout parameters (autoreleased) for a widget inside a relative
// layout. Margins are (left, top, right, bottom); in the two-argument forms
// the first argument is the vertical margin and the second the horizontal one.
tin::ui::RelativeLayoutParameter* quickLayoutTop(float t);
tin::ui::RelativeLayoutParameter* quickLayoutBottom(float b);
tin::ui::RelativeLayoutParameter* quickLayoutLeft(float l);
tin::ui::RelativeLayoutParameter* quickLayoutRight(float r);
tin::ui::RelativeLayoutParameter* quickLayoutTopLeft(float t, float l);
tin::ui::RelativeLayoutParameter* quickLayoutTopRight(float t, float r);
tin::ui::RelativeLayoutParameter* quickLayoutBottomLeft(float b, float l);
tin::ui::RelativeLayoutParameter* quickLayoutBottomRight(float b, float r);
tin::ui::RelativeLayoutParameter* quickLayoutCenter();
