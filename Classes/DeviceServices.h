#pragma once
// What the game asks of the device it runs on: the gallery folder and its
// refresh, toasts, and the ways out of the game (store pages, e-mail, web
// pages) that Scene/GatedServices keeps behind the parental gate.
//
// The game declares the services and never learns who answers them: each
// platform's library defines getInstance() with an implementation of its
// own (platform/desktop for the desktop and headless runners, platform/web
// for the browser, platform/android, whose every call goes through the JNI
// bridge to the Java side's QVSystemFunction). Nothing in Classes/ includes
// anything under platform/ (tools/check-includes). A service is added by
// declaring it here and defining it in the three platforms; a platform that
// lacks it fails to build (CONTRIBUTING.md, "Adding a device service").
//
// Main-loop thread only, as the scenes that call it.
#include <string>

class DeviceServices {
public:
    // The platform's services: made on first use, kept until the process ends.
    static DeviceServices* getInstance();

    virtual ~DeviceServices() = default;

    // The shared storage root the gallery folder lives in, without a
    // trailing slash; empty when the device cannot tell.
    virtual std::string getSdCardPath() = 0;
    // Asks the device to index a gallery file the game has just written (or
    // to forget one it has deleted).
    virtual void refreshDCIM(const std::string& path) = 0;
    // A short message over the game that goes away by itself.
    virtual void makeToast(const std::string& message) = 0;

    // The ways out of the game; called only through Scene/GatedServices.
    virtual void showMoreGame() = 0;
    virtual void go2MarketDetail(const std::string& packageName) = 0;
    virtual void rating() = 0;
    virtual void sendEmail(const std::string& subject, const std::string& body) = 0;
    virtual void contactUs() = 0;
    virtual void go2PrivacyPage() = 0;
    virtual void openURL(const std::string& url) = 0;
    // Asks the device for a picture to import as a page of My pages (its
    // file or photo picker); returns at once. A picked file comes back later,
    // on the game thread, through PageImport::importPageImage (Scene/
    // PageImport.h) with the file's bytes; a cancelled pick sends nothing.
    // Called only behind the parental gate (PageImport::requestPageImage).
    // The desktop has no picker: it says to drop a picture on the window.
    virtual void pickPageImage() = 0;
    // Sends a picture file (the device's share of a picture of the gallery).
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                     const std::string& filePath) = 0;
};
