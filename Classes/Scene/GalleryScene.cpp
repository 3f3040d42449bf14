/*
 * Shows the saved pictures as a scrolling grid of cards and loads thumbnails only for cards near
 * the view. reload reads the folder and fillList rebuilds the rows; followView then runs every
 * frame and requests or drops thumbnails as the list scrolls. Results arrive in onThumbnail, which
 * ignores those asked for by an earlier filling. The keys of requested textures gather in
 * m_loaded, so that forgetTextures can cancel and release them before a refill and on destruction.
 */
#include "Scene/GalleryScene.h"

#include <algorithm>
#include <cmath>

#include "Model/TNUtils.h"
#include "Scene/GalleryViewLayer.h"
#include "Scene/SceneLayout.h"
#include "Scene/SceneNavigation.h"
#include "Widget/AudioHelper.h"
#include "Widget/BackKey.h"
#include "Widget/UITools.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

using tin::ui::TouchEventType;

namespace {

constexpr float kCardWidth = 250, kCardHeight = 200;
constexpr float kCardGap = 16;
constexpr float kSide = 20;    // between the list and the window's sides
constexpr float kBottom = 10;  // below the list
constexpr float kTitle = 110;  // above it: the back control and the title
constexpr const char* kThumbName = "thumbnail";
// Thumbnails load for the cards within this many list heights of the view
// and go for those beyond kLetGo (apart, so a card at the edge does not
// come and go).
constexpr float kNear = 1, kLetGo = 2;

}  // namespace

GalleryScene* GalleryScene::create() {
    return tin::createAndInit<GalleryScene>();
}

GalleryScene::~GalleryScene() {
    forgetTextures();
}

bool GalleryScene::init() {
    if (!Scene::init()) return false;
    m_root = addLayout(this, kLayout, LayoutFit::CentreDesignArea);
    if (!m_root) return false;
    quickButton("back", m_root, [this](tin::Node*, TouchEventType type) {
        if (type == TouchEventType::Ended) back();
    });
    m_list = tin::ui::seekWidget<tin::ui::ListView>(m_root, "pictures");
    m_empty = tin::ui::seekWidgetByName(m_root, "empty");
    if (!m_list) {
        TIN_LOGE("gallery", "%s has no list \"pictures\"", kLayout);
        return false;
    }
    // fitList comes first: it sets the column count by which fillList, called from reload, splits
    // the pictures into rows.
    fitList();
    reload();
    schedule([this](float) { followView(); }, "GalleryScene::followView");
    listenForBackKey(this, [this] { back(); });
    AudioHelper::getInstance()->playMusic("bg/bg_1.mp3", true);
    return true;
}

// The list spreads over the window below the title, as many cards a row as
// fit.
void GalleryScene::fitList() {
    const tin::Size win = quickWinSize();
    // The window's lower left corner as m_root sees it, since the margins are measured from the
    // window and not from the centred layout.
    const tin::Vec2 origin = m_root->convertToNodeSpace(tin::Vec2());
    m_list->setAnchorPoint(tin::Vec2());
    m_list->setPosition(origin + tin::Vec2(kSide, kBottom));
    m_list->setContentSize(tin::Size(win.width - 2 * kSide, win.height - kTitle - kBottom));
    // A row of n cards has n - 1 gaps, so one gap is added before dividing: a window 1024 wide
    // gives (984 + 16) / 266 = 3.76, hence 3 columns. The minimum of 1 also keeps fillList's loop
    // advancing.
    m_columns = std::max(1, static_cast<int>((win.width - 2 * kSide + kCardGap) / (kCardWidth + kCardGap)));
}

// The layout is refitted before the list, because fitList measures from m_root's new place. The
// cards are rebuilt from the pictures already listed; the folder is not read again.
void GalleryScene::refitWindow(const tin::Size& before, const tin::Size& after, const tin::Vec2& shift) {
    refitChildren(this, before, after, shift);
    fitList();
    fillList();
}

void GalleryScene::reload() {
    m_pictures = GalleryFolder::list();
    TIN_LOGI("gallery", "%zu pictures in %s", m_pictures.size(), GalleryFolder::path().c_str());
    fillList();
}

// Pending loads are cancelled and the generation raised before the cards are replaced, so a late
// result cannot land on a new card with the same index. Both arrays are sized before makeCard
// stores into them.
void GalleryScene::fillList() {
    forgetTextures();
    ++m_generation;
    m_followedAt = -1;
    const float scale = tin::Director::getInstance()->getContentScale();
    m_thumbPixelsWide = static_cast<int>(std::ceil(kThumbWidth * scale));
    m_thumbPixelsHigh = static_cast<int>(std::ceil(kThumbHeight * scale));
    m_list->removeAllItems();
    m_cards.assign(m_pictures.size(), nullptr);
    m_thumbs.assign(m_pictures.size(), Thumb::None);
    if (m_empty) m_empty->setVisible(m_pictures.empty());
    const float rowWidth = m_list->getContentSize().width;
    // The width of a full row, used for a shorter last row too, so that its cards line up with the
    // columns above. With 3 columns in a list 984 wide it is 782, and the cards stand at x = 226,
    // 492 and 758.
    const float used = m_columns * kCardWidth + (m_columns - 1) * kCardGap;
    for (size_t first = 0; first < m_pictures.size(); first += static_cast<size_t>(m_columns)) {
        tin::ui::Layout* row = tin::ui::Layout::create();
        row->setContentSize(tin::Size(rowWidth, kCardHeight));
        for (size_t i = first; i < std::min(m_pictures.size(), first + m_columns); ++i) {
            tin::ui::Widget* card = makeCard(i);
            if (!card) continue;
            const float column = static_cast<float>(i - first);
            card->setPosition(tin::Vec2(
                (rowWidth - used) / 2 + column * (kCardWidth + kCardGap) + kCardWidth / 2, kCardHeight / 2));
            row->addChild(card);
        }
        m_list->pushBackCustomItem(row);
    }
    m_list->jumpToTop();
    followView();
}

tin::ui::Widget* GalleryScene::makeCard(size_t index) {
    tin::ui::Button* card = tin::ui::Button::create(kCardPicture, kCardPicture, "");
    if (!card) return nullptr;
    card->setName("picture-" + std::to_string(index + 1));
    card->setTag(static_cast<int>(index));
    card->setPressedActionEnabled(true);
    card->setTouchEnabled(true);
    card->addTouchEventListener([this](tin::Node* sender, TouchEventType type) {
        if (type != TouchEventType::Ended || m_leaving) return;
        AudioHelper::getInstance()->playSound("sfx/sfx_select.mp3", false);
        showPicture(static_cast<size_t>(sender->getTag()));
    });
    m_cards[index] = card;
    return card;
}

void GalleryScene::followView() {
    const float scrolled = m_list->getInnerContainerPosition().y;
    if (scrolled == m_followedAt) return;
    m_followedAt = scrolled;
    const float height = m_list->getContentSize().height;
    for (size_t index = 0; index < m_cards.size(); ++index) {
        tin::ui::Widget* card = m_cards[index];
        if (!card) continue;
        const tin::Size size = card->getContentSize();
        const float bottom = m_list->convertToNodeSpace(card->convertToWorldSpace(tin::Vec2())).y;
        const float top = bottom + size.height;
        // How far out of view, in list heights (0 within it).
        const float away = std::max({0.0f, -top / height, (bottom - height) / height});
        // In a list 600 high, a card whose bottom is at 1500 is 1.5 heights away: it is neither
        // loaded nor dropped. A card still Loading is left alone by both branches however far it
        // has gone, until onThumbnail marks it Shown.
        if (away <= kNear && m_thumbs[index] == Thumb::None) {
            loadThumbnail(index);
        } else if (away > kLetGo && m_thumbs[index] == Thumb::Shown) {
            dropThumbnail(index);
        }
    }
}

std::string GalleryScene::thumbnailKey(size_t index) const {
    if (index >= m_pictures.size()) return "";
    return tin::TextureCache::fittedKey(m_pictures[index].path, m_thumbPixelsWide, m_thumbPixelsHigh);
}

void GalleryScene::loadThumbnail(size_t index) {
    const std::string key = thumbnailKey(index);
    if (key.empty()) return;
    // Set before the request, because onThumbnail discards a result that does not find the card
    // Loading.
    m_thumbs[index] = Thumb::Loading;
    if (std::find(m_loaded.begin(), m_loaded.end(), key) == m_loaded.end()) m_loaded.push_back(key);
    const unsigned generation = m_generation;
    // The scene drops these callbacks before it goes (forgetTextures).
    tin::TextureCache::getInstance()->addImageAsyncFitting(
        m_pictures[index].path, m_thumbPixelsWide, m_thumbPixelsHigh,
        [this, index, generation](tin::Texture2D* texture) { onThumbnail(index, generation, texture); });
}

// A failed load also ends as Shown, which stops followView from asking again on every scroll. It
// is tried again only after the card has gone beyond kLetGo and come back, or after a refill.
void GalleryScene::onThumbnail(size_t index, unsigned generation, tin::Texture2D* texture) {
    if (generation != m_generation || index >= m_cards.size() || m_thumbs[index] != Thumb::Loading) return;
    m_thumbs[index] = Thumb::Shown;
    tin::ui::Widget* card = m_cards[index];
    if (!texture || !card) return;  // the loader logged why; the card stays blank
    tin::Sprite* thumb = tin::Sprite::createWithTexture(texture);
    const tin::Size size = thumb->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    thumb->setName(kThumbName);
    // The smaller ratio fits the whole picture into the thumbnail area with its proportions kept.
    thumb->setScale(std::min(kThumbWidth / size.width, kThumbHeight / size.height));
    const tin::Size cardSize = card->getContentSize();
    thumb->setPosition(cardSize.width / 2 - 3, cardSize.height / 2 + 1);
    card->addChild(thumb, 1);
    // The card went far out of view while its thumbnail loaded.
    m_followedAt = -1;
}

void GalleryScene::dropThumbnail(size_t index) {
    // Back to None, so that followView loads the thumbnail again when the card comes near.
    m_thumbs[index] = Thumb::None;
    if (tin::Node* thumb = getThumbnail(index)) thumb->removeFromParentAndCleanup(true);
    tin::TextureCache::getInstance()->removeTextureForKey(thumbnailKey(index));
}

tin::ui::Widget* GalleryScene::getCard(size_t index) const {
    return index < m_cards.size() ? m_cards[index] : nullptr;
}

tin::Node* GalleryScene::getThumbnail(size_t index) const {
    tin::ui::Widget* card = getCard(index);
    return card ? card->getChildByName(kThumbName) : nullptr;
}

void GalleryScene::showPicture(size_t index) {
    // One view at a time: a tap while a picture is already open does nothing.
    if (index >= m_pictures.size() || getChildByName(GalleryViewLayer::kName)) return;
    const std::string& path = m_pictures[index].path;
    // The full picture's key is its plain path, unlike the fitted thumbnail keys, so it is noted
    // separately for forgetTextures to release.
    if (std::find(m_loaded.begin(), m_loaded.end(), path) == m_loaded.end()) m_loaded.push_back(path);
    if (GalleryViewLayer* view = GalleryViewLayer::create(this, path))
        addChild(view, GalleryViewLayer::kZOrder);
}

void GalleryScene::back() {
    if (m_leaving) return;
    // Never reset here: a second tap or back key press cannot open the shelf twice, and taps on
    // cards are ignored from now on.
    m_leaving = true;
    AudioHelper::getInstance()->playDefaultSound();
    openShelf();
}

// Uses the keys as they were requested, since a changed content scale would make thumbnailKey give
// different ones. Callbacks are unbound because they capture this scene, which may be about to be
// destroyed.
void GalleryScene::forgetTextures() {
    tin::TextureCache* cache = tin::TextureCache::getInstance();
    for (const std::string& key : m_loaded) {
        cache->unbindImageAsync(key);
        cache->removeTextureForKey(key);
    }
}
