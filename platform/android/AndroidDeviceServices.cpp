// On Android the game's device services are the Java side's: each call makes
// a stateless QVSystemFunction and calls its one operation, which goes
// through the SystemFunctionManager's JNI bridge (and logs and answers the
// bridge's fallback when the Java object is not there).
#include "DeviceServices.h"
#include "JavaPagePicker.h"
#include "QVSystemFunction.h"

namespace {

class AndroidDeviceServices : public DeviceServices {
public:
    std::string getSdCardPath() override { return QVSystemFunction().getSdCardPath(); }
    void refreshDCIM(const std::string& path) override { QVSystemFunction().refreshDCIM(path); }
    void makeToast(const std::string& message) override { QVSystemFunction().makeToast(message.c_str()); }
    void showMoreGame() override { QVSystemFunction().showMoreGame(); }
    void go2MarketDetail(const std::string& packageName) override {
        QVSystemFunction().go2MarketDetail(packageName);
    }
    void rating() override { QVSystemFunction().rating(); }
    void sendEmail(const std::string& subject, const std::string& body) override {
        QVSystemFunction().sendEmail(subject.c_str(), body.c_str());
    }
    void contactUs() override { QVSystemFunction().contactUs(); }
    void go2PrivacyPage() override { QVSystemFunction().go2PrivacyPage(); }
    void openURL(const std::string& url) override { QVSystemFunction().openURL(url); }
    void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                             const std::string& filePath) override {
        QVSystemFunction().sendEmailAndFilePic(subject.c_str(), body.c_str(), filePath.c_str());
    }
    // The system picker, through the Java host's picker object (a binding of
    // its own: the bridge's table stays as the Java side has it).
    void pickPageImage() override { tin::openPagePicker(); }
};

DeviceServices* s_instance = nullptr;

}  // namespace

DeviceServices* DeviceServices::getInstance() {
    if (!s_instance) s_instance = new AndroidDeviceServices();
    return s_instance;
}
