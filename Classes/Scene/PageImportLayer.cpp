/*
 * Shows one import from start to finish: a spinner while the picture is cleaned, a preview to keep
 * or cancel, then a confirmation with undo, or a reason when it is refused. m_state decides what
 * is allowed: cleaned, keep and undo return at once unless their state is the current one, so late
 * results and repeated taps do nothing. A new state is set before showMessage, which places the
 * text by it. Nothing is stored until keep, and both keep and undo announce the change to
 * listeners through pagesChanged.
 */
#include "Scene/PageImportLayer.h"

#include <algorithm>
#include <atomic>

#include "Model/TNPackManager.h"
#include "Model/TNUtils.h"
#include "Widget/AudioHelper.h"
#include "Widget/BackKey.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using tin::ui::TouchEventType;

namespace {

constexpr float kCardWidth = 620;
constexpr float kCardHeight = 560;
// The page is shown within this box of the card.
constexpr float kPreviewWidth = 520;
constexpr float kPreviewHeight = 400;
constexpr float kSpinnerTurnsPerSecond = 1.0f;
const tin::Color3B kTextColour(110, 70, 190);

// A message a card's width holds: lines broken between words.
constexpr size_t kLineLength = 40;
// Breaks before the word that would pass 40 bytes: after a line of 36, a word of 4 needs 36 + 1 +
// 4 = 41 and starts a new line. A longer word stays whole on its own line, and runs of spaces
// shrink to one.
std::string wrapped(const std::string& text) {
    std::string out, line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        if (!line.empty() && line.size() + 1 + word.size() > kLineLength) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            flushWord();
        } else {
            word += c;
        }
    }
    flushWord();
    return out + line;
}

// Each preview has a texture key of its own, so a second import never shows the first's page.
std::string newPreviewKey() {
    static std::atomic<int> next{0};
    return "my-pages-preview-" + std::to_string(++next);
}

}  // namespace

PageImportLayer* PageImportLayer::create(std::vector<unsigned char> bytes, const std::string& displayName) {
    return tin::createAndInit<PageImportLayer>(std::move(bytes), displayName, std::string());
}

PageImportLayer* PageImportLayer::createRefused(const std::string& displayName, const std::string& reason) {
    // init takes an empty refusal as a picture to clean, so a missing reason is replaced with a
    // general one.
    return tin::createAndInit<PageImportLayer>(
        std::vector<unsigned char>(), displayName,
        reason.empty() ? std::string("This file cannot be read.") : reason);
}

bool PageImportLayer::init(std::vector<unsigned char> bytes, const std::string& displayName,
                           const std::string& refusal) {
    if (!Layer::init()) return false;
    setName(kName);
    m_name = displayName;
    // A token for the cleaning callback; it points at the layer but does not own it. The callback
    // holds it weakly, so once the layer is closed or destroyed the result is dropped instead of
    // reaching a dead object.
    m_self = std::make_shared<PageImportLayer*>(this);
    build();
    listenForBackKey(this, [this] {
        // Once the page is kept, the back key acts as "done" and not as "undo": the page stays.
        if (m_state == State::Kept || m_state == State::Refused)
            close();
        else
            cancel();
    });
    // Comes after build, because refuse needs the text and the buttons.
    if (!refusal.empty()) {
        refuse(refusal);
        return true;
    }
    TIN_LOGI("my pages", "cleaning %s (%zu bytes)", m_name.c_str(), bytes.size());
    showMessage("Making a page...");
    showButtons({kCancel});
    std::weak_ptr<PageImportLayer*> weak = m_self;
    PageImportWork::start(std::move(bytes), [weak](PageImportWork::Result result) {
        if (auto self = weak.lock()) (*self)->cleaned(std::move(result));
    });
    return true;
}

PageImportLayer::~PageImportLayer() {
    // Each preview has its own key, so without this its texture would stay in the cache after
    // every import.
    dropPreview();
}

tin::Vec2 PageImportLayer::cardCentre() const {
    return tin::Vec2(quickWinWidth() / 2, quickWinHeight() / 2);
}

// Drawing order is set by the z values: shade and card at 0, the preview at 1, text and spinner at
// 2, buttons at 3.
void PageImportLayer::build() {
    const float w = quickWinWidth(), h = quickWinHeight();
    addChild(tin::LayerColor::create(tin::Color4B(0, 0, 0, 150), w, h));
    tin::LayerColor* card =
        tin::LayerColor::create(tin::Color4B(255, 253, 246, 255), kCardWidth, kCardHeight);
    card->setPosition(cardCentre() - tin::Vec2(kCardWidth / 2, kCardHeight / 2));
    addChild(card);
    m_text = tin::ui::Text::create("", "", 26);
    m_text->setName(kMessage);
    m_text->setTextColor(kTextColour);
    m_text->setTextHorizontalAlignment(tin::ui::TextAlign::Center);
    m_text->setPosition(cardCentre() + tin::Vec2(0, kCardHeight / 2 - 40));
    addChild(m_text, 2);
    m_spinner = tin::Sprite::create("spinner.png");
    if (m_spinner) {
        m_spinner->setName(kSpinner);
        m_spinner->setPosition(cardCentre());
        addChild(m_spinner, 2);
        schedule(
            [this](float dt) {
                // Turns by elapsed time, so the speed does not depend on the frame rate: a frame
                // of 1/60 s adds 6 degrees. A hidden spinner rests.
                if (m_spinner && m_spinner->isVisible())
                    m_spinner->setRotation(m_spinner->getRotation() + 360.0f * kSpinnerTurnsPerSecond * dt);
            },
            "spin");
    }
    // Keep and done share the right place, cancel and undo the left one. This works because
    // showButtons never shows both of a pair; OK stands alone in the middle.
    addButton(kKeep, "popup/yes.png", 120);
    addButton(kDone, "popup/yes.png", 120);
    addButton(kOk, "popup/yes.png", 0);
    addButton(kCancel, "popup/no.png", -120);
    if (tin::ui::Button* undo = addButton(kUndo, "rq/undo.png", -120)) undo->setScale(1.5f);
    // Nothing beneath the layer takes a touch while it is open.
    auto* swallow = tin::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](tin::Touch*, tin::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, this);
}

tin::ui::Button* PageImportLayer::addButton(const std::string& name, const std::string& image, float x) {
    tin::ui::Button* button = tin::ui::Button::create(image, image, "");
    if (!button) {
        TIN_LOGE("my pages", "no button %s (%s)", name.c_str(), image.c_str());
        return nullptr;
    }
    button->setName(name);
    button->setTouchEnabled(true);
    button->setPosition(cardCentre() + tin::Vec2(x, -kCardHeight / 2 + 75));
    button->addTouchEventListener([this](tin::Node* sender, TouchEventType type) {
        if (type != TouchEventType::Ended) return;
        AudioHelper::getInstance()->playDefaultSound();
        // Copied first, since the action can close the layer and free the sender with it while the
        // comparisons below still run.
        const std::string tapped = sender->getName();
        if (tapped == kKeep) keep();
        if (tapped == kCancel) cancel();
        if (tapped == kUndo) undo();
        if (tapped == kDone || tapped == kOk) close();
    });
    // Starts hidden; showButtons brings it up in the states that need it.
    button->setVisible(false);
    addChild(button, 3);
    m_buttons.push_back(button);
    return button;
}

// `names` is the full set to show. A button left out is hidden and also stops taking touches.
void PageImportLayer::showButtons(std::initializer_list<const char*> names) {
    for (tin::ui::Button* button : m_buttons) {
        const bool on = std::find(names.begin(), names.end(), button->getName()) != names.end();
        button->setVisible(on);
        button->setTouchEnabled(on);
    }
}

void PageImportLayer::showMessage(const std::string& text) {
    m_message = text;
    if (!m_text) return;
    m_text->setString(wrapped(text));
    // Over the page when one shows, else in the middle of the card.
    const bool page = m_state == State::Preview || m_state == State::Kept;
    const bool sign = m_state == State::Cleaning;
    // With a card 560 high the text is 240 above the centre while cleaning, in the preview and
    // once kept. A refusal is placed 40 above it.
    m_text->setPosition(cardCentre() + tin::Vec2(0, page || sign ? kCardHeight / 2 - 40 : 40));
}

void PageImportLayer::cleaned(PageImportWork::Result result) {
    // The result may arrive after the layer has moved on; it is then ignored.
    if (m_state != State::Cleaning) return;
    if (m_spinner) m_spinner->setVisible(false);
    if (!result.ok) {
        refuse(result.reason);
        return;
    }
    m_result = std::move(result);
    TIN_LOGI("my pages", "%s cleaned: %d regions", m_name.c_str(), m_result.regionCount);
    m_state = State::Preview;
    showPreview();
    showMessage("Keep this page?");
    showButtons({kKeep, kCancel});
}

// Reached from init, from a failed cleaning and from a failed store. OK is the one button left,
// and it closes the layer.
void PageImportLayer::refuse(const std::string& reason) {
    m_state = State::Refused;
    if (m_spinner) m_spinner->setVisible(false);
    TIN_LOGW("my pages", "%s refused: %s", m_name.c_str(), reason.c_str());
    showMessage(reason);
    showButtons({kOk});
}

void PageImportLayer::showPreview() {
    tin::Image* image = tin::Image::create();
    if (!image || !image->initWithRawData(m_result.rgba.data(), m_result.width, m_result.height)) return;
    // The key is stored before the texture is made, so dropPreview can clear the cache even if no
    // sprite comes of it.
    m_previewKey = newPreviewKey();
    tin::Texture2D* texture = tin::TextureCache::getInstance()->addImage(image, m_previewKey);
    m_preview = texture ? tin::Sprite::createWithTexture(texture) : nullptr;
    if (!m_preview) return;
    m_preview->setName(kPreview);
    // Fits the page in 520 x 400 with its proportions kept: 1040 x 400 gives min(0.5, 1) = 0.5.
    // Smaller pages are enlarged, so 260 x 200 gives 2.
    const float scale = std::min(kPreviewWidth / m_result.width, kPreviewHeight / m_result.height);
    m_preview->setScale(scale);
    m_preview->setPosition(cardCentre() + tin::Vec2(0, 10));
    addChild(m_preview, 1);
}

void PageImportLayer::dropPreview() {
    if (m_previewKey.empty()) return;
    tin::TextureCache::getInstance()->removeTextureForKey(m_previewKey);
    // An empty key marks the texture as dropped, so another call does nothing.
    m_previewKey.clear();
}

void PageImportLayer::keep() {
    // A second tap finds the state already changed and cannot store the page twice.
    if (m_state != State::Preview) return;
    PackManager* packs = PackManager::getInstance();
    const MyPagesStore::Stored stored = packs->myPages().store(m_result.png);
    if (!stored.ok) {
        refuse(stored.reason);
        return;
    }
    m_keptSlot = stored.slot;
    m_state = State::Kept;
    // A page that once had this slot may still be cached under its paths.
    const int pack = packs->myPagesPack();
    tin::TextureCache* cache = tin::TextureCache::getInstance();
    cache->removeTextureForKey(stored.path);
    cache->removeTextureForKey(packs->filePath(pack, stored.slot, true, PackManager::kHistoryLogoRole));
    TIN_LOGI("my pages", "%s kept as page %d (%s)", m_name.c_str(), stored.slot, stored.path.c_str());
    showMessage("Kept in My pages.");
    showButtons({kDone, kUndo});
    pagesChanged();
}

void PageImportLayer::undo() {
    if (m_state != State::Kept) return;
    std::string reason;
    // A failed removal is logged and the layer closes all the same. Listeners are told in both
    // cases, so they show what the store really holds.
    if (!PackManager::getInstance()->myPages().remove(m_keptSlot, &reason)) {
        TIN_LOGW("my pages", "undo of page %d: %s", m_keptSlot, reason.c_str());
    } else {
        TIN_LOGI("my pages", "the import of %s was undone", m_name.c_str());
    }
    m_keptSlot = 0;
    pagesChanged();
    close();
}

void PageImportLayer::cancel() {
    if (m_state == State::Cleaning) TIN_LOGI("my pages", "the import of %s was cancelled", m_name.c_str());
    // In the preview nothing has been stored yet, so closing is enough to discard the page.
    close();
}

void PageImportLayer::close() {
    if (m_state == State::Closed) return;
    m_state = State::Closed;
    m_self.reset();  // a cleaning still under way is ignored
    // Removal may release the last reference to this layer; the hold keeps it alive until the
    // method returns.
    tin::RefPtr<PageImportLayer> hold(this);
    removeFromParentAndCleanup(true);
}

void PageImportLayer::pagesChanged() {
    // The event carries no data; listeners read the pages again from the store.
    getEventDispatcher()->dispatchCustomEvent(kPagesChanged);
}
