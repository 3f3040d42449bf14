/*
 * Hands each request to ParentalGate::ask as a callback that makes the matching DeviceServices
 * call. Nothing runs on the device from these functions themselves, so the gate decides whether
 * and when it happens. State is not kept between calls.
 */
#include "Scene/GatedServices.h"

#include "DeviceServices.h"
#include "Scene/ParentalGate.h"

namespace {

// The words go with the picture; the child never reads them.
const char* const kPictureSubject = "My picture from Tintaro";
const char* const kPictureBody = "I coloured this picture in Tintaro.";

DeviceServices* device() {
    return DeviceServices::getInstance();
}

}  // namespace

namespace GatedServices {

void showMoreGame(tin::Node* over) {
    ParentalGate::ask(over, [] { device()->showMoreGame(); });
}

// The name is captured by value: the caller's string may be gone by the time the gate is answered.
void go2MarketDetail(tin::Node* over, const std::string& packageName) {
    ParentalGate::ask(over, [packageName] { device()->go2MarketDetail(packageName); });
}

void rating(tin::Node* over) {
    ParentalGate::ask(over, [] { device()->rating(); });
}

void sendEmail(tin::Node* over, const std::string& subject, const std::string& body) {
    ParentalGate::ask(over, [subject, body] { device()->sendEmail(subject, body); });
}

void contactUs(tin::Node* over) {
    ParentalGate::ask(over, [] { device()->contactUs(); });
}

void go2PrivacyPage(tin::Node* over) {
    ParentalGate::ask(over, [] { device()->go2PrivacyPage(); });
}

void openURL(tin::Node* over, const std::string& url) {
    ParentalGate::ask(over, [url] { device()->openURL(url); });
}

// Only the path needs copying, since the subject and body are constants that outlive the callback.
void sendPicture(tin::Node* over, const std::string& path) {
    ParentalGate::ask(over, [path] { device()->sendEmailAndFilePic(kPictureSubject, kPictureBody, path); });
}

}  // namespace GatedServices
