/*
 * Fits a fixed design area to the screen and turns design positions into engine positions.
 * setupVisibleRect stores the fit in file-level variables that the other QVVisibleRect methods
 * only read, so it has to run before them. Utils is separate: a single instance that copies the
 * Director's window size when it is created, so a later resolution change reaches it only through
 * setupScreenCoordinate. The quickWin functions ask the Director afresh on each call.
 */
#include "TNUtils.h"

#include <cmath>
#include <new>

#include "engine/app/Director.h"
#include "engine/base/Log.h"

using tin::Director;
using tin::Size;
using tin::Vec2;

namespace namespaceQV {

namespace {
Size s_frameSize;
Size s_designSize;
Size s_realDesignSize;
float s_realDesignScale = 1.0f;
Vec2 s_designOffset;
}  // namespace

void QVVisibleRect::setupVisibleRect(const Size& frameSize, const Size& designSize) {
    // A window not yet sized (or a bad design size) would turn every later
    // position into infinities; keep the previous fit instead.
    if (!(frameSize.width > 0 && frameSize.height > 0 && designSize.width > 0 && designSize.height > 0)) {
        TIN_LOGE("layout", "setupVisibleRect: frame %gx%g or design %gx%g is empty; the fit is unchanged",
                 frameSize.width, frameSize.height, designSize.width, designSize.height);
        return;
    }
    s_frameSize = frameSize;
    s_designSize = designSize;
    // The smaller ratio makes the whole design area fit, and the other axis gains the spare room.
    // A 960 x 640 design on a 1920 x 1080 frame gives ratios 2 and 1.6875, so s is 1.6875 and the
    // real design size 1137.8 x 640, rounded to 1138 x 640.
    float sx = frameSize.width / designSize.width;
    float sy = frameSize.height / designSize.height;
    float s = sx <= sy ? sx : sy;
    s_realDesignSize = Size(frameSize.width / s, frameSize.height / s);
    // Design units per frame pixel, taken before the rounding below.
    s_realDesignScale = 1.0f / s;
    s_realDesignSize = Size(std::round(s_realDesignSize.width), std::round(s_realDesignSize.height));
    // Half of the spare room on each side, from the rounded size that the Director also gets; 1138
    // x 640 gives (89, 0).
    s_designOffset = Vec2((s_realDesignSize.width - designSize.width) / 2,
                          (s_realDesignSize.height - designSize.height) / 2);
    Director::getInstance()->setDesignResolutionSize(s_realDesignSize.width, s_realDesignSize.height,
                                                     tin::ResolutionPolicy::ShowAll);
}

Size QVVisibleRect::getFrameSize() {
    return s_frameSize;
}
Size QVVisibleRect::getDesignSize() {
    return s_designSize;
}
Size QVVisibleRect::getRealDesignSize() {
    return s_realDesignSize;
}
float QVVisibleRect::getRealDesignScale() {
    return s_realDesignScale;
}
Vec2 QVVisibleRect::getDesignOffset() {
    return s_designOffset;
}

Vec2 QVVisibleRect::getDesignCeneter() {
    return Vec2(s_designSize.width * 0.5f, s_designSize.height * 0.5f);
}

Vec2 QVVisibleRect::getRealPositionForDesignPosition(const Vec2& p, bool top, bool bottom, bool left,
                                                     bool right) {
    // The plain offset centres the design area; binding to an edge removes it or adds it once
    // more. With an x offset of 89, x = 100 maps to 189, bound left to 100, and bound right to
    // 278, still 860 from the right edge at 1138.
    float ox = s_designOffset.x, oy = s_designOffset.y;
    float x = p.x + ox, y = p.y + oy;
    if (top) {
        y += oy;
    } else if (bottom) {
        y -= oy;
    }
    if (left) {
        x -= ox;
    } else if (right) {
        x += ox;
    }
    return Vec2(x, y);
}

void QVVisibleRect::setPosition(tin::Node* node, float x, float y, bool top, bool bottom, bool left,
                                bool right) {
    setPosition(node, Vec2(x, y), top, bottom, left, right);
}

void QVVisibleRect::setPosition(tin::Node* node, const Vec2& p, bool top, bool bottom, bool left,
                                bool right) {
    if (node) node->setPosition(getRealPositionForDesignPosition(p, top, bottom, left, right));
}

}  // namespace namespaceQV

// --- Utils -----------------------------------------------------------------------

float Utils::SCREEN_WIDTH = 0;
float Utils::SCREEN_HEIGHT = 0;

namespace {
Utils* s_instance = nullptr;
}

Utils* Utils::getInstance() {
    // Creation reads the window size through init, so the design resolution should be set before
    // the first call.
    if (!s_instance) {
        s_instance = new (std::nothrow) Utils();
        TIN_ASSERT(s_instance, "ABORT: Fail to create Utils!");
        if (s_instance && !s_instance->init()) TIN_ASSERT(false, "ABORT: Fail to init Utils!");
    }
    return s_instance;
}

Utils::~Utils() {
    // Lets the next getInstance build a new instance instead of returning a dangling pointer.
    if (s_instance == this) s_instance = nullptr;
}

bool Utils::init() {
    setupScreenCoordinate();
    return true;
}

void Utils::setupScreenCoordinate() {
    Size win = Director::getInstance()->getWinSize();
    SCREEN_WIDTH = win.width;
    SCREEN_HEIGHT = win.height;
    m_screenCenter = Vec2(SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2);
}

Vec2 Utils::getScreenCenter() const {
    return m_screenCenter;
}

Size quickWinSize() {
    return Director::getInstance()->getWinSize();
}
float quickWinWidth() {
    return quickWinSize().width;
}
float quickWinHeight() {
    return quickWinSize().height;
}
