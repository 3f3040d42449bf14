/*
 * Passes each device service to ParentalGate::ask as a callback, so these functions return nothing
 * and cannot tell their caller whether the service ran. A new QVSystemFunction is made inside each
 * callback and no state is kept between calls. Text arguments are captured by copy, since the
 * callback may run after the caller's strings are gone.
 */
#include "Scene/GatedServices.h"

#include "QVSystemFunction.h"
#include "Scene/ParentalGate.h"

namespace {

// The words go with the picture; the child never reads them.
const char* const kPictureSubject = "My picture from Tintaro";
const char* const kPictureBody = "I coloured this picture in Tintaro.";

}  // namespace

namespace GatedServices {

void showMoreGame(tin::Node* over) {
    ParentalGate::ask(over, [] { QVSystemFunction().showMoreGame(); });
}

void go2MarketDetail(tin::Node* over, const std::string& packageName) {
    ParentalGate::ask(over, [packageName] { QVSystemFunction().go2MarketDetail(packageName); });
}

void rating(tin::Node* over) {
    ParentalGate::ask(over, [] { QVSystemFunction().rating(); });
}

void sendEmail(tin::Node* over, const std::string& subject, const std::string& body) {
    ParentalGate::ask(over, [subject, body] { QVSystemFunction().sendEmail(subject.c_str(), body.c_str()); });
}

void contactUs(tin::Node* over) {
    ParentalGate::ask(over, [] { QVSystemFunction().contactUs(); });
}

void go2PrivacyPage(tin::Node* over) {
    ParentalGate::ask(over, [] { QVSystemFunction().go2PrivacyPage(); });
}

void openURL(tin::Node* over, const std::string& url) {
    ParentalGate::ask(over, [url] { QVSystemFunction().openURL(url); });
}

void sendPicture(tin::Node* over, const std::string& path) {
    ParentalGate::ask(over, [path] {
        // The pointer from c_str() belongs to the callback's own copy of the path, so it stays
        // valid during this call.
        QVSystemFunction().sendEmailAndFilePic(kPictureSubject, kPictureBody, path.c_str());
    });
}

}  // namespace GatedServices
