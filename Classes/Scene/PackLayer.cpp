/*
 * Fills the shelf and turns a tap on a book into two events, one as its opening animation starts
 * and one when it ends. The button's name links the steps: onButton branches on it, playAnimation
 * finds the book by it and gives it to the armature, and onEndTurning turns it back into a pack
 * number. A server book that is not ready requests its pictures instead of opening, and later
 * ServerBookChange events update it. The character, the decorations and the stars take their
 * places from the book list, so init fills that list first.
 */
#include "Scene/PackLayer.h"

#include <algorithm>

#include "Model/AdsManager.h"
#include "Model/AsyncManager.h"
#include "Model/ServerBookChange.h"
#include "Model/TNPackManager.h"
#include "Model/TNPictureManager.h"
#include "Model/TNUtils.h"
#include "Scene/BookNumber.h"
#include "Scene/ChooseEvents.h"
#include "Scene/SceneLayout.h"
#include "Scene/SceneNavigation.h"
#include "Scene/ServerBook.h"
#include "Widget/ArmatureManager.h"
#include "Widget/AudioHelper.h"
#include "Widget/BackKey.h"
#include "Widget/UITools.h"
#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

using tin::ui::TouchEventType;

namespace {

constexpr int kBookArmatureZ = 2;
constexpr float kOpeningSeconds = 1.6f;
constexpr float kSparkleEvery = 4.0f;
constexpr float kSparkleLife = 5.0f;

// The result serves both as the image file and as the widget name, so bookName(3) loads
// "book-3.png" and later finds that book again.
std::string bookName(int k) {
    return "book-" + std::to_string(k) + ".png";
}

// Where `node` is, in the space of `target`.
tin::Vec2 positionIn(const tin::Node* node, const tin::Node* target) {
    // A node's position is in its parent's space, so it is the parent that converts it. Without a
    // parent the position is taken as a world position already.
    const tin::Vec2 world =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return target->convertToNodeSpace(world);
}

}  // namespace

PackLayer* PackLayer::create() {
    return tin::createAndInit<PackLayer>();
}

bool PackLayer::init() {
    if (!Layer::init()) return false;
    m_uiRoot = addLayout(this, kLayout, LayoutFit::CentreDesignArea);
    if (!m_uiRoot) return false;
    quickSetVisible("page number", m_uiRoot, false);
    // The space at the end of "back-1 " is part of the name. onButton compares with the same
    // spelling, so the two must change together.
    m_backButton = quickButton("back-1 ", m_uiRoot,
                               [this](tin::Node* sender, TouchEventType type) { onButton(sender, type); });
    // "My pictures" in the top corner.
    m_galleryButton = quickButton("gallery", m_uiRoot,
                                  [this](tin::Node* sender, TouchEventType type) { onButton(sender, type); });
    m_bookList = tin::ui::seekWidget<tin::ui::ListView>(m_uiRoot, "List");
    if (tin::ui::Widget* table = tin::ui::seekWidgetByName(m_uiRoot, "table")) table->setLocalZOrder(2);
    if (m_bookList) addBooks();
    initAniamtion();
    // A star is removed after 5 s but a new one comes every 4 s, so two overlap for about a
    // second.
    schedule([this](float dt) { addParticle(dt); }, kSparkleEvery, "addParticle");
    // List index of the first book that may sparkle; index 0 is the spacer.
    m_firstStarBook = 1;
    addDecorations();
    AsyncManager::getInstance()->add("choose-2.json");
    // The home scene's animations are not needed until the child goes back there.
    tin::ArmatureDataManager::getInstance()->removeArmatureFileInfo("Home.ExportJson");
    AsyncManager::getInstance()->add("Choose_2.ExportJson");
    // The back key is the back control, and off whenever that is.
    listenForBackKey(this, [this] {
        // Going through onButton gives the key the same sound, banner and single-use handling as a
        // tap.
        if (m_backButton && m_backButton->isTouchEnabled()) onButton(m_backButton, TouchEventType::Ended);
    });
    return true;
}

void PackLayer::addBooks() {
    // The spacer takes index 0 of the list, so books start at index 1. setTouchesEnabled,
    // getPriclePos and getBook count on this.
    tin::ui::Layout* spacer = tin::ui::Layout::create();
    spacer->setContentSize(tin::Size(47, 50));
    m_bookList->pushBackCustomItem(spacer);
    auto handler = [this](tin::Node* sender, TouchEventType type) { onButton(sender, type); };
    const int books = PackManager::getInstance()->localPackCount();
    for (int k = 1; k <= books; ++k) {
        if (tin::ui::Button* book = quickBtn(bookName(k), handler)) m_bookList->pushBackCustomItem(book);
    }
    // The writable book of imported pages, between the local and the server books.
    if (tin::ui::Button* book = quickBtn(kMyPagesBook, handler)) m_bookList->pushBackCustomItem(book);
    addServerBooks(handler);
    m_bookList->setClippingEnabled(true);
    m_bookList->setBounceEnabled(true);
}

// After the local books, every stored server pack with a picture count the
// game takes, each on a cover of the next colour of the cycle.
void PackLayer::addServerBooks(const tin::ui::TouchCallback& handler) {
    PackManager* packs = PackManager::getInstance();
    const std::vector<PackInfo>& list = packs->getPacks();
    // `position` counts the server packs met so far, `shown` the books really added, and `left`
    // those with pictures that came after the shelf was full.
    int position = 0;
    int shown = 0;
    int left = 0;
    for (size_t index = 0; index < list.size(); ++index) {
        if (!list[index].isServerPack) continue;
        // Pack numbers start at 1 while the list starts at 0; getPackInfo takes the index, which
        // is why other methods pass it pack - 1.
        const int pack = static_cast<int>(index) + 1;
        // The colour is taken before empty packs are skipped, so a pack keeps its colour when an
        // earlier one gains or loses its pictures. With three server packs of 5, 0 and 8 pictures,
        // the third is the second book shown but still gets the colour of position 2.
        const int colour = ServerBook::colourOf(position++);
        if (packs->getPictureCount(pack) == 0) continue;
        if (shown == ServerBook::kMaxBooks) {
            ++left;
            continue;
        }
        tin::ui::Button* book = quickBtn(ServerBook::coverFile(colour), handler);
        if (!book) continue;
        // quickBtn named the button after its cover file, which books of the same colour share.
        // The new name is unique to the pack, and ServerBook::packOf reads the number back from
        // it.
        book->setName(ServerBook::buttonName(pack));
        // dressServerBookArmature reads the colour from this tag to build the same cover for the
        // flying book.
        book->setTag(colour);
        ServerBook::dress(book, list[index]);
        ServerBook::setComingSoon(book, !packs->isPackReady(pack));
        ServerBook::showStored(book, packs->storedPictureCount(pack), packs->getPictureCount(pack));
        m_bookList->pushBackCustomItem(book);
        ++shown;
    }
    if (left > 0)
        TIN_LOGW("shelf", "%d more server packs are not shown (at most %d server books)", left,
                 ServerBook::kMaxBooks);
    // The spacer and My pages are left out of the logged total: a spacer, 3 local books, My pages
    // and 2 server books make 7 items, logged as 5 books.
    const bool myPages = seekBook(kMyPagesBook) != nullptr;
    TIN_LOGI("shelf", "%zu books on the shelf, %d from the content server%s",
             m_bookList->getItems().size() - 1 - (myPages ? 1 : 0), shown, myPages ? ", and My pages" : "");
    if (shown == 0) return;
    // Told, not polled: the listener goes with the shelf, so a change
    // announced after the shelf is gone reaches nobody.
    m_bookChanges = getEventDispatcher()->addCustomEventListener(
        ServerBookChange::kEvent, [this](tin::EventCustom* event) {
            if (const auto* change = static_cast<const ServerBookChange*>(event->getUserData()))
                onServerBookChanged(*change);
        });
}

PackLayer::~PackLayer() {
    if (m_bookChanges) getEventDispatcher()->removeEventListener(m_bookChanges.get());
}

void PackLayer::onServerBookChanged(const ServerBookChange& change) {
    PackManager* packs = PackManager::getInstance();
    // Books already open to the child are passed over, as are those whose pack the change does not
    // concern. The "coming soon" look goes once the pack is ready; the stored count is refreshed
    // either way, so progress shows while pictures still arrive.
    for (tin::ui::Widget* book : m_bookList->getItems()) {
        if (!ServerBook::isComingSoon(book)) continue;
        const int pack = ServerBook::packOf(book->getName());
        const PackInfo* entry = packs->getPackInfo(pack - 1);
        if (!entry || !change.concerns(entry->packId)) continue;
        if (packs->isPackReady(pack)) ServerBook::setComingSoon(book, false);
        ServerBook::showStored(book, packs->storedPictureCount(pack), packs->getPictureCount(pack));
    }
}

void PackLayer::addDecorations() {
    tin::ArmatureDataManager::getInstance()->addArmatureFileInfo("Choose_1.ExportJson");
    const tin::Vec2 centre(quickWinWidth() / 2, quickWinHeight() / 2);
    if (tin::Armature* bunting = quickGetAnimation(0, "Choose_1", centre + tin::Vec2(4, 28)))
        m_uiRoot->addChild(bunting);
    const struct {
        int animation;
        int book;
        tin::Vec2 offset;
    } onBooks[] = {{1, 3, tin::Vec2(-270, 150)}, {2, 2, tin::Vec2(-50, 180)}};
    // Animation 1 goes on book 3 and animation 2 on book 2. A catalog too short to have that book
    // simply goes without the decoration.
    for (const auto& deco : onBooks) {
        tin::ui::Widget* book = tin::ui::seekWidgetByName(m_uiRoot, bookName(deco.book));
        if (!book) continue;
        if (tin::Armature* armature =
                quickGetAnimation(deco.animation, "Choose_1", book->getPosition() + deco.offset))
            book->addChild(armature, 2);
    }
}

// `name` is the normal image, the pressed image and the widget name at once. Callers must handle
// null, which comes back when the button cannot be created.
tin::ui::Button* PackLayer::quickBtn(const std::string& name, const tin::ui::TouchCallback& callback) {
    tin::ui::Button* button = tin::ui::Button::create(name, name, "");
    if (!button) {
        TIN_LOGE("shelf", "new button failed");
        return nullptr;
    }
    button->addTouchEventListener(callback);
    button->setTouchEnabled(true);
    button->setPressedActionEnabled(false);
    button->setName(name);
    return button;
}

// Measured from the list's own origin in world space: a list starting at (300, 100) puts the
// character at (170, 115). It has to be asked again whenever the list moves.
tin::Vec2 PackLayer::characterPlace() const {
    const tin::Vec2 list = m_bookList ? m_bookList->convertToWorldSpace(tin::Vec2()) : tin::Vec2();
    return tin::Vec2(list.x / 2 + 20, list.y + 15);
}

void PackLayer::refitWindow(const tin::Size& before, const tin::Size& after, const tin::Vec2& shift) {
    setContentSize(after);
    std::vector<tin::Armature*> character;
    if (m_characterManager) character = m_characterManager->getArmatures();
    // Works on a copy of the child list, so that refitting cannot disturb the loop. The
    // character's armatures are left out here because they follow the book list below, and a refit
    // as well would move them twice.
    for (tin::Node* child : std::vector<tin::Node*>(getChildren())) {
        if (std::find(character.begin(), character.end(), child) != character.end()) continue;
        refitNode(child, before, after, shift);
    }
    if (!m_characterManager) return;
    // The list has its new place by now, so characterPlace gives the new spot, and the difference
    // must be taken before the manager moves. If the list's left edge goes from 300 to 400, x goes
    // from 170 to 220 and each armature shifts by 50, keeping offsets such as the (-22, 71) of the
    // second one.
    const tin::Vec2 moved = characterPlace() - m_characterManager->getPosition();
    m_characterManager->setPosition(characterPlace());
    for (tin::Armature* armature : character) armature->setPosition(armature->getPosition() + moved);
}

void PackLayer::initAniamtion() {
    tin::SpriteFrameCache* frames = tin::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Model01.plist");
    frames->addSpriteFramesWithFile("Model02.plist");
    m_characterManager = std::make_shared<ArmatureManager>();
    m_characterManager->setScale(0.7f);
    m_characterManager->setPosition(characterPlace());
    m_characterManager->setLocalZOrder(1);
    m_characterManager->add("ModelWait1.ExportJson", this);
    tin::Armature* humming = m_characterManager->add("ModelWait2.ExportJson", this, tin::Vec2(-22, 71));
    m_characterManager->add("ModelWait3.ExportJson", this);
    // The humming sound is started by a frame event of this one armature; the other two get no
    // frame callback.
    if (humming) {
        humming->getAnimation()->setFrameEventCallFunc(
            [this](tin::Bone* bone, const std::string& event, int origin, int current) {
                onFrameEvent(bone, event, origin, current);
            });
    }
    m_characterManager->switchArmature();
    for (tin::Armature* armature : m_characterManager->getArmatures()) {
        armature->getAnimation()->setMovementEventCallFunc(
            [this](tin::Armature* a, tin::MovementEventType type, const std::string&) {
                onMovementEvent(a, type);
            });
    }
}

void PackLayer::onMovementEvent(tin::Armature*, tin::MovementEventType type) {
    // The idle animations do not loop: each one's end is the cue for the next.
    if (type == tin::MovementEventType::COMPLETE || type == tin::MovementEventType::LOOP_COMPLETE)
        m_characterManager->switchArmature();
}

void PackLayer::onFrameEvent(tin::Bone*, const std::string& event, int, int) {
    if (event == "sing_start") AudioHelper::getInstance()->playSound("interactive/sound_humming.mp3", false);
}

void PackLayer::onButton(tin::Node* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    // A copy of the name, used for the rest of the method to tell the controls apart.
    const std::string name = sender->getName();
    if (name == "back-1 ") {
        AudioHelper::getInstance()->playDefaultSound();
        AdsManager::getInstance()->hideBanner();
        // Switched off before leaving, so a second tap or the back key cannot open the home scene
        // twice.
        m_backButton->setTouchEnabled(false);
        openHome(true);
        return;
    }
    if (name == "gallery") {
        AudioHelper::getInstance()->playDefaultSound();
        setTouchesEnabled(false);
        openGallery();
        return;
    }
    // A name that is not a server book's gives no positive pack number and falls through to the
    // opening below.
    const int serverPack = ServerBook::packOf(name);
    if (serverPack > 0 && !PackManager::getInstance()->isPackReady(serverPack)) {
        // Not all of its pictures are here: they are fetched first, the book stays shut.
        AudioHelper::getInstance()->playDefaultSound();
        ServerBook::setComingSoon(seekBook(name), true);
        PackManager::getInstance()->requestServerPackPictures(serverPack);
        // Returns before the touches are switched off, so the child can go on using the shelf
        // while the pictures are fetched.
        return;
    }
    AudioHelper::getInstance()->playSound("sfx/sfx_openbook.mp3", false);
    playAnimation(name);
    setTouchesEnabled(false);
}

void PackLayer::setTouchesEnabled(bool enabled) {
    if (m_bookList) {
        m_bookList->setTouchEnabled(enabled);
        const std::vector<tin::ui::Widget*>& items = m_bookList->getItems();
        for (size_t k = 1; k < items.size(); ++k) items[k]->setTouchEnabled(enabled);  // 0 is the spacer
    }
    if (m_backButton) m_backButton->setTouchEnabled(enabled);
    if (m_galleryButton) m_galleryButton->setTouchEnabled(enabled);
}

void PackLayer::playAnimation(const std::string& name) {
    const int serverPack = ServerBook::packOf(name);
    const int pack = shelfBookPack(name);
    tin::ui::Widget* book = seekBook(name);
    if (pack < 0 || !book) {
        TIN_LOGE("shelf", "no book to open for '%s'", name.c_str());
        return;
    }
    // The armature starts from the same place and takes over from the shelf book, which would
    // otherwise be seen twice.
    book->setVisible(false);
    const tin::Vec2 target(quickWinWidth() / 2, quickWinHeight() / 2);
    const tin::Size size = book->getContentSize();
    // The smaller ratio makes the book fit 934 x 562 in both directions, and 1.02 enlarges it
    // slightly. A cover 200 wide and 281 high gives min(2.0, 4.67) * 1.02 = 2.04.
    const float scale = std::min(562.0f / size.height, 934.0f / size.width) * 1.02f;
    // A server book, or a local book without an animation of its own, opens
    // as another book's animation, in its own cover.
    const int d = openingAnimationOf(pack);
    const std::string armatureName = "Book" + std::to_string(d);
    tin::ArmatureDataManager::getInstance()->addArmatureFileInfo(armatureName + ".ExportJson");
    m_bookArmature = tin::Armature::create(armatureName);
    if (m_bookArmature) {
        // onEndTurning knows the armature but not the tap, so the book's name travels on it.
        m_bookArmature->setName(name);
        // When the animation is the book's own (d equals pack) its built-in cover stays. My pages
        // is dressed even then.
        if (serverPack > 0)
            dressServerBookArmature(serverPack, book);
        else if (d != pack || name == kMyPagesBook)
            dressLocalBookArmature(book);
        m_bookArmature->getAnimation()->playWithIndex(0);
        // The book sits inside the scrolling list, so its place is converted to this layer's
        // space, where the armature is added. The offset goes with the anchor point set next;
        // change them together.
        m_bookArmature->setPosition(positionIn(book, this) + tin::Vec2(-111, -5));
        m_bookArmature->setAnchorPoint(tin::Vec2(0.4923f, 0.31f));
        m_bookArmature->getAnimation()->setMovementEventCallFunc(
            [this](tin::Armature* armature, tin::MovementEventType type, const std::string&) {
                onEndTurning(armature, type);
            });
        m_bookArmature->runAction(tin::Spawn::create(tin::MoveTo::create(kOpeningSeconds, target),
                                                     tin::ScaleTo::create(kOpeningSeconds, scale)));
        addChild(m_bookArmature, kBookArmatureZ);
    }
    // The event carries a bare pointer to the caller's string, so a listener that needs the name
    // later has to copy it.
    getEventDispatcher()->dispatchCustomEvent(ChooseEvents::kStartTurning, const_cast<char*>(name.c_str()));
}

void PackLayer::dressServerBookArmature(int pack, tin::ui::Widget* book) {
    const PackInfo* entry = PackManager::getInstance()->getPackInfo(pack - 1);
    // The cover is built again from the pack's entry and the colour in the book's tag. Without an
    // entry the armature keeps the cover it came with.
    if (tin::Node* skin = entry ? ServerBook::createCover(*entry, book->getTag()) : nullptr) dressCover(skin);
}

void PackLayer::dressLocalBookArmature(tin::ui::Widget* book) {
    // A local book's name is also its image file, so the name is enough to load the cover.
    if (tin::Sprite* skin = tin::Sprite::create(book->getName())) dressCover(skin);
}

// Puts `skin` in place of the first display of the "cover" bone. It takes over the old display's
// anchor, position, scale and rotation so that it lies exactly where the old cover did; these are
// read before addDisplay puts it in slot 0. Selecting the current index again applies the change.
// Without that bone or display the armature stays as it is.
void PackLayer::dressCover(tin::Node* skin) {
    tin::Bone* cover = m_bookArmature->getBone("cover");
    tin::Node* old = cover ? cover->getDisplay(0) : nullptr;
    if (!old) return;
    skin->setAnchorPoint(old->getAnchorPoint());
    skin->setPosition(old->getPosition());
    skin->setScale(old->getScaleX(), old->getScaleY());
    skin->setRotation(old->getRotation());
    cover->addDisplay(skin, 0);
    cover->changeDisplayWithIndex(cover->getDisplayIndex());
}

tin::ui::Widget* PackLayer::seekBook(const std::string& name) const {
    return tin::ui::seekWidgetByName(m_uiRoot, name);
}

void PackLayer::onEndTurning(tin::Armature* armature, tin::MovementEventType type) {
    if (type != tin::MovementEventType::COMPLETE && type != tin::MovementEventType::LOOP_COMPLETE) return;
    const std::string name = armature->getName();
    // Stopped first, so that a looping animation does not reach its end again and announce the
    // opening twice.
    armature->getAnimation()->stop();
    const int n = shelfBookPack(name);
    // For pack 2 with 12 pictures the listeners get {2, 12, 0}. The array is on the stack, so its
    // pointer must not be kept after the dispatch.
    int numbers[3] = {n, PackManager::getInstance()->getPictureCount(n), 0};
    getEventDispatcher()->dispatchCustomEvent(ChooseEvents::kEndTurning, numbers);
}

void PackLayer::addParticle(float) {
    tin::ui::Widget* book = getBook();
    tin::ParticleSystem* star = tin::ParticleSystem::create("particle/star.plist");
    if (!book || !star) return;
    star->setPosition(getPriclePos());
    star->setName("star");
    // The removal runs on the layer, not on the star, and may come after the book has gone. The
    // held reference keeps the star valid until then.
    tin::RefPtr<tin::ParticleSystem> held(star);
    runAction(tin::Sequence::create(tin::DelayTime::create(kSparkleLife), tin::CallFunc::create([held] {
                                        held->removeFromParentAndCleanup(true);
                                    })));
    book->addChild(star);
}

// Gives a point between 20% and 70% of the width and 30% and 70% of the height, away from the
// cover's edges. The first book's size stands for all: at 200 x 280, draws of 5 and 3 give (100,
// 84).
tin::Vec2 PackLayer::getPriclePos() {
    tin::ui::Widget* first = m_bookList ? m_bookList->getItem(1) : nullptr;
    const tin::Size size = first ? first->getContentSize() : tin::Size();
    const int r1 = quickRandom(2, 7);
    const int r2 = quickRandom(3, 7);
    return tin::Vec2(size.width * r1 / 10.0f, size.height * r2 / 10.0f);
}

tin::ui::Widget* PackLayer::getBook() {
    // A shelf with fewer than three books may have no item at the drawn index; addParticle checks
    // for null and skips that star.
    return m_bookList ? m_bookList->getItem(quickRandom(m_firstStarBook, 3)) : nullptr;
}

void PackLayer::onExit() {
    TIN_LOGI("shelf", "onExit");
    Layer::onExit();
}
