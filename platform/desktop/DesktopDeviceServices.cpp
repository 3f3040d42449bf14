/*
 * Finds and creates the gallery folder, and passes toasts, saved pictures and logged requests to
 * handlers set at run time. The folder comes from a chain of fallbacks in which an empty string
 * means "not found, try the next". Handlers live in one static array of mutex-guarded slots shared
 * by the whole process, and an event that arrives while its slot is empty is not kept for a later
 * handler.
 */
#include "DesktopDeviceServices.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"

namespace tin {
namespace {

const char* const kTag = "device";

// An unset variable and an empty one both come back as an empty string, so callers test only for
// empty.
std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeFolder() {
    std::string home = envValue("HOME");
    if (!home.empty()) return home;
    // Without HOME, the password database entry of the current user decides.
    if (const passwd* entry = getpwuid(getuid())) {
        if (entry->pw_dir) return entry->pw_dir;
    }
    return std::string();
}

// "/a/b/" -> "/a/b"; "/" -> "" so that appending "/Tintaro/" gives a root folder.
std::string withoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

std::string userDirsFile(const std::string& home) {
    std::string config = envValue("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    return config + "/user-dirs.dirs";
}

std::string picturesFolder() {
    std::string fromEnv = envValue("XDG_PICTURES_DIR");
    if (!fromEnv.empty()) return fromEnv;
    std::string home = homeFolder();
    std::string fromFile = DesktopDeviceServices::picturesFolderFromUserDirs(userDirsFile(home), home);
    if (!fromFile.empty()) return fromFile;
    // Without this check an unknown home would give "/Pictures" in the file system root.
    if (home.empty()) return std::string();
    return home + "/Pictures";
}

void ensureFolder(const std::string& path) {
    if (path.empty()) return;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return;
    // create_directories also returns false when there was nothing to create, so only false
    // together with an error counts as failure. A failure is just logged, and galleryRoot() still
    // returns the path.
    if (!std::filesystem::create_directories(path, error) && error) {
        TIN_LOGE(kTag, "cannot create the gallery root %s: %s", path.c_str(), error.message().c_str());
    }
}

// A handler the runner sets, from any thread. It is called outside the lock,
// so that it may set a handler itself.
class HandlerSlot {
public:
    using Handler = std::function<void(const std::string&)>;
    void set(Handler handler) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_handler = std::move(handler);
    }
    // Works on a copy taken under the lock, so a set() during the call cannot destroy the running
    // handler; the replaced handler may therefore still finish one call.
    void call(const std::string& text) {
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            handler = m_handler;
        }
        if (handler) handler(text);
    }

private:
    std::mutex m_mutex;
    Handler m_handler;
};

// kSlots is the number of slots and must stay last.
enum Slot { Toast, Gallery, Request, kSlots };

// The array is built on first use, which lets handlers be set even during static initialisation.
HandlerSlot& slot(Slot which) {
    static HandlerSlot slots[kSlots];
    return slots[which];
}

}  // namespace

std::string DesktopDeviceServices::galleryRoot() {
    std::string root = envValue("TINTARO_SDCARD");
    if (root.empty()) root = picturesFolder();
    if (root.empty()) {
        TIN_LOGE(kTag, "no gallery root: neither TINTARO_SDCARD nor HOME is set");
        return std::string();
    }
    // Runs before the slashes are stripped: a root of "/" becomes empty afterwards, and
    // ensureFolder() would skip it.
    ensureFolder(root);
    return withoutTrailingSlashes(root);
}

// The first line with the key decides, even when its value is unusable; an empty result sends
// picturesFolder() on to its default.
std::string DesktopDeviceServices::picturesFolderFromUserDirs(const std::string& userDirsFile,
                                                              const std::string& home) {
    std::ifstream in(userDirsFile);
    const std::string key = "XDG_PICTURES_DIR=";
    std::string line;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        // The key must be the first thing after leading blanks, so lines commented out with # are
        // passed over.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        // Trailing blanks and the \r of a CRLF line must go first, or the closing quote would not
        // be the last character.
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) {
            value.pop_back();
        }
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // The file allows only "$HOME/..." or absolute paths.
        if (value.compare(0, 5, "$HOME") == 0) {
            if (home.empty()) return std::string();
            value = home + value.substr(5);
        }
        if (value.empty() || value.front() != '/') return std::string();
        return value;
    }
    return std::string();
}

void DesktopDeviceServices::setToastHandler(ToastHandler handler) {
    slot(Toast).set(std::move(handler));
}

void DesktopDeviceServices::showToast(const std::string& message) {
    TIN_LOGI(kTag, "toast: %s", message.c_str());
    slot(Toast).call(message);
}

void DesktopDeviceServices::setGalleryHandler(GalleryHandler handler) {
    slot(Gallery).set(std::move(handler));
}

void DesktopDeviceServices::galleryPictureWritten(const std::string& path) {
    slot(Gallery).call(path);
}

void DesktopDeviceServices::logRequest(const std::string& request) {
    TIN_LOGI(kTag, "%s", request.c_str());
    slot(Request).call(request);
}

void DesktopDeviceServices::setRequestHandler(RequestHandler handler) {
    slot(Request).set(std::move(handler));
}

}  // namespace tin
