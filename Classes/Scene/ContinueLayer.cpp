#include "Scene/ContinueLayer.h"

#include "Model/AdsManager.h"
#include "Model/TNPackManager.h"
#include "Scene/SceneLayout.h"
#include "Scene/SceneNavigation.h"
#include "Widget/AudioHelper.h"
#include "Widget/UITools.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

ContinueLayer* ContinueLayer::create(int pack, int picture) {
    return tin::createAndInit<ContinueLayer>(pack, picture);
}

bool ContinueLayer::init(int pack, int picture) {
    if (!Layer::init()) return false;
    setName(kName);
    m_packIndex = pack;
    m_pictureIndex = picture;
    tin::ui::Widget* root = addLayout(this, kLayout, LayoutFit::CentreDesignArea);
    if (root) {
        auto handler = [this](tin::Node* sender, tin::ui::TouchEventType type) { TouchDown(sender, type); };
        quickButton("reset", root, handler);
        quickButton("continue", root, handler);
    }
    AdsManager::getInstance()->showBanner();
    return true;
}

void ContinueLayer::TouchDown(tin::Node* sender, tin::ui::TouchEventType type) {
    if (type != tin::ui::TouchEventType::Ended) return;
    const std::string name = sender->getName();
    AudioHelper::getInstance()->playDefaultSound();
    AdsManager::getInstance()->hideBanner();
    if (name == "continue") {
        continueAction();
    } else if (name == "reset") {
        resetAction();
    }
}

void ContinueLayer::continueAction() {
    openPicture(m_packIndex, m_pictureIndex);
}

void ContinueLayer::resetAction() {
    PackManager* packs = PackManager::getInstance();
    tin::FileUtils* files = tin::FileUtils::getInstance();
    for (const std::string& path : {packs->getPackHistoryPicturePath(m_packIndex, m_pictureIndex, true),
                                    packs->getPackHistoryLogoPath(m_packIndex, m_pictureIndex, true)}) {
        // A file that stays is loaded by the colouring scene as it is.
        if (files->isFileExist(path) && !files->removeFile(path))
            TIN_LOGW("ZK:", "could not delete %s", path.c_str());
    }
    openPicture(m_packIndex, m_pictureIndex);
}
