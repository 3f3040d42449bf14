#pragma once
// Process-wide facts of the application: whether this is its first run on
// the device, and the two advertisement requests the scenes make (cross
// promotion and full screen), forwarded to the advertising service.
//
// The first-launch flag comes from the settings store: the first AppManager
// ever constructed on a device finds no "UserDefaultKey_FirstTimeLaunchApp",
// stores false under it at once, and reports a first launch; every later
// process reports none. Main thread only.
namespace tin {
class Node;
}

class AppManager {
public:
    static constexpr const char* kFirstLaunchKey = "UserDefaultKey_FirstTimeLaunchApp";

    // Created on first use; lives until the process ends.
    static AppManager* getInstance();
    // Forgets the instance, as the end of the process would; the next
    // getInstance() reads the settings store again (tests).
    static void destroyInstance();
    virtual ~AppManager();

    bool isFirstLaunchApp() const { return m_firstLaunch; }
    // The settings store is not touched.
    void setIsFirstLaunchApp(bool first) { m_firstLaunch = first; }

    // The ad's loading overlay goes on `parent` (null: the running scene) at `z`.
    void requestCrossAd();
    void requestCrossAd(tin::Node* parent, int z);
    void requestFullScreenAd();
    void requestFullScreenAd(tin::Node* parent, int z);

private:
    AppManager();

    bool m_firstLaunch = false;
};
