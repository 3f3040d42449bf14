#pragma once
// The device services that send the child out of the game or let it reach a
// person, each behind the parental gate: the call is made only once a
// grown-up has passed the gate shown over `over` (at once when the gate is
// off), and never when the gate is closed. Game code asks for these here,
// never of DeviceServices directly.
#include <string>

namespace tin {
class Node;
}

namespace GatedServices {

void showMoreGame(tin::Node* over);
void go2MarketDetail(tin::Node* over, const std::string& packageName);
void rating(tin::Node* over);
void sendEmail(tin::Node* over, const std::string& subject, const std::string& body);
void contactUs(tin::Node* over);
void go2PrivacyPage(tin::Node* over);
void openURL(tin::Node* over, const std::string& url);
// Sends a picture file of the gallery (the device's share of a picture).
void sendPicture(tin::Node* over, const std::string& path);

}  // namespace GatedServices
