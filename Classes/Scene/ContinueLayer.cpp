#include "Scene/ContinueLayer.h"

#include "Model/TNPackManager.h"
#include "Scene/SceneNavigation.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

ContinueLayer* ContinueLayer::create(int pack, int picture) {
    return tin::createAndInit<ContinueLayer>(pack, picture);
}

bool ContinueLayer::init(int pack, int picture) {
    if (!initDialog(kName)) return false;
    m_packIndex = pack;
    m_pictureIndex = picture;
    return true;
}

void ContinueLayer::continueAction() {
    openOrLeave();
}

void ContinueLayer::openOrLeave() {
    if (openPicture(m_packIndex, m_pictureIndex)) return;
    // Called from this dialog's own button: it stays alive until the frame ends.
    std::function<void()> onNotOpened = std::move(m_onNotOpened);
    retain();
    removeFromParent();
    autorelease();
    if (onNotOpened) onNotOpened();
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
    openOrLeave();
}
