// The desktop's answer to the game's device services (what
// DeviceServices::getInstance() is in the desktop build): where the gallery
// is, what a toast does, and the log line each phone-only service leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DesktopDeviceServices.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;
using tin::DesktopDeviceServices;

namespace {

// The fixture saves and restores exactly these variables, so a test that changes another one has
// to add its name here or the change stays for the tests after it.
const std::vector<std::string> kEnvNames = {"TINTARO_SDCARD", "XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"};

// Gives each test an empty directory of its own, the log captured in lines_, and the environment
// put back afterwards. TearDown() resets the toast and gallery handlers only; a test that sets a
// request handler clears it itself.
class DesktopDeviceServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& name : kEnvNames) {
            // The value is copied into a string because a later setenv() may invalidate the
            // pointer. An unset variable is kept as nullopt, apart from one that is set but empty.
            const char* value = std::getenv(name.c_str());
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        // The process id and the test name keep test runs going on at the same time out of each
        // other's files.
        root_ = fs::temp_directory_path() / ("tin_device_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The sink captures this fixture, so it has to be taken out before the fixture is
        // destroyed. The log level is dropped; a line reads "device: toast: Save failed!".
        tin::setLogSink([this](tin::LogLevel, const std::string& tag, const std::string& message) {
            lines_.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        tin::setLogSink(nullptr);
        // Handlers set by a test capture locals of its body, which are gone by now, so nothing may
        // raise a toast or refresh the gallery before these two lines.
        DesktopDeviceServices::setToastHandler(nullptr);
        DesktopDeviceServices::setGalleryHandler(nullptr);
        for (const auto& [name, value] : saved_) setEnv(name, value);
        fs::remove_all(root_);
    }
    // nullopt removes the variable, while an empty string sets it to nothing; the gallery cases
    // need both. The 1 makes setenv() replace an existing value.
    static void setEnv(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    // Opening the stream truncates the file, so a second call replaces the text. The temporary
    // stream is closed at the end of its statement, so the text is on file before the code under
    // test reads it.
    void writeUserDirs(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    fs::path root_;
    std::vector<std::string> lines_;
    std::map<std::string, std::optional<std::string>> saved_;
};

// Each case takes away the source that won before it: TINTARO_SDCARD, then XDG_PICTURES_DIR, then
// the user-dirs file, then Pictures below HOME.
TEST_F(DesktopDeviceServicesTest, GalleryRootFollowsTheEnvironmentInOrder) {
    const std::string r = root_.string();
    // $HOME in this file stands for the variable HOME and not for the file's folder: with HOME at
    // r + "/home" the third case expects r + "/home/Bilder", although the file is in r + "/cfg".
    writeUserDirs(root_ / "cfg/user-dirs.dirs",
                  "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    struct Case {
        const char* what;
        std::optional<std::string> sdcard, xdgPictures, xdgConfig, home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"TINTARO_SDCARD wins, trailing slash dropped", r + "/sd/", r + "/xdg", r + "/cfg", r + "/home",
         r + "/sd"},
        {"empty TINTARO_SDCARD counts as unset", std::string(), r + "/xdg", r + "/cfg", r + "/home",
         r + "/xdg"},
        {"user-dirs file below XDG_CONFIG_HOME", std::nullopt, std::nullopt, r + "/cfg", r + "/home",
         r + "/home/Bilder"},
        {"no user-dirs file: ~/Pictures", std::nullopt, std::nullopt, r + "/nocfg", r + "/home",
         r + "/home/Pictures"},
        {"user-dirs file in ~/.config", std::nullopt, std::nullopt, std::nullopt, r + "/cfghome",
         r + "/cfghome/Shots"},
        {"the file-system root gives an empty root", std::string("/"), std::nullopt, std::nullopt,
         r + "/home", ""},
    };
    // Read when XDG_CONFIG_HOME is unset: HOME is then r + "/cfghome", the file is found in its
    // .config folder, and "$HOME/Shots" becomes r + "/cfghome/Shots".
    writeUserDirs(root_ / "cfghome/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Shots\"\n");
    for (const auto& c : cases) {
        // All four are set or unset in each round, so neither the case before nor the machine's
        // own settings can decide the answer.
        setEnv("TINTARO_SDCARD", c.sdcard);
        setEnv("XDG_PICTURES_DIR", c.xdgPictures);
        setEnv("XDG_CONFIG_HOME", c.xdgConfig);
        setEnv("HOME", c.home);
        // The environment has to be read again at each call; a path remembered from the first case
        // would fail the second.
        std::string got = DeviceServices::getInstance()->getSdCardPath();
        EXPECT_EQ(got, c.expected) << c.what;
        // "/" without its trailing slash is the empty string, which names no directory to look
        // for.
        if (!got.empty()) {
            EXPECT_TRUE(fs::is_directory(got)) << c.what << ": the root is created";
        }
    }
}

// The home folder is passed in as "/h", so these cases don't depend on the environment, and the
// expected folders need not exist.
TEST_F(DesktopDeviceServicesTest, UserDirsFileParsing) {
    struct Case {
        const char* what;
        std::string text, expected;
    };
    // In the CRLF case the carriage return follows the closing quote and must not end up in the
    // path. An empty result means that the file names no usable folder.
    const std::vector<Case> cases = {
        {"home relative", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/h/Pictures"},
        {"absolute, indented, CRLF", "  XDG_PICTURES_DIR=\"/data/pics\"\r\n", "/data/pics"},
        {"comment and other keys ignored",
         "#XDG_PICTURES_DIR=\"/no\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\nXDG_PICTURES_DIR=\"$HOME/P\"\n", "/h/P"},
        {"relative paths are not allowed", "XDG_PICTURES_DIR=\"Pictures\"\n", ""},
        {"key missing", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", ""},
    };
    for (const auto& c : cases) {
        fs::path file = root_ / "user-dirs.dirs";
        writeUserDirs(file, c.text);
        EXPECT_EQ(DesktopDeviceServices::picturesFolderFromUserDirs(file.string(), "/h"), c.expected)
            << c.what;
    }
    // A missing file gives the same empty answer as a missing key, so a caller can treat both
    // alike and fall back.
    EXPECT_EQ(DesktopDeviceServices::picturesFolderFromUserDirs((root_ / "missing").string(), "/h"), "");
}

TEST_F(DesktopDeviceServicesTest, ToastIsLoggedAndHandedToTheHandler) {
    std::vector<std::string> shown;
    // No handler is set yet, so this toast is only logged: three toasts leave three lines but two
    // entries in shown. The empty message is still logged and handed on.
    DeviceServices::getInstance()->makeToast("Save successfully!");
    DesktopDeviceServices::setToastHandler([&](const std::string& message) { shown.push_back(message); });
    DeviceServices::getInstance()->makeToast("Save failed!");
    DeviceServices::getInstance()->makeToast("");
    EXPECT_EQ(shown, (std::vector<std::string>{"Save failed!", ""}));
    EXPECT_EQ(lines_, (std::vector<std::string>{"device: toast: Save successfully!",
                                                "device: toast: Save failed!", "device: toast: "}));
}

// The desktop has no picker: the window takes a dropped picture instead.
TEST_F(DesktopDeviceServicesTest, APickOfAPageImageSaysToDropAPictureOnTheWindow) {
    std::vector<std::string> shown, heard;
    DesktopDeviceServices::setToastHandler([&](const std::string& message) { shown.push_back(message); });
    DesktopDeviceServices::setRequestHandler([&](const std::string& request) { heard.push_back(request); });
    DeviceServices::getInstance()->pickPageImage();
    // Both handlers hold references to this test's vectors and are cleared while those still
    // exist.
    DesktopDeviceServices::setRequestHandler(nullptr);
    DesktopDeviceServices::setToastHandler(nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"pickPageImage()"});
    EXPECT_EQ(shown, std::vector<std::string>{DesktopDeviceServices::kDropAPicture});
    // The check above compares the toast with the constant itself; this one pins the words the
    // player reads.
    EXPECT_NE(shown.front().find("Drop a picture on the window"), std::string::npos);
}

// The browser offers each picture saved to the gallery as a download.
TEST_F(DesktopDeviceServicesTest, GalleryPictureGoesToTheHandlerAfterItsLogLine) {
    std::vector<std::string> offered;
    // Without a handler this picture is logged and offered to nobody. It accounts for the first of
    // the two lines counted below.
    DeviceServices::getInstance()->refreshDCIM("/sd/Tintaro/1.jpg");
    DesktopDeviceServices::setGalleryHandler([&](const std::string& path) {
        // The count shows the order: the second picture's own line is already there, which makes
        // 2. A handler called before the logging would see 1.
        offered.push_back(path + " after " + std::to_string(lines_.size()) + " lines");
    });
    DeviceServices::getInstance()->refreshDCIM("/sd/Tintaro/2.jpg");
    EXPECT_EQ(offered, (std::vector<std::string>{"/sd/Tintaro/2.jpg after 2 lines"}));
}

TEST_F(DesktopDeviceServicesTest, PhoneOnlyServicesLogWhatTheyWereAsked) {
    DeviceServices& services = *DeviceServices::getInstance();
    // Wrapping each call in a function without arguments lets services with different parameters
    // share one table.
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // String arguments appear in quotes, separated by a comma and a space. An empty one still
    // shows as "", as in the first sendEmail case.
    const std::vector<Case> cases = {
        {[&] { services.refreshDCIM("/sd/Tintaro/1700000000123.jpg"); },
         "refreshDCIM(\"/sd/Tintaro/1700000000123.jpg\")"},
        {[&] { services.showMoreGame(); }, "showMoreGame()"},
        {[&] { services.rating(); }, "rating()"},
        {[&] { services.go2MarketDetail("com.example.pack"); }, "go2MarketDetail(\"com.example.pack\")"},
        {[&] { services.contactUs(); }, "contactUs()"},
        {[&] { services.sendEmail("Hello", ""); }, "sendEmail(\"Hello\", \"\")"},
        {[&] { services.sendEmailAndFilePic("s", "b", "/f.png"); },
         "sendEmailAndFilePic(\"s\", \"b\", \"/f.png\")"},
        {[&] { services.go2PrivacyPage(); }, "go2PrivacyPage()"},
        {[&] { services.openURL("http://example.com"); }, "openURL(\"http://example.com\")"},
    };
    // The request handler hears what the log says, without the tag.
    std::vector<std::string> heard;
    tin::DesktopDeviceServices::setRequestHandler([&heard](const std::string& r) { heard.push_back(r); });
    for (const auto& c : cases) {
        // Both lists start empty for each call, so the comparisons below also fail on a second
        // line or a second request.
        lines_.clear();
        heard.clear();
        c.call();
        EXPECT_EQ(lines_, std::vector<std::string>{"device: " + c.line});
        EXPECT_EQ(heard, std::vector<std::string>{c.line});
    }
    tin::DesktopDeviceServices::setRequestHandler(nullptr);
}

}  // namespace
