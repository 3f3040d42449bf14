/*
 * Adds the page-keeping controls to the picture browser: an import button, a bin for the sheets
 * and a hint for an empty book. The node makes itself a child of the browser and calls back into
 * it through m_browser. A bin's tap passes through the parental gate and a question before
 * deletePage() removes the page, clears its cached textures and has the browser reload.
 * pageShown() brings the bins and the hint into line with what the browser currently shows, so it
 * has to run after the sheets have changed.
 */
#include "Scene/MyPagesTools.h"

#include "Model/TNPackManager.h"
#include "Model/TNUtils.h"
#include "Scene/DeletePictureDialog.h"
#include "Scene/PageImport.h"
#include "Scene/PageImportLayer.h"
#include "Scene/ParentalGate.h"
#include "Scene/PictureLayer.h"
#include "Widget/AudioHelper.h"
#include "engine/app/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Log.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using tin::ui::TouchEventType;

namespace {

// Over the browser's sheets and controls, under its dialogs.
constexpr int kToolsZ = 20;
constexpr int kQuestionZ = 50;
const tin::Color3B kHintColour(110, 70, 190);

}  // namespace

std::string MyPagesTools::binName(int sheet) {
    return "delete-page-" + std::to_string(sheet);
}

MyPagesTools* MyPagesTools::create(PictureLayer* browser) {
    return tin::createAndInit<MyPagesTools>(browser);
}

bool MyPagesTools::init(PictureLayer* browser) {
    if (!Node::init() || !browser) return false;
    setName(kName);
    m_browser = browser;
    // The node attaches itself here, so the caller of create() must not add it to a parent again.
    browser->addChild(this, kToolsZ);
    m_import = tin::ui::Button::create(kImportImage, kImportImage, "");
    if (m_import) {
        m_import->setName(kImportButton);
        m_import->setTouchEnabled(true);
        m_import->setPosition(tin::Vec2(quickWinWidth() - 70, quickWinHeight() - 70));
        m_import->addTouchEventListener([this](tin::Node*, TouchEventType type) {
            if (type != TouchEventType::Ended || m_browser->isLeaving()) return;
            AudioHelper::getInstance()->playDefaultSound();
            PageImport::requestPageImage(m_browser);
        });
        addChild(m_import);
    }
    m_hint = tin::ui::Text::create("No pages yet.\nA grown-up can add one\nwith the camera button.", "", 26);
    m_hint->setName(kHint);
    m_hint->setTextColor(kHintColour);
    m_hint->setTextHorizontalAlignment(tin::ui::TextAlign::Center);
    // On the left page of the open book.
    m_hint->setPosition(tin::Vec2(quickWinWidth() / 2 - 175, quickWinHeight() / 2 + 20));
    addChild(m_hint);
    // The bins are made from the sheets that exist now, so the browser must have built its papers
    // before this runs.
    for (size_t s = 0; s < browser->getPapers().size(); ++s) {
        tin::ui::Button* bin = tin::ui::Button::create(kBinImage, kBinImage, "");
        if (!bin) continue;
        // Sheets count from 1 here and in the bins' names, so the first bin is "delete-page-1";
        // askToDelete() subtracts 1 again for the browser's slot index.
        const int sheet = static_cast<int>(s) + 1;
        bin->setName(binName(sheet));
        bin->setScale(0.6f);
        bin->setTouchEnabled(true);
        bin->addTouchEventListener([this, sheet](tin::Node*, TouchEventType type) {
            if (type == TouchEventType::Ended && !m_browser->isLeaving()) askToDelete(sheet);
        });
        addChild(bin);
        m_bins.push_back(bin);
    }
    return true;
}

void MyPagesTools::onEnter() {
    Node::onEnter();
    // Listens only while the node is in the running scene; onExit() removes the listener, so the
    // captured pointer is not called after that.
    m_listener = getEventDispatcher()->addCustomEventListener(
        PageImportLayer::kPagesChanged, [this](tin::EventCustom*) { m_browser->reloadPages(); });
}

void MyPagesTools::onExit() {
    if (m_listener) getEventDispatcher()->removeEventListener(m_listener);
    m_listener = nullptr;
    Node::onExit();
}

void MyPagesTools::pageShown() {
    const std::vector<tin::ui::Button*>& papers = m_browser->getPapers();
    for (size_t s = 0; s < m_bins.size() && s < papers.size(); ++s) {
        tin::ui::Button* sheet = papers[s];
        const tin::Size size = sheet->getContentSize();
        // A bin is a child of this node, not of its sheet, so the point goes through world space.
        // It lies 18 units in from the sheet's top right corner: (182, 132) on a sheet of 200 x
        // 150.
        const tin::Vec2 corner = sheet->convertToWorldSpace(tin::Vec2(size.width - 18, size.height - 18));
        m_bins[s]->setPosition(convertToNodeSpace(corner));
        m_bins[s]->setVisible(sheet->isVisible());
    }
    if (m_hint) m_hint->setVisible(m_browser->getPictureCount() == 0);
}

void MyPagesTools::setTouchEnabled(bool enabled) {
    for (tin::ui::Button* bin : m_bins) bin->setTouchEnabled(enabled);
    if (m_import) m_import->setTouchEnabled(enabled);
}

// A grown-up answers the gate, then the question; the page is the one the
// sheet shows when the question is answered.
void MyPagesTools::askToDelete(int sheet) {
    AudioHelper::getInstance()->playDefaultSound();
    const int position = PictureLayer::pictureInSlot(m_browser->getCurrentPage(), sheet - 1);
    // The slot is worked out at the tap and captured by both callbacks, so they act on that page
    // whatever the browser shows later. Slot 0 means there is no page to delete.
    const int slot = PackManager::getInstance()->pictureAt(m_browser->getPackIndex(), position);
    if (slot == 0) return;
    // The reference keeps this node alive until the gate and the dialog have let go of their
    // callbacks.
    tin::RefPtr<MyPagesTools> self(this);
    ParentalGate::ask(m_browser, [self, slot] {
        // The parent is checked first: once this node is out of the browser, m_browser may no
        // longer be valid and is not touched. The name check keeps a second question from opening
        // over the first.
        if (!self->getParent() || self->m_browser->getChildByName(DeletePictureDialog::kName)) return;
        DeletePictureDialog* ask = DeletePictureDialog::create([self, slot] { self->deletePage(slot); });
        if (ask) self->m_browser->addChild(ask, kQuestionZ);
    });
}

void MyPagesTools::deletePage(int slot) {
    PackManager* packs = PackManager::getInstance();
    std::string reason;
    // When the removal fails, the cache and the browser are left as they are.
    if (!packs->myPages().remove(slot, &reason)) {
        TIN_LOGW("my pages", "page %d not deleted: %s", slot, reason.c_str());
        return;
    }
    const int pack = packs->myPagesPack();
    tin::TextureCache* cache = tin::TextureCache::getInstance();
    // Textures are cached by file path: without this, a later page stored under the same path
    // could appear with the deleted page's picture or thumbnail.
    cache->removeTextureForKey(packs->filePath(pack, slot, true, PackManager::kPictureRole));
    cache->removeTextureForKey(packs->filePath(pack, slot, true, PackManager::kHistoryLogoRole));
    m_browser->reloadPages();
}
