#pragma once
// The advertising and analytics service. On a phone the application's Java
// layer shows the ads; this native side only asks for them. Here every
// request is logged (tag "ads") and kept in a list, so the desktop and the
// tests can see what the game asked for. Main-loop thread only.
#include <string>
#include <vector>

namespace tin {
class Node;
}

class AdsManager {
public:
    static AdsManager* getInstance();

    void preloadAll();
    void showLaunchAds();
    void showBanner();
    void hideBanner();
    // A cross-promotion or full-screen ad; its loading overlay goes into
    // `parent` (none: the running scene) at z-order `z`.
    void requestCrossAd(tin::Node* parent, int z);
    void requestFullScreenAd(tin::Node* parent, int z);
    void requestRectAd();
    void requestRewardedAd();
    void logEvent(const std::string& name, const std::string& value = "");

    // The requests made so far, one line each ("requestFullScreenAd z=10").
    const std::vector<std::string>& getRequests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

private:
    void record(const std::string& request);
    std::vector<std::string> m_requests;
};
