// The desktop back end of the device services: the gallery is a folder on
// disk, toasts go to the screen's toast handler, and the services only a
// phone has are logged with what they were asked (and handed to the
// request handler tests record them with).
#include "QVSystemFunction.h"

#include <initializer_list>
#include <string>

#include "DesktopDeviceServices.h"

using tin::DesktopDeviceServices;

namespace {

std::string quoted(const char* text) {
    return text ? "\"" + std::string(text) + "\"" : std::string("null");
}

void logCall(const char* operation, std::initializer_list<const char*> args = {}) {
    std::string line = std::string(operation) + "(";
    bool first = true;
    for (const char* arg : args) {
        if (!first) line += ", ";
        line += quoted(arg);
        first = false;
    }
    DesktopDeviceServices::logRequest(line + ")");
}

}  // namespace

void QVSystemFunction::sendEmail(const char* subject, const char* body) {
    logCall("sendEmail", {subject, body});
}

void QVSystemFunction::popAlertDialog(const char* message) {
    logCall("popAlertDialog", {message});
}

void QVSystemFunction::makeToast(const char* message) {
    DesktopDeviceServices::showToast(message ? message : "");
}

void QVSystemFunction::showMoreGame() {
    logCall("showMoreGame");
}

void QVSystemFunction::rating(const char*, const char*) {}

void QVSystemFunction::rating() {
    logCall("rating");
}

bool QVSystemFunction::isRate() {
    return false;
}

void QVSystemFunction::go2MarketDetail(std::string packageName) {
    logCall("go2MarketDetail", {packageName.c_str()});
}

void QVSystemFunction::contactUs() {
    logCall("contactUs");
}

void QVSystemFunction::sendEmailAndAssetPic(const char* subject, const char* body, const char* assetPath) {
    logCall("sendEmailAndAssetPic", {subject, body, assetPath});
}

void QVSystemFunction::sendEmailAndFilePic(const char* subject, const char* body, const char* filePath) {
    logCall("sendEmailAndFilePic", {subject, body, filePath});
}

// A desktop is taken to be online and to have a tablet-sized screen at one
// pixel per density-independent unit.
bool QVSystemFunction::checkNetworkAvailable() {
    return true;
}

bool QVSystemFunction::isTabletAvailable() {
    return true;
}

float QVSystemFunction::densityScale() {
    return 1.0f;
}

void QVSystemFunction::go2PrivacyPage() {
    logCall("go2PrivacyPage");
}

void QVSystemFunction::refreshDCIM(std::string path) {
    logCall("refreshDCIM", {path.c_str()});
    DesktopDeviceServices::galleryPictureWritten(path);
}

void QVSystemFunction::endSession() {
    logCall("endSession");
}

void QVSystemFunction::openURL(std::string url) {
    logCall("openURL", {url.c_str()});
}

std::string QVSystemFunction::getSdCardPath() {
    return DesktopDeviceServices::galleryRoot();
}

void QVSystemFunction::saveLocalImage(tin::Image*) {}
