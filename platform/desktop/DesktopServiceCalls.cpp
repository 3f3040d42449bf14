// What the desktop does for each service the game asks of its device: the
// gallery is a folder on disk, toasts go to the screen's toast handler, and
// the services only a phone has are logged with what they were asked (and
// handed to the request handler tests record them with).
#include <initializer_list>
#include <string>

#include "DesktopDeviceServices.h"

namespace tin {
namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

void logCall(const char* operation, std::initializer_list<std::string> args = {}) {
    std::string line = std::string(operation) + "(";
    bool first = true;
    for (const std::string& arg : args) {
        if (!first) line += ", ";
        line += quoted(arg);
        first = false;
    }
    DesktopDeviceServices::logRequest(line + ")");
}

}  // namespace

std::string DesktopDeviceServices::getSdCardPath() {
    return galleryRoot();
}

void DesktopDeviceServices::refreshDCIM(const std::string& path) {
    logCall("refreshDCIM", {path});
    galleryPictureWritten(path);
}

void DesktopDeviceServices::makeToast(const std::string& message) {
    showToast(message);
}

void DesktopDeviceServices::pickPageImage() {
    logCall("pickPageImage");
    showToast(kDropAPicture);
}

void DesktopDeviceServices::showMoreGame() {
    logCall("showMoreGame");
}

void DesktopDeviceServices::go2MarketDetail(const std::string& packageName) {
    logCall("go2MarketDetail", {packageName});
}

void DesktopDeviceServices::rating() {
    logCall("rating");
}

void DesktopDeviceServices::sendEmail(const std::string& subject, const std::string& body) {
    logCall("sendEmail", {subject, body});
}

void DesktopDeviceServices::contactUs() {
    logCall("contactUs");
}

void DesktopDeviceServices::go2PrivacyPage() {
    logCall("go2PrivacyPage");
}

void DesktopDeviceServices::openURL(const std::string& url) {
    logCall("openURL", {url});
}

void DesktopDeviceServices::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& filePath) {
    logCall("sendEmailAndFilePic", {subject, body, filePath});
}

}  // namespace tin
