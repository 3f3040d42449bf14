/*
 * Shows a pack's pictures a page at a time on a fixed set of paper buttons and opens the one
 * tapped. Setting the pack or turning to a page fills the sheets through loadIofo(), which stores
 * each picture's number as the tag of the image on its sheet; a tap reads that tag back, with 0
 * meaning nothing to open. A picture with a saved colouring goes through a question layer first,
 * others open directly. m_leaving and the touch switches keep a second tap from starting another
 * way out, and stayOpen() lifts both when the browser stays after all.
 */
#include "Scene/PictureLayer.h"

#include <algorithm>

#include "Model/AdsManager.h"
#include "Model/AsyncManager.h"
#include "Model/PictureProgress.h"
#include "Model/TNPackManager.h"
#include "Model/TNUtils.h"
#include "Scene/ChooseEvents.h"
#include "Scene/ContinueLayer.h"
#include "Scene/MyPagesTools.h"
#include "Scene/PageCard.h"
#include "Scene/SceneLayout.h"
#include "Scene/SceneNavigation.h"
#include "Widget/AudioHelper.h"
#include "Widget/BackKey.h"
#include "Widget/UITools.h"
#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

using tin::ui::TouchEventType;

namespace {

// The tint of a sheet whose picture cannot be opened.
const tin::Color3B kUnreadableGrey(150, 150, 150);

}  // namespace

PictureLayer* PictureLayer::create(int pack, int count) {
    return tin::createAndInit<PictureLayer>(pack, count);
}

// Rounds up, and an empty pack still has one page. Were kPerPage 4, 9 pictures would give (9 + 3)
// / 4 = 3 pages and 8 would give 11 / 4 = 2.
int PictureLayer::pageCountFor(int pictures) {
    return std::max(1, (pictures + kPerPage - 1) / kPerPage);
}

bool PictureLayer::init(int pack, int count) {
    if (!Layer::init()) return false;
    m_uiRoot = addLayout(this, kLayout, LayoutFit::CentreDesignArea);
    if (!m_uiRoot) return false;
    auto handler = [this](tin::Node* sender, TouchEventType type) { onButton(sender, type); };
    m_backButton = quickButton("back-2", m_uiRoot, handler);
    m_previousButton = quickButton("previous page", m_uiRoot, handler);
    m_nextButton = quickButton("next page", m_uiRoot, handler);
    // The order here is the order in which pictures fill the page, so "paper-3" takes the second
    // one. A sheet the layout lacks is left out and the page holds fewer.
    for (const char* name : {"paper-1", "paper-3", "paper-2", "paper-4"}) {
        if (tin::ui::Button* paper = quickButton(name, m_uiRoot, handler)) m_papers.push_back(paper);
    }
    // Made before setPackIndex(), because loadIofo() tells it when a page is shown; it stays null
    // for other packs.
    if (PackManager::getInstance()->isMyPagesPack(pack)) m_myPages = MyPagesTools::create(this);
    tin::ArmatureDataManager::getInstance()->addArmatureFileInfo("Choose_2.ExportJson");
    const tin::Vec2 at = tin::Vec2(quickWinWidth() / 2, quickWinHeight() / 2) + tin::Vec2(12, 40);
    for (int animation : {0, 1}) {
        if (tin::Armature* armature = quickGetAnimation(animation, "Choose_2", at))
            m_uiRoot->addChild(armature);
    }
    setPackIndex(pack, count);
    AsyncManager::getInstance()->add("RQ.ExportJson");
    AsyncManager::getInstance()->add("pen.ExportJson");
    AudioHelper::getInstance()->playMusic("bg/bg_2.mp3", true);
    // The back key takes the button's own path, so the m_leaving guard covers it as well.
    listenForBackKey(this, [this] {
        if (m_backButton) onButton(m_backButton, TouchEventType::Ended);
    });
    return true;
}

void PictureLayer::setPackIndex(int pack, int count) {
    // My pages counts its pages afresh: one may have been added or deleted since the count was taken.
    if (PackManager::getInstance()->isMyPagesPack(pack))
        count = PackManager::getInstance()->getPictureCount(pack);
    m_packIndex = pack;
    m_pictureCount = count;
    initPageData();
    loadIofo(1, kPerPage);
    showPageControls();
    tin::Settings::getInstance()->setDoubleForKey(kCountKey, count);
    tin::Settings::getInstance()->flush();
}

void PictureLayer::initPageData() {
    m_pageCount = pageCountFor(m_pictureCount);
}

void PictureLayer::loadIofo(int firstPicture, int n) {
    PackManager* packs = PackManager::getInstance();
    // Pack numbers count from 1, while the entry is looked up one lower. An unknown pack leaves
    // the sheets untouched.
    const PackInfo* entry = packs->getPackInfo(m_packIndex - 1);
    if (!entry) return;
    m_loadSlot = 0;
    for (int position = firstPicture;
         position < firstPicture + n && m_loadSlot < static_cast<int>(m_papers.size()); ++position) {
        // position is the place in the pack's display order, i the picture's own number. Files,
        // progress and the tag go by i, so the two must not be mixed up.
        const int i = packs->pictureAt(m_packIndex, position);
        const std::string picture =
            packs->filePath(m_packIndex, i, entry->picturesWritable(), PackManager::kPictureRole);
        const bool inPack = i > 0 && position <= m_pictureCount;
        const bool readable = inPack && isPictureReadable(picture);
        if (inPack && !readable) {
            TIN_LOGE("ZK:", "picture %s is missing or does not decode: its sheet is greyed and does not open",
                     picture.c_str());
        }
        if (inPack) PictureProgress(m_packIndex, i).settle();  // the thumbnail of the picture's last save
        const std::string thumbnail = packs->filePath(m_packIndex, i, true, PackManager::kHistoryLogoRole);
        tin::ui::ImageView* image = nullptr;
        if (inPack && isPictrueExit(thumbnail)) {
            // It may have been rewritten since it was last shown.
            tin::TextureCache::getInstance()->removeTextureForKey(thumbnail);
            // A coloured thumbnail is preferred to the bare line art, but it does not decide
            // whether the sheet opens: that depends on the picture itself being readable.
            image = tin::ui::ImageView::create(thumbnail);
            if (image && !image->getTexture()) {
                // A damaged thumbnail: the sheet shows the line art instead.
                TIN_LOGW("ZK:", "thumbnail %s does not read; showing the line art", thumbnail.c_str());
                image = nullptr;
            }
        }
        if (!image && readable) image = tin::ui::ImageView::create(picture);
        if (image) {
            const tin::Size size = image->getContentSize();
            // An image without a size keeps its scale, as none can be worked out from zero.
            if (size.width > 0 && size.height > 0) image->setScale(pagecard::scaleFor(size));
        } else {
            image = tin::ui::ImageView::create();
        }
        // Tag 0: the sheet opens nothing.
        image->setTag(readable ? i : 0);
        tin::ui::Button* sheet = m_papers[m_loadSlot];
        // No empty card on a pack's last page: the page's own paper shows. A
        // picture of the pack that cannot open is shown greyed.
        sheet->setVisible(inPack);
        sheet->setColor(readable ? tin::Color3B::WHITE : kUnreadableGrey);
        // The old image has to go first: onButton() reads the tag of the sheet's first child,
        // which would otherwise still name the previous page's picture.
        sheet->removeAllChildrenWithCleanup(true);
        sheet->addChild(image);
        image->setPosition(tin::Vec2(sheet->getContentSize().width / 2, sheet->getContentSize().height / 2));
        ++m_loadSlot;
    }
    if (m_myPages) m_myPages->pageShown();
}

void PictureLayer::reloadPages() {
    m_pictureCount = PackManager::getInstance()->getPictureCount(m_packIndex);
    initPageData();
    // Deleting can remove the page being shown. With four to a page, going from 9 pictures to 8
    // leaves two pages, so page 3 becomes page 2; otherwise the current page is kept.
    m_currentPage = std::min(m_currentPage, m_pageCount);
    loadIofo(pictureInSlot(m_currentPage, 0), kPerPage);
    showPageControls();
    tin::Settings::getInstance()->setDoubleForKey(kCountKey, m_pictureCount);
    tin::Settings::getInstance()->flush();
}

// On disk and decodable; decoded into the texture cache, where the sheet and
// the colouring scene find it.
bool PictureLayer::isPictureReadable(const std::string& path) {
    tin::TextureCache* cache = tin::TextureCache::getInstance();
    // A texture already in the cache answers at once, without a look at the disk or a second
    // decoding.
    if (cache->getTextureForKey(path)) return true;
    return isPictrueExit(path) && cache->addImage(path) != nullptr;
}

bool PictureLayer::isPictrueExit(const std::string& path) {
    return tin::FileUtils::getInstance()->isFileExist(path);
}

void PictureLayer::onButton(tin::Node* sender, TouchEventType type) {
    // Only a completed tap counts, and none once the browser is on its way out.
    if (type != TouchEventType::Ended || m_leaving) return;
    const std::string name = sender->getName();
    if (name == "back-2") {
        m_leaving = true;
        // The event carries a pointer into the local name, valid only until this function returns;
        // a listener that needs the text longer has to copy it.
        getEventDispatcher()->dispatchCustomEvent(ChooseEvents::kFromPictureToPack,
                                                  const_cast<char*>(name.c_str()));
        AudioHelper::getInstance()->playMusic("bg/bg_1.mp3", true);
        AudioHelper::getInstance()->playDefaultSound();
        return;
    }
    if (name == "previous page" || name == kNextPage) {
        turnTopage(name);
        AudioHelper::getInstance()->playDefaultSound();
        return;
    }
    auto sheet = std::find(m_papers.begin(), m_papers.end(), sender);
    if (sheet == m_papers.end()) return;
    // All sheets go off before the picture opens, so a tap on a second sheet cannot open another
    // one. They come back below when the tag is 0, or through stayOpen() when opening comes to
    // nothing.
    for (tin::ui::Button* paper : m_papers) paper->setTouchEnabled(false);
    const int picture = (*sheet)->getChildren().empty() ? 0 : (*sheet)->getChildren().front()->getTag();
    if (picture != 0) {
        nextScene(picture);
        AudioHelper::getInstance()->playSound("sfx/sfx_select.mp3", false);
    } else {
        for (tin::ui::Button* paper : m_papers) paper->setTouchEnabled(true);
    }
}

void PictureLayer::turnTopage(const std::string& name) {
    // At the first or last page the request does nothing. Otherwise the page number changes first,
    // since showPageControls() works from the new one, and touches go off before the turn starts.
    if (name == "previous page" && m_currentPage != 1) {
        m_currentPage -= 1;
        TIN_LOGI("choose", "%s", kPreviousPage);
        setTouchEnable(false);
        showPageControls();
        turnPageAction(kPreviousPage);
    } else if (name == kNextPage && m_currentPage != m_pageCount) {
        m_currentPage += 1;
        TIN_LOGI("choose", "%s", kNextPage);
        setTouchEnable(false);
        showPageControls();
        turnPageAction(kNextPage);
    }
}

// Only a page control that can turn a page is shown.
void PictureLayer::showPageControls() {
    // On page 1 of 3 only "next" shows, on page 2 both, on page 3 only "previous"; a single page
    // shows neither.
    if (m_previousButton) m_previousButton->setVisible(m_currentPage > 1);
    if (m_nextButton) m_nextButton->setVisible(m_currentPage < m_pageCount);
}

// The back button is not included, so the child can still leave while the rest is off.
void PictureLayer::setTouchEnable(bool enabled) {
    if (m_previousButton) m_previousButton->setTouchEnabled(enabled);
    if (m_nextButton) m_nextButton->setTouchEnabled(enabled);
    for (tin::ui::Button* paper : m_papers) paper->setTouchEnabled(enabled);
    if (m_myPages) m_myPages->setTouchEnabled(enabled);
}

void PictureLayer::nextScene(int picture) {
    AdsManager::getInstance()->hideBanner();
    // From here each path either leaves the screen or ends in stayOpen(); one that did neither
    // would leave the browser deaf to taps.
    m_leaving = true;
    const std::string path =
        PackManager::getInstance()->filePath(m_packIndex, picture, true, PackManager::kHistoryPictureRole);
    TIN_LOGI("ZK:", "%s", path.c_str());
    TIN_LOGI("ZK:", "packindex =  %d  ,  pictureIndex = %d", m_packIndex, picture);
    // Settled before the saved picture is looked for, as loadIofo() does before it looks for the
    // thumbnail.
    PictureProgress(m_packIndex, picture).settle();
    if (tin::FileUtils::getInstance()->isFileExist(path)) {
        tin::Scene* scene = tin::Director::getInstance()->getRunningScene();
        ContinueLayer* ask = ContinueLayer::create(m_packIndex, picture);
        if (scene && ask) {
            // The question sits on the scene, above this layer, and choosing to stay there makes
            // the browser usable again.
            ask->setOnStay([this] { stayOpen(); });
            scene->addChild(ask);
        } else {
            stayOpen();
        }
    } else if (!openPicture(m_packIndex, picture)) {
        // After a successful opening m_leaving stays set and the sheets stay off, so nothing more
        // can be tapped during the change of scene.
        stayOpen();
    }
}

// The colouring scene could not be made: the browser takes taps again.
void PictureLayer::stayOpen() {
    // Undoes what onButton() and nextScene() did on the way out: the flag, the disabled sheets and
    // the hidden banner.
    m_leaving = false;
    setTouchEnable(true);
    AdsManager::getInstance()->showBanner();
}
