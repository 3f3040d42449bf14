#pragma once
// The desktop's answer to the device services the game asks of a phone
// (Classes/DeviceServices.h): a gallery folder on disk, toasts handed to
// whoever shows them on screen, and a log line for every service the desktop
// has no counterpart for (store pages, e-mail, gallery indexing). The
// handlers are process-wide, so that a runner (or a test) sets them before
// the game asks for anything.
#include <functional>
#include <string>

#include "DeviceServices.h"

namespace tin {

using ToastHandler = std::function<void(const std::string& message)>;
using GalleryHandler = std::function<void(const std::string& path)>;
// Hears every request logged for a service only a phone has, as its log line
// ("showMoreGame()", "sendEmailAndFilePic(\"a\", \"b\", \"/p.jpg\")"): the
// record tests read to see which services were called.
using RequestHandler = std::function<void(const std::string& request)>;

class DesktopDeviceServices : public DeviceServices {
public:
    std::string getSdCardPath() override;  // galleryRoot()
    void refreshDCIM(const std::string& path) override;
    void makeToast(const std::string& message) override;  // showToast()
    void showMoreGame() override;
    void go2MarketDetail(const std::string& packageName) override;
    void rating() override;
    void sendEmail(const std::string& subject, const std::string& body) override;
    void contactUs() override;
    void go2PrivacyPage() override;
    void openURL(const std::string& url) override;
    void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                             const std::string& filePath) override;
    // Logged, and a toast saying to drop a picture on the window (the
    // desktop window takes dropped files; app/DesktopLoop).
    void pickPageImage() override;
    static constexpr const char* kDropAPicture =
        "Drop a picture on the window to make it a page of My pages.";

    // The folder that plays the phone's shared storage: TINTARO_SDCARD when
    // set and not empty, else the user's pictures folder (XDG_PICTURES_DIR,
    // then the XDG user-dirs file, then ~/Pictures). It is created when
    // missing, as a phone's storage root always exists. No trailing slash.
    static std::string galleryRoot();

    // Reads the XDG user-dirs file (KEY="$HOME/..." lines) for the pictures
    // folder; empty when the file or the key is missing or unusable.
    static std::string picturesFolderFromUserDirs(const std::string& userDirsFile, const std::string& home);

    // Toasts are logged and handed to the handler (nullptr: logged only).
    static void setToastHandler(ToastHandler handler);
    static void showToast(const std::string& message);

    // A picture the game has just saved to the gallery goes to the handler
    // (the browser offers it as a download); nullptr: nothing more is done.
    static void setGalleryHandler(GalleryHandler handler);
    static void galleryPictureWritten(const std::string& path);

    // One log line (tag "device") naming a request and its arguments, also
    // handed to the request handler (nullptr: logged only).
    static void logRequest(const std::string& request);
    static void setRequestHandler(RequestHandler handler);
};

}  // namespace tin
