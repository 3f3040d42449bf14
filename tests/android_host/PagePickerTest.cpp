// "My pages" through the Java host: the game's request for a picture opens
// the device's picker (here the test's stand-in for it), whose answer comes
// on the UI thread as the activity result does; the picked content is read
// on a thread of the picker's own and reaches the game's import on the GL
// thread, with frames going on in between.
#ifndef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "Model/TNPackManager.h"
#include "Scene/PageImportLayer.h"
#include "Scene/ParentalGate.h"
#include "Scene/PictureLayer.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace hosttest {
namespace {

namespace fs = std::filesystem;

tin::Node* findNamed(tin::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (tin::Node* child : node->getChildren()) {
        if (tin::Node* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

tin::Node* running(const std::string& name) {
    return findNamed(tin::Director::getInstance()->getRunningScene(), name);
}

class PagePicker : public HostFixture {
protected:
    // The centre of the running scene's node `name` (design units), or
    // false when it is not showing.
    bool centreOf(const std::string& name, tin::Vec2* centre) {
        return m_host.onGLThread([&name, centre] {
            tin::Node* node = running(name);
            if (!node || !node->isVisible()) return false;
            const tin::Size size = node->getContentSize();
            *centre = node->convertToWorldSpace(tin::Vec2(size.width / 2, size.height / 2));
            return true;
        });
    }
    void tapNamed(const std::string& name) {
        tin::Vec2 centre;
        ASSERT_TRUE(centreOf(name, &centre)) << name << " is not showing";
        m_host.tap(centre);
        m_host.frames(2);
    }
    // The My pages book's page browser, as the shelf opens it.
    void openMyPages() {
        m_host.onGLThread([] {
            tin::Scene* scene = tin::Scene::create();
            scene->addChild(PictureLayer::create(PackManager::kMyPagesPack, 0));
            tin::Director::getInstance()->replaceScene(scene);
        });
        m_host.seconds(1);
    }
    // A grown-up taps the import button and answers the gate with real taps.
    void askForAPicture() {
        tapNamed("import-page");
        std::vector<int> question = m_host.onGLThread([] {
            auto* gate = dynamic_cast<ParentalGate*>(running("parentalGate"));
            return gate ? gate->getQuestion() : std::vector<int>();
        });
        ASSERT_FALSE(question.empty()) << "the import asks a grown-up first";
        for (int digit : question) tapNamed("key-" + std::to_string(digit));
        m_host.frames(2);
    }
    PageImportLayer::State importState() {
        return m_host.onGLThread([] {
            auto* layer = dynamic_cast<PageImportLayer*>(running(PageImportLayer::kName));
            return layer ? layer->getState() : PageImportLayer::State::Closed;
        });
    }
    std::string importMessage() {
        return m_host.onGLThread([] {
            auto* layer = dynamic_cast<PageImportLayer*>(running(PageImportLayer::kName));
            return layer ? layer->getMessage() : std::string();
        });
    }
    // Frames until the import leaves `state` (the cleaning's worker and the
    // reader thread run meanwhile), at most `seconds` of them.
    PageImportLayer::State framesWhile(PageImportLayer::State state, float seconds) {
        for (float t = 0; t < seconds && importState() == state; t += 0.25f) m_host.seconds(0.25f);
        return importState();
    }
    std::vector<std::string> storedPages() {
        std::vector<std::string> names;
        const fs::path folder = fs::path(m_writable) / "TintaroPacks" / "MyPages";
        if (!fs::exists(folder)) return names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

}  // namespace

TEST_F(PagePicker, APickedPictureBecomesAPageACancelledOrUnreadableOneStoresNothing) {
    launch("PagePicker");
    openMyPages();
    // A shipped picture's line art, as a parent's PNG file.
    const std::string art = m_host.onGLThread([] {
        return std::string(TIN_RESOURCES_DIR) + "/TintaroPacks/" +
               PackManager::getInstance()->packFolderName(1) + PackManager::pictureFileName(1, "picture.png");
    });
    ASSERT_TRUE(fs::is_regular_file(art)) << art;
    HostDriver::javaLogEntries();

    // The picker cancelled: nothing opens, nothing is stored, the host says so.
    askForAPicture();
    EXPECT_EQ(m_host.pickerOpened(), 1) << "the gate's answer asks the device's picker";
    m_host.pickNothing();
    m_host.seconds(1);
    EXPECT_EQ(importState(), PageImportLayer::State::Closed);
    EXPECT_TRUE(has(HostDriver::javaLogEntries(), "4/Tintaro: pick a page image: nothing was picked"));

    // Content that cannot be read: its reason shows, nothing is stored.
    struct Unreadable {
        const char* name;
        int atByte;  // < 0: it cannot even be opened
        const char* why;
    };
    const Unreadable unreadable[] = {
        {"1000041", -1, "No content provider: content://media/picker/0/1000041"},
        {"broken.jpg", 300000, "the connection to the provider broke"},  // after more than one chunk
    };
    for (const Unreadable& c : unreadable) {
        SCOPED_TRACE(c.name);
        askForAPicture();
        m_host.pickUnreadable(c.name, c.atByte, c.why);
        EXPECT_EQ(framesWhile(PageImportLayer::State::Closed, 5), PageImportLayer::State::Refused);
        EXPECT_EQ(importMessage(), std::string("This file cannot be read (") + c.why + ").");
        tapNamed(PageImportLayer::kOk);
        EXPECT_EQ(importState(), PageImportLayer::State::Closed);
        EXPECT_EQ(storedPages(), std::vector<std::string>{});
    }
    // Content longer than any picture taken: read up to 256 MB, then refused.
    // The reader thread takes real time over it (over 20 s under TSan on two
    // slow cores); the frames stop as soon as the refusal shows.
    askForAPicture();
    m_host.pickEndless("endless");
    EXPECT_EQ(framesWhile(PageImportLayer::State::Closed, 90), PageImportLayer::State::Refused);
    EXPECT_EQ(importMessage(), "This file is too large to be a picture (more than 256 MB).");
    tapNamed(PageImportLayer::kOk);
    EXPECT_EQ(storedPages(), std::vector<std::string>{});
    EXPECT_EQ(m_host.pickerOpened(), 4);

    // A real PNG: read off the UI thread, imported on the GL thread, kept.
    askForAPicture();
    HostDriver::javaLogEntries();
    m_host.pickFile(art, "IMG_0042.png");
    framesWhile(PageImportLayer::State::Closed, 5);
    EXPECT_EQ(framesWhile(PageImportLayer::State::Cleaning, 60), PageImportLayer::State::Preview)
        << importMessage();
    const std::vector<std::string> log = HostDriver::javaLogEntries();
    const std::string size = std::to_string(fs::file_size(art)) + " bytes)";
    EXPECT_TRUE(has(log, "my pages: IMG_0042.png picked (" + size + " @page image reader"))
        << ::testing::PrintToString(log);
    EXPECT_TRUE(has(log, "my pages: cleaning IMG_0042.png (" + size + " @GLThread"))
        << ::testing::PrintToString(log);
    tapNamed(PageImportLayer::kKeep);
    EXPECT_EQ(importState(), PageImportLayer::State::Kept);
    const std::string page = PackManager::pictureFileName(1, "picture.png");
    const std::vector<std::string> stored = storedPages();
    EXPECT_NE(std::find(stored.begin(), stored.end(), page), stored.end())
        << ::testing::PrintToString(stored);
    tapNamed(PageImportLayer::kDone);
    EXPECT_EQ(importState(), PageImportLayer::State::Closed);
    EXPECT_EQ(m_host.pickerOpened(), 5);
}

}  // namespace hosttest
#endif
