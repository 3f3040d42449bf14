/*
 * Keeps one lazily made instance that settles the first-launch question in its constructor and
 * passes ad requests on to AdsManager.
 */
#include "AppManager.h"

#include <new>

#include "Model/AdsManager.h"
#include "engine/platform/Settings.h"

namespace {
AppManager* s_instance = nullptr;
}

AppManager* AppManager::getInstance() {
    if (!s_instance) s_instance = new (std::nothrow) AppManager();
    return s_instance;
}

void AppManager::destroyInstance() {
    delete s_instance;
}

AppManager::AppManager() {
    tin::Settings* settings = tin::Settings::getInstance();
    // A missing key reads as true. The false is flushed at once, so a process that ends early
    // still counts as the first launch.
    if (settings->getBoolForKey(kFirstLaunchKey, true)) {
        settings->setBoolForKey(kFirstLaunchKey, false);
        settings->flush();
        m_firstLaunch = true;
    }
}

AppManager::~AppManager() {
    // Clearing the pointer lets getInstance build a new object after destroyInstance.
    if (s_instance == this) s_instance = nullptr;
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
