/*
 * Turns each advertising or analytics call into one line of text; every one goes through record,
 * which logs it and appends it to the list that getRequests exposes. The list keeps call order and
 * grows until clearRequests.
 */
#include "Model/AdsManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace {

AdsManager* s_instance = nullptr;

}  // namespace

AdsManager* AdsManager::getInstance() {
    if (!s_instance) s_instance = new AdsManager();
    return s_instance;
}

void AdsManager::record(const std::string& request) {
    TIN_LOGI("ads", "%s", request.c_str());
    m_requests.push_back(request);
}

void AdsManager::preloadAll() {
    record("preloadAll");
}

void AdsManager::showLaunchAds() {
    record("showLaunchAds");
}

void AdsManager::showBanner() {
    record("showBanner");
}

void AdsManager::hideBanner() {
    record("hideBanner");
}

namespace {

std::string overlay(tin::Node* parent, int z) {
    // A parent named "menu" with z 10 gives ' parent="menu" z=10'; a null parent is written as
    // 'running scene'.
    return " parent=" + (parent ? "\"" + parent->getName() + "\"" : std::string("running scene")) +
           " z=" + std::to_string(z);
}

}  // namespace

void AdsManager::requestCrossAd(tin::Node* parent, int z) {
    record("requestCrossAd" + overlay(parent, z));
}

void AdsManager::requestFullScreenAd(tin::Node* parent, int z) {
    record("requestFullScreenAd" + overlay(parent, z));
}

void AdsManager::requestRectAd() {
    record("requestRectAd");
}

void AdsManager::requestRewardedAd() {
    record("requestRewardedAd");
}

void AdsManager::logEvent(const std::string& name, const std::string& value) {
    // An empty value adds no trailing space: "level" with "3" gives "logEvent level 3", without a
    // value "logEvent level".
    record("logEvent " + name + (value.empty() ? "" : " " + value));
}
