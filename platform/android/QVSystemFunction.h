#pragma once
// The Java side's device services: gallery folder, gallery refresh, toasts,
// store pages and e-mail. The object holds no state; make one on the stack
// (or with new) and call one operation. Every call goes through the JNI
// bridge to the Java side's QVSystemFunction object. The game reaches it
// through its own DeviceServices (Classes/DeviceServices.h), which
// AndroidDeviceServices.cpp answers with this class.
#include <string>

namespace tin {
class Image;
}

class QVSystemFunction {
public:
    QVSystemFunction() = default;
    virtual ~QVSystemFunction() = default;

    virtual void sendEmail(const char* subject, const char* body);
    virtual void popAlertDialog(const char* message);
    virtual void makeToast(const char* message);
    virtual void showMoreGame();
    // Kept for callers that pass a title and a message; the store page is
    // reached through rating().
    virtual void rating(const char* title, const char* message);
    virtual void rating();
    virtual bool isRate();
    virtual void go2MarketDetail(std::string packageName);
    virtual void contactUs();
    virtual void sendEmailAndAssetPic(const char* subject, const char* body, const char* assetPath);
    virtual void sendEmailAndFilePic(const char* subject, const char* body, const char* filePath);
    virtual bool checkNetworkAvailable();
    virtual bool isTabletAvailable();
    virtual float densityScale();
    virtual void go2PrivacyPage();
    // Asks the device to index a file it has just written into the gallery.
    virtual void refreshDCIM(std::string path);
    virtual void endSession();
    virtual void openURL(std::string url);

    // The shared storage root the gallery folder lives in, without a trailing
    // slash; empty when the device cannot tell.
    std::string getSdCardPath();
    void saveLocalImage(tin::Image* image);
};
