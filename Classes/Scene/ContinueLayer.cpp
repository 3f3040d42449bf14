#include "Scene/ContinueLayer.h"

#include "Scene/SceneNavigation.h"
#include "Widget/BackKey.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kShade = "shade";
const char* const kBoard = "board";

}  // namespace

ContinueLayer* ContinueLayer::create(int pack, int picture) {
    return tin::createAndInit<ContinueLayer>(pack, picture);
}

bool ContinueLayer::init(int pack, int picture) {
    if (!initDialog(kName)) return false;
    m_packIndex = pack;
    m_pictureIndex = picture;
    listenForBackKey(this, [this] { close(); });
    listenForTapsOutside();
    return true;
}

// The shade under the board covers the screen and takes every touch the
// buttons do not: a tap that begins and ends off the board closes.
void ContinueLayer::listenForTapsOutside() {
    tin::ui::Widget* shade = tin::ui::seekWidgetByName(this, kShade);
    tin::ui::Widget* board = tin::ui::seekWidgetByName(this, kBoard);
    if (!shade || !board) return;
    shade->addTouchEventListener([this, shade, board](tin::Node*, tin::ui::TouchEventType type) {
        if (type != tin::ui::TouchEventType::Ended) return;
        if (board->hitTest(shade->getTouchBeganPosition()) || board->hitTest(shade->getTouchEndPosition()))
            return;
        close();
    });
}

void ContinueLayer::continueAction() {
    openOrStay(false);
}

void ContinueLayer::resetAction() {
    openOrStay(true);
}

void ContinueLayer::openOrStay(bool blank) {
    if (!openPicture(m_packIndex, m_pictureIndex, blank)) close();
}

void ContinueLayer::close() {
    // Called from this dialog's own handlers: it stays alive until the frame ends.
    std::function<void()> onStay = std::move(m_onStay);
    m_onStay = nullptr;
    retain();
    removeFromParent();
    autorelease();
    if (onStay) onStay();
}
