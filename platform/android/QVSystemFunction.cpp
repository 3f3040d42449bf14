// On Android every device service is a call into the Java side, made by the
// SystemFunctionManager singleton.
#include "QVSystemFunction.h"

#include "SystemFunctionManager.h"

namespace {
// Fetched anew for each call because destroyInstance() deletes the singleton, so a kept pointer
// would dangle. A call made after that gets a fresh manager without a Java object, which logs the
// failure.
SystemFunctionManager* manager() {
    return SystemFunctionManager::getInstance();
}
}  // namespace

void QVSystemFunction::sendEmail(const char* subject, const char* body) {
    manager()->sendEmail(subject, body);
}

void QVSystemFunction::popAlertDialog(const char* message) {
    manager()->popAlertDialog(message);
}

void QVSystemFunction::makeToast(const char* message) {
    manager()->makeToast(message);
}

void QVSystemFunction::showMoreGame() {
    manager()->showMoreGame();
}

void QVSystemFunction::rating(const char*, const char*) {}

void QVSystemFunction::rating() {
    manager()->rating();
}

bool QVSystemFunction::isRate() {
    return false;
}

void QVSystemFunction::go2MarketDetail(std::string packageName) {
    // The string is a by-value parameter, so the pointer stays valid until the call returns.
    manager()->go2MarketDetail(packageName.c_str());
}

void QVSystemFunction::contactUs() {
    manager()->contactUs();
}

void QVSystemFunction::sendEmailAndAssetPic(const char* subject, const char* body, const char* assetPath) {
    manager()->sendEmailAndAssetPic(subject, body, assetPath);
}

void QVSystemFunction::sendEmailAndFilePic(const char* subject, const char* body, const char* filePath) {
    manager()->sendEmailAndFilePic(subject, body, filePath);
}

bool QVSystemFunction::checkNetworkAvailable() {
    // A failed call also answers true, so true does not prove that there is a network.
    return manager()->checkNetworkAvailable();
}

bool QVSystemFunction::isTabletAvailable() {
    return manager()->isTabletAvailable();
}

float QVSystemFunction::densityScale() {
    // The result is 0 when the bridge is unusable or Java throws, so check it before dividing by
    // it.
    return manager()->densityScale();
}

void QVSystemFunction::go2PrivacyPage() {}

void QVSystemFunction::refreshDCIM(std::string path) {
    manager()->refreshDCIM(path.c_str());
}

void QVSystemFunction::endSession() {
    manager()->endSession();
}

void QVSystemFunction::openURL(std::string) {}

std::string QVSystemFunction::getSdCardPath() {
    // A failed call gives an empty string; test for that before appending a file name, or the path
    // would start at the root.
    return manager()->getSdCardPath();
}

void QVSystemFunction::saveLocalImage(tin::Image*) {}
