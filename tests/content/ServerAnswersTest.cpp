// Each answer of the content server reaches the handler of the request that
// asked for it, whatever order the answers come in; an answer whose owner is
// gone (a check replaced by a later one, a pack retired) is dropped; the
// catalog's bytes are parsed as they came and written once, when accepted.
// A real server holds answers back to put them in the order a test needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Model/ServerBookChange.h"
#include "Model/TNPackManager.h"
#include "content/PackFixture.h"
#include "content/ServerCheckFixture.h"
#include "engine/app/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "network/NetworkTestSupport.h"
#include "support/FolderWatch.h"
#include "support/LogCapture.h"

namespace {

using servertest::kCatalogRequest;
using servertest::kLive;
using servertest::pngBytes;
using servertest::Requests;
using tintest::catalogDocument;
using tintest::CatalogEntry;
using tintest::fileExists;
using tintest::readBytes;
using What = ServerBookChange::What;

// A picture the game takes: 128 x 128, transparent, an opaque square in the middle.
std::string pictureBytes() {
    std::vector<unsigned char> rgba(128 * 128 * 4, 0);
    for (int y = 32; y < 96; ++y)
        for (int x = 32; x < 96; ++x) rgba[(size_t(y) * 128 + x) * 4 + 3] = 255;
    tin::RefPtr<tin::Image> image(tin::Image::create());
    image->initWithRawData(rgba.data(), 128, 128);
    std::vector<unsigned char> png;
    image->encode(tin::Image::Format::PNG, tin::Image::SaveOptions{}, &png);
    return std::string(png.begin(), png.end());
}

// The changes the pack manager announces while in scope.
class Heard {
public:
    Heard() {
        m_listener = tin::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            ServerBookChange::kEvent, [this](tin::EventCustom* event) {
                changes.push_back(*static_cast<const ServerBookChange*>(event->getUserData()));
            });
    }
    ~Heard() { tin::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    std::vector<std::string> logos() const {
        std::vector<std::string> names;
        for (const ServerBookChange& change : changes)
            if (change.what == What::LogoStored) names.push_back(change.logo);
        return names;
    }
    size_t count(What what, int packId = 0) const {
        return static_cast<size_t>(
            std::count_if(changes.begin(), changes.end(),
                          [&](const ServerBookChange& c) { return c.what == what && c.packId == packId; }));
    }

    std::vector<ServerBookChange> changes;

private:
    tin::EventListenerCustom* m_listener = nullptr;
};

class ServerAnswersTest : public servertest::ServerCheckTest {
protected:
    // The mirror served by a server that holds the first `count` requests
    // below `prefix` (until `after` is answered, when given) and answers them
    // in the reverse order of their arrival.
    void holdAnswers(int count, const std::string& prefix, const std::string& after = "") {
        m_heldLog = s_folder + ".held.log";
        std::vector<std::string> args{
            "python3",         "-u",      tintest::kContentData + "held_answers_server.py",
            s_folder,          m_heldLog, std::to_string(count),
            "/mirror" + prefix};
        if (!after.empty()) args.push_back("/mirror" + after);
        m_held = std::make_unique<tintest::ServerProcess>(args);
        ASSERT_GT(m_held->port(), 0);
        tin::setContentServerBaseUrl(m_held->url("/mirror"));
    }
    void TearDown() override {
        ServerCheckTest::TearDown();
        m_held.reset();
        if (!m_heldLog.empty()) tin::FileUtils::getInstance()->removeFile(m_heldLog);
    }
    // The paths below the base address, in the order `what` ("arrived",
    // "answered") happened to them, of those that contain `part`.
    std::vector<std::string> held(const std::string& what, const std::string& part) const {
        std::vector<std::string> paths;
        std::istringstream lines(readBytes(m_heldLog));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind(what + " /mirror", 0) != 0 || line.find(part) == std::string::npos) continue;
            paths.push_back(line.substr(what.size() + 8));
        }
        return paths;
    }
    static size_t occurrences(const tin::test::LogCapture& log, const std::string& text) {
        size_t n = 0;
        for (const auto& line : log.lines()) n += line.message.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::unique_ptr<tintest::ServerProcess> m_held;
    std::string m_heldLog;
};

// Two logos in flight, answered the other way round; one of them is named
// like a picture's tag, which must not make it a picture.
TEST_F(ServerAnswersTest, EachAnswerReachesOnlyItsOwnHandlerWhicheverComesFirst) {
    const std::string odd = "HttpRequestTag_DownloadPackPicture_102_1.png";
    serve("ServerPacksInfo.plist", catalogDocument({{"A", "a.png"}, {"B", odd}}));
    const std::string a = serveLogo("a.png", 40);
    const std::string b = serveLogo(odd, 80);
    holdAnswers(2, kLive + "packs_logo/");
    Heard heard;
    runCheck();

    const std::vector<std::string> arrived = held("arrived", "packs_logo/");
    const std::vector<std::string> answered = held("answered", "packs_logo/");
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(answered, (std::vector<std::string>{arrived[1], arrived[0]})) << "the second asked came first";
    std::vector<std::string> names;
    for (const std::string& path : answered) names.push_back(path.substr(path.rfind('/') + 1));
    EXPECT_EQ(heard.logos(), names) << "each stored as its answer came";
    EXPECT_EQ(readBytes(logoDir() + "a.png"), a);
    EXPECT_EQ(readBytes(logoDir() + odd), b);
    EXPECT_FALSE(fileExists(packsRoot() + "ServerPack102/L01_picture.png")) << "a logo is no picture";
    EXPECT_EQ(heard.count(What::PictureStored, 102), 0u);
}

// A second check started before the first one's answer came: the first
// answer is dropped, and the catalog is taken once.
TEST_F(ServerAnswersTest, TheAnswerToACheckThatALaterOneReplacedIsDropped) {
    const std::string catalog = catalogDocument({{"A", "a.png"}});
    serve("ServerPacksInfo.plist", catalog);
    serveLogo("a.png", 5);
    tin::test::LogCapture log;
    Heard heard;
    PackManager::getInstance()->checkServerPackUpdateInfo();
    runCheck();

    EXPECT_EQ(requests(), (Requests{kCatalogRequest, kCatalogRequest, kLive + "packs_logo/a.png"}));
    EXPECT_EQ(occurrences(log, "server catalog stored"), 1u) << log.joined();
    EXPECT_EQ(occurrences(log, "the answer to an earlier catalog check is dropped"), 1u) << log.joined();
    EXPECT_EQ(occurrences(log, "server files this launch:"), 1u) << log.joined();
    EXPECT_EQ(heard.count(What::CatalogAccepted), 1u);
    EXPECT_EQ(storedCatalog(), catalog);
}

// The child tapped book B, whose picture is on its way when the catalog
// that retires B comes: the picture is not stored, and nothing more is asked for B.
TEST_F(ServerAnswersTest, APictureOfAPackRetiredWhileItCameIsDropped) {
    storeServerCatalog(
        catalogDocument(std::vector<CatalogEntry>{{101, "A", "a.png", 1}, {102, "B", "b.png", 1}}));
    storeLogo("a.png", pngBytes(1));
    storeLogo("b.png", pngBytes(2));
    const std::string catalog = catalogDocument(std::vector<CatalogEntry>{{101, "A", "a.png", 1}});
    serve("ServerPacksInfo.plist", catalog);
    for (const char* id : {"101", "102"}) {
        tin::FileUtils::getInstance()->createDirectories(s_folder + "/mirror" + kLive + "packs/" + id);
        serve("packs/" + std::string(id) + "/L01_picture.png", pictureBytes());
    }
    holdAnswers(1, kLive + "packs/102/", kLive + "ServerPacksInfo.plist");
    PackManager* packs = PackManager::getInstance();
    const int bookB = packs->localPackCount() + 2;
    ASSERT_EQ(packs->getPackInfo(bookB - 1)->packId, 102);
    tin::test::LogCapture log;
    Heard heard;
    packs->requestServerPackPictures(bookB);
    runCheck();

    const std::vector<std::string> answered = held("answered", "");
    const auto catalogAt = std::find(answered.begin(), answered.end(), kCatalogRequest);
    const auto pictureAt = std::find(answered.begin(), answered.end(), kLive + "packs/102/L01_picture.png");
    ASSERT_TRUE(catalogAt != answered.end() && pictureAt != answered.end());
    EXPECT_LT(catalogAt, pictureAt) << "the picture came after the catalog";
    EXPECT_TRUE(packs->isRetired(102));
    EXPECT_EQ(heard.count(What::Retired, 102), 1u);
    EXPECT_TRUE(log.contains("picture 1 of server pack 102 dropped: the pack is retired")) << log.joined();
    EXPECT_FALSE(fileExists(packsRoot() + "ServerPack102/L01_picture.png"));
    EXPECT_EQ(heard.count(What::PictureStored, 102), 0u);

    packs->requestServerPackPictures(bookB);  // tapped again
    EXPECT_EQ(packs->getDownloads().getWaitingCount(), 0u);
    EXPECT_TRUE(log.contains("pictures of server pack 102 not asked for: the pack is retired"));
    EXPECT_TRUE(packs->isPackReady(packs->localPackCount() + 1)) << "A's picture was not held up";
}

// What the check writes in the packs folder, seen by the disk: an accepted
// catalog once, in one atomic write; a refused one nothing at all; and never
// a temporary copy of the body.
TEST_F(ServerAnswersTest, TheCatalogIsParsedFromItsBytesAndWrittenOnlyOnceAccepted) {
    const std::string known = catalogDocument({{"A", "a.png"}});
    const std::string grown = catalogDocument({{"A", "a.png"}, {"B", "b.png"}});
    const struct {
        std::string body;
        bool accepted;
    } cases[] = {
        {grown, true},
        {"", false},
        {catalogDocument(servertest::Packs{}), false},
        {"<!DOCTYPE html><html><body>Service Unavailable</body></html>", false},
        {grown.substr(0, grown.size() / 2), false},
    };
    serveLogo("b.png", 9);
    for (const auto& c : cases) {
        storeServerCatalog(known);
        storeLogo("a.png", pngBytes(1));
        tin::FileUtils::getInstance()->removeFile(logoDir() + "b.png");
        serve("ServerPacksInfo.plist", c.body);
        PackManager::getInstance();  // the launch reads A
        tin::test::FolderWatch watch(packsRoot());
        ASSERT_TRUE(watch.isWatching());
        runCheck();

        const std::vector<std::string> changes = watch.changes();
        std::string all;
        for (const std::string& change : changes) all += change + "\n";
        EXPECT_EQ(all.find("temp"), std::string::npos) << all;
        const size_t writes = static_cast<size_t>(std::count(
            changes.begin(), changes.end(), "move-in " + std::string(PackManager::kServerCatalog)));
        const bool touched =
            all.find(std::string("create ") + PackManager::kServerCatalog + ".tmp-") != std::string::npos;
        if (c.accepted) {
            EXPECT_EQ(writes, 1u) << all;
            EXPECT_EQ(storedCatalog(), c.body);
            EXPECT_TRUE(fileExists(logoDir() + "b.png"));
        } else {
            EXPECT_EQ(writes, 0u) << c.body << "\n" << all;
            EXPECT_FALSE(touched) << c.body << "\n" << all;
            EXPECT_EQ(storedCatalog(), known) << c.body;
            EXPECT_FALSE(fileExists(logoDir() + "b.png"));
        }
        PackManager::destroyInstance();
    }
}

}  // namespace
