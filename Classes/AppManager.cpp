#include "AppManager.h"

#include <new>

#include "Model/AdsManager.h"
#include "engine/platform/Settings.h"

namespace {
AppManager* g_instance = nullptr;
}

AppManager* AppManager::getInstance() {
    if (!g_instance) g_instance = new (std::nothrow) AppManager();
    return g_instance;
}

void AppManager::destroyInstance() {
    delete g_instance;
}

AppManager::AppManager() {
    tin::Settings* settings = tin::Settings::getInstance();
    if (settings->getBoolForKey(kFirstLaunchKey, true)) {
        settings->setBoolForKey(kFirstLaunchKey, false);
        settings->flush();
        m_firstLaunch = true;
    }
}

AppManager::~AppManager() {
    if (g_instance == this) g_instance = nullptr;
}

void AppManager::requestCrossAd() {
    requestCrossAd(nullptr, 10);
}

void AppManager::requestCrossAd(tin::Node* parent, int z) {
    AdsManager::getInstance()->requestCrossAd(parent, z);
}

void AppManager::requestFullScreenAd() {
    requestFullScreenAd(nullptr, 10);
}

void AppManager::requestFullScreenAd(tin::Node* parent, int z) {
    AdsManager::getInstance()->requestFullScreenAd(parent, z);
}
