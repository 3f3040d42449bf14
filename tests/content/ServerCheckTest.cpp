// The launch-time check of the content server's catalog against a real
// server: Python's http.server serving a temporary folder, its request log
// kept, and for the misbehaving cases the network tests' stubborn server.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Model/ContentServer.h"
#include "Model/DownloadBackoff.h"
#include "Model/TNPackManager.h"
#include "content/PackFixture.h"
#include "content/ServerCheckFixture.h"
#include "engine/app/Director.h"
#include "engine/base/MainQueue.h"
#include "engine/base/Scheduler.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "network/NetworkTestSupport.h"
#include "support/HostilePictures.h"
#include "support/LogCapture.h"
#include "support/PeakMemory.h"

namespace {

using servertest::kCatalogRequest;
using servertest::kLive;
using servertest::Packs;
using servertest::pngBytes;
using servertest::Requests;
using servertest::ServerCheckTest;
using tintest::catalogDocument;
using tintest::fileExists;
using tintest::readBytes;
using tintest::ServerProcess;

TEST_F(ServerCheckTest, FirstLaunchStoresTheCatalogAndFetchesOneLogoPerPack) {
    const std::string catalog =
        catalogDocument({{"Dinos", "dinos.png"}, {"Cars", "cars.png"}, {"Moon", "moon.jpg"}});
    serve("ServerPacksInfo.plist", catalog);
    const std::string dinos = serveLogo("dinos.png", 10);
    const std::string cars = serveLogo("cars.png", 20);
    const std::string moon = serveLogo("moon.jpg", 30);  // the name says JPEG, the bytes are PNG: kept

    ASSERT_EQ(PackManager::getInstance()->getPacks().size(), 5u);
    // What an older version's check left when it was killed goes.
    ASSERT_TRUE(
        tin::FileUtils::getInstance()->writeStringToFile(catalog, packsRoot() + "tempServerPacksInfo.plist"));
    runCheck();

    EXPECT_EQ(requests(), (Requests{kCatalogRequest, kLive + "packs_logo/cars.png",
                                    kLive + "packs_logo/dinos.png", kLive + "packs_logo/moon.jpg"}));
    EXPECT_EQ(storedCatalog(), catalog);
    EXPECT_FALSE(temporaryCatalogExists());
    EXPECT_EQ(readBytes(logoDir() + "dinos.png"), dinos);
    EXPECT_EQ(readBytes(logoDir() + "cars.png"), cars);
    EXPECT_EQ(readBytes(logoDir() + "moon.jpg"), moon);
    EXPECT_EQ(serverPackNames(), (std::vector<std::string>{"Dinos", "Cars", "Moon"}));
    for (const PackInfo& entry : PackManager::getInstance()->getServerPacks())
        EXPECT_TRUE(entry.isServerPack);
    // The shelf of this launch is unchanged; the next launch lists the new packs.
    EXPECT_EQ(PackManager::getInstance()->getPacks().size(), 5u);
    PackManager* next = relaunch();
    ASSERT_EQ(next->getPacks().size(), 8u);
    EXPECT_EQ(next->getPackInfo(7)->packName, "Moon");
    EXPECT_TRUE(next->getPackInfo(5)->isServerPack);
    EXPECT_FALSE(next->getPackInfo(4)->isServerPack);
}

// A new catalog may only add to the known one: A and B keep their places and C follows them. Logos
// that are already stored are not requested again.
TEST_F(ServerCheckTest, AGrowingCatalogIsAcceptedAndOnlyTheNewLogoIsFetched) {
    storeServerCatalog(catalogDocument({{"A", "a.png"}, {"B", "b.png"}}));
    const std::string storedA = pngBytes(1);
    storeLogo("a.png", storedA);
    storeLogo("b.png", pngBytes(2));
    const std::string catalog = catalogDocument({{"A", "a.png"}, {"B", "b.png"}, {"C", "c.png"}});
    serve("ServerPacksInfo.plist", catalog);
    // The served versions of a.png and b.png differ from the stored ones, so a needless download
    // would show in the file's bytes as well as in the log.
    serveLogo("a.png", 101);
    serveLogo("b.png", 102);
    const std::string c = serveLogo("c.png", 103);

    ASSERT_EQ(PackManager::getInstance()->getPacks().size(), 7u);
    runCheck();

    EXPECT_EQ(requests(), (Requests{kCatalogRequest, kLive + "packs_logo/c.png"}));
    EXPECT_EQ(storedCatalog(), catalog);
    EXPECT_EQ(readBytes(logoDir() + "c.png"), c);
    EXPECT_EQ(readBytes(logoDir() + "a.png"), storedA);
    EXPECT_EQ(serverPackNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(relaunch()->getPacks().size(), 8u);
}

TEST_F(ServerCheckTest, BodiesThatAreNoCatalogOrGiveTwoPacksOneIdLeaveTheStoredOneAsItWas) {
    const std::string known = catalogDocument({{"A", "a.png"}, {"B", "b.png"}});
    const std::string full = catalogDocument({{"A", "a.png"}, {"B", "b.png"}, {"C", "c.png"}});
    const std::string bodies[] = {
        "",                                                              // empty
        catalogDocument(Packs{}),                                        // no packs
        "<!DOCTYPE html><html><body>Service Unavailable</body></html>",  // not a catalog
        full.substr(0, full.size() / 2),                                 // cut short
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><dict/></array></plist>",
        // one PackId twice: two books would share one folder
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PacksInfo</key><array>"
        "<dict><key>PackId</key><integer>101</integer><key>PackName</key><string>A</string></dict>"
        "<dict><key>PackId</key><integer>102</integer><key>PackName</key><string>B</string></dict>"
        "<dict><key>PackId</key><integer>102</integer><key>PackName</key><string>C</string></dict>"
        "</array></dict></plist>",
    };
    serveLogo("c.png", 7);
    for (const std::string& body : bodies) {
        storeServerCatalog(known);
        PackManager::getInstance();  // the launch reads A, B
        serve("ServerPacksInfo.plist", body);
        m_logSeen = readBytes(s_log).size();
        tin::test::LogCapture log;
        runCheck();
        EXPECT_EQ(storedCatalog(), known) << body;
        EXPECT_FALSE(temporaryCatalogExists()) << body;
        EXPECT_EQ(serverPackNames(), (std::vector<std::string>{"A", "B"})) << body;
        EXPECT_EQ(requests(), Requests{kCatalogRequest}) << body;
        EXPECT_TRUE(log.contains("rejected", tin::LogLevel::Warn)) << body << "\n" << log.joined();
        EXPECT_FALSE(fileExists(logoDir() + "c.png"));
        PackManager::destroyInstance();
    }
}

// A logo name becomes part of both an address and a local path. Names with a separator, a percent
// escape (%2e%2e%2f decodes to ../) or a space, and the name "..", are skipped one by one; the
// other packs and the catalog are still accepted.
TEST_F(ServerCheckTest, LogoNamesThatAreNotPlainFileNamesAreNeverRequested) {
    const std::string catalog = catalogDocument({{"Up", "../escape.png"},
                                                 {"Down", "sub/x.png"},
                                                 {"Dots", ".."},
                                                 {"Encoded", "%2e%2e%2fescape.png"},
                                                 {"Spaced", "a b.png"},
                                                 {"Fine", "fine.png"}});
    serve("ServerPacksInfo.plist", catalog);
    // This is where ../escape.png leads from the logo folder. The file exists, as does sub/x.png,
    // so a request for either would succeed and leave a trace.
    serve("escape.png", pngBytes(1));
    tin::FileUtils::getInstance()->createDirectories(s_folder + "/mirror" + kLive + "packs_logo/sub");
    serve("packs_logo/sub/x.png", pngBytes(2));
    const std::string fine = serveLogo("fine.png", 3);

    tin::test::LogCapture log;
    runCheck();

    EXPECT_EQ(requests(), (Requests{kCatalogRequest, kLive + "packs_logo/fine.png"}));
    EXPECT_EQ(storedCatalog(), catalog);  // the catalog itself is fine
    EXPECT_EQ(tin::FileUtils::getInstance()->listFiles(logoDir()), std::vector<std::string>{"fine.png"});
    EXPECT_EQ(readBytes(logoDir() + "fine.png"), fine);
    EXPECT_FALSE(fileExists(packsRoot() + "escape.png"));
    EXPECT_TRUE(log.contains("\"../escape.png\" of pack \"Up\" is not a plain file name")) << log.joined();
}

// A logo is due when its file is missing, not when its pack is new. The catalog is the same at the
// second check, yet all three logos are asked for again.
TEST_F(ServerCheckTest, LogosThatFailOrAreNoPicturesStayMissingAndAreAskedForAgain) {
    const std::string catalog = catalogDocument({{"A", "a.png"}, {"B", "b.png"}, {"C", "c.png"}});
    serve("ServerPacksInfo.plist", catalog);
    serve("packs_logo/b.png", "<html>moved</html>");  // a 200 that is no picture
    serve("packs_logo/c.png", "");                    // an empty body
    runCheck();                                       // a.png: 404
    EXPECT_EQ(storedCatalog(), catalog);
    EXPECT_TRUE(tin::FileUtils::getInstance()->listFiles(logoDir()).empty());

    const std::string a = serveLogo("a.png", 50);
    const std::string b = serveLogo("b.png", 60);
    // The requests of the first check are left out from here on.
    m_logSeen = readBytes(s_log).size();
    relaunch();
    runCheck();
    EXPECT_EQ(requests(), (Requests{kCatalogRequest, kLive + "packs_logo/a.png", kLive + "packs_logo/b.png",
                                    kLive + "packs_logo/c.png"}));
    EXPECT_EQ(readBytes(logoDir() + "a.png"), a);
    EXPECT_EQ(readBytes(logoDir() + "b.png"), b);
    EXPECT_FALSE(fileExists(logoDir() + "c.png"));
}

// With the error answer the stored catalog and the known pack stay, and no logo is requested.
TEST_F(ServerCheckTest, AFailedCatalogRequestTouchesNothing) {
    const std::string known = catalogDocument({{"A", "a.png"}});
    storeServerCatalog(known);
    runCheck();  // nothing served: 404
    EXPECT_EQ(requests(), Requests{kCatalogRequest});
    EXPECT_EQ(storedCatalog(), known);
    EXPECT_FALSE(temporaryCatalogExists());
    EXPECT_EQ(serverPackNames(), std::vector<std::string>{"A"});
}

// While the check waits on a server that misbehaves, frames keep coming, and
// the check gives up within the client's time-out and body cap.
TEST_F(ServerCheckTest, AServerThatNeverAnswersOrNeverStopsFailsWithinTheLimitsWhileTheGameRuns) {
    const std::string known = catalogDocument({{"A", "a.png"}});
    // Low limits keep the test short: 1 second to connect, 2 seconds in all and a body of at most
    // 262,144 bytes. TearDown sets them back.
    tin::HttpClient* client = tin::HttpClient::getInstance();
    client->setConnectTimeout(1.0);
    client->setTotalTimeout(2.0);
    client->setMaxBodySize(256 * 1024);
    tin::Director* director = tin::Director::getInstance();
    director->setRealClockMode();
    int frames = 0;
    double longestGap = 0;
    auto lastFrame = std::chrono::steady_clock::now();
    // The address of frames is the key for this update and is used again to unschedule it. The
    // callback refers to local variables, so it must not outlive the test.
    director->getScheduler()->scheduleUpdate(&frames, 0, false, [&](float) {
        ++frames;
        longestGap = std::max(longestGap, tintest::secondsSince(lastFrame));
        lastFrame = std::chrono::steady_clock::now();
    });

    for (const char* mode : {"silent", "endless", "huge-length"}) {
        ServerProcess server(tintest::stubbornServerArgs({mode}));
        tin::setContentServerBaseUrl(server.url("/"));
        storeServerCatalog(known);
        // Drops the old manager so that the getInstance call below creates one that reads the
        // stored catalog. Pack A then follows the five local packs as number 6.
        PackManager::destroyInstance();
        // Pack A's pictures are stored: no download follows the check.
        for (int i = 1; i <= 6; ++i) {
            ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(
                pngBytes(1), PackManager::getInstance()->getPackPicturePath(6, i, true)));
        }
        // Measuring starts only now, so the time spent on starting the server and writing the
        // pictures does not count as a gap between frames.
        frames = 0;
        longestGap = 0;
        lastFrame = std::chrono::steady_clock::now();
        const auto start = std::chrono::steady_clock::now();
        PackManager::getInstance()->checkServerPackUpdateInfo();
        EXPECT_LT(tintest::secondsSince(start), 0.5) << mode << ": the launch does not wait";
        // The 15 seconds are only a stop for a transfer that hangs; the test then fails on the
        // pending count instead of running forever.
        while (client->getPendingCount() > 0 && tintest::secondsSince(start) < 15) {
            director->mainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The frame check below asks for one frame per 50 ms: after 2 seconds that is 40, while
        // turns with a 10 ms sleep could give up to about 200. That leaves room for a slow
        // machine.
        const double elapsed = tintest::secondsSince(start);
        EXPECT_EQ(client->getPendingCount(), 0u) << mode;
        // The total time-out of 2 seconds plus 3 seconds of slack.
        EXPECT_LT(elapsed, 2.0 + 3.0) << mode;
        // Frames came all along (each loop turn sleeps 10 ms), none held up by the transfer.
        EXPECT_GE(frames, static_cast<int>(elapsed / 0.05)) << mode;
        EXPECT_LT(longestGap, 0.5) << mode << ": the main loop kept ticking";
        EXPECT_EQ(storedCatalog(), known) << mode;
        EXPECT_FALSE(temporaryCatalogExists()) << mode;
    }
    // Ends the callback before the variables it refers to go out of scope.
    director->getScheduler()->unscheduleUpdate(&frames);
    director->reset();
}

// Books are known by their PackId: a catalog that drops one (retired), renames
// one or moves them is accepted. The shelf changes at the next launch, which
// removes the retired pack's files (the gallery keeps what was saved there)
// and keeps the renamed one's progress.
TEST_F(ServerCheckTest, RetiredRenamedAndMovedPacksAreAcceptedByTheirPackId) {
    using tintest::CatalogEntry;
    storeServerCatalog(catalogDocument(std::vector<CatalogEntry>{{101, "A", "a.png"}, {102, "B", "b.png"}}));
    storeLogo("a.png", pngBytes(1));
    storeLogo("b.png", pngBytes(2));
    PackManager* packs = relaunch();
    for (int pack : {6, 7}) {
        for (int i = 1; i <= 6; ++i)
            ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(
                pngBytes(3), packs->getPackPicturePath(pack, i, true)));
        ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(
            "progress " + std::to_string(pack), packs->getPackHistoryPicturePath(pack, 2, true)));
    }
    const std::string catalog =
        catalogDocument(std::vector<CatalogEntry>{{103, "C", "c.png"}, {102, "Bee", "b.png"}});
    serve("ServerPacksInfo.plist", catalog);
    serveLogo("c.png", 4);
    tin::test::LogCapture log;
    runCheck();
    EXPECT_EQ(storedCatalog(), catalog);
    EXPECT_EQ(serverPackNames(), (std::vector<std::string>{"C", "Bee"}));
    EXPECT_TRUE(log.contains("server pack \"A\" (PackId 101) is retired")) << log.joined();
    EXPECT_TRUE(log.contains("server pack 102 is renamed \"Bee\" (was \"B\")")) << log.joined();
    // This launch's shelf is as it was: A's files stay until the next launch.
    EXPECT_EQ(packs->getPackInfo(5)->packName, "A");
    EXPECT_TRUE(fileExists(packsRoot() + "ServerPack101/L02_history_picture.png"));

    packs = relaunch();
    ASSERT_EQ(packs->getPacks().size(), 7u);
    EXPECT_EQ(packs->getPackInfo(5)->packName, "C");
    EXPECT_EQ(packs->getPackInfo(6)->packName, "Bee");
    EXPECT_FALSE(tin::FileUtils::getInstance()->isDirectoryExist(packsRoot() + "ServerPack101"));
    EXPECT_EQ(readBytes(packs->getPackHistoryPicturePath(7, 2, true)), "progress 7");
    EXPECT_TRUE(packs->isPackReady(7));
    EXPECT_EQ(tin::FileUtils::getInstance()->listFiles(logoDir()),
              (std::vector<std::string>{"b.png", "c.png"}));
}

// A picture or logo whose version changed on the server is fetched again.
// The new picture waits beside the old one and takes its place at the next
// launch; the child's progress stays when the outlines kept their shape, and
// is set aside when they did not.
TEST_F(ServerCheckTest, AChangedVersionBringsTheNewPictureAndKeepsOrSetsAsideTheProgress) {
    using tintest::CatalogEntry;
    auto outline = [](int inset) {
        std::vector<unsigned char> rgba(size_t(772) * 690 * 4, 0);
        for (int y = inset; y < 690 - inset; ++y)
            for (int x = inset; x < 772 - inset; ++x)
                if (x < inset + 6 || x >= 772 - inset - 6 || y < inset + 6 || y >= 690 - inset - 6)
                    rgba[(size_t(y) * 772 + x) * 4 + 3] = 255;
        tin::RefPtr<tin::Image> image(tin::Image::create());
        image->initWithRawData(rgba.data(), 772, 690);
        std::vector<unsigned char> png;
        image->encode(tin::Image::Format::PNG, tin::Image::SaveOptions{}, &png);
        return std::string(png.begin(), png.end());
    };
    const std::string v1 = outline(40);
    std::string v1Recoloured = v1;  // the same outlines drawn grey: same shape, other bytes
    {
        tin::RefPtr<tin::Image> image(tin::Image::create());
        image->initWithData(v1.data(), v1.size());
        for (size_t i = 0; i < image->getDataLen(); i += 4) image->getData()[i] = 90;
        std::vector<unsigned char> png;
        image->encode(tin::Image::Format::PNG, tin::Image::SaveOptions{}, &png);
        v1Recoloured.assign(png.begin(), png.end());
    }
    const std::string reshaped = outline(80);
    const std::vector<std::string> first = {"a1", "a2", "a3"};
    storeServerCatalog(catalogDocument(std::vector<CatalogEntry>{{50, "P", "p.png", 3, first, "l1"}}));
    PackManager* packs = relaunch();
    for (int i = 1; i <= 3; ++i) {
        const std::string stored = packs->getPackPicturePath(6, i, true);
        ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(v1, stored));
        ASSERT_TRUE(
            tin::FileUtils::getInstance()->writeStringToFile(first[i - 1] + "\n", stored + ".version"));
        ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(
            "progress " + std::to_string(i), packs->getPackHistoryPicturePath(6, i, true)));
        ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(
            "thumb " + std::to_string(i), packs->getPackHistoryLogoPath(6, i, true)));
    }
    storeLogo("p.png", pngBytes(1));
    storeLogo("p.png.version", "l1\n");
    tin::FileUtils::getInstance()->createDirectories(s_folder + "/mirror" + kLive + "packs/50");
    serve("packs/50/L01_picture.png", v1);
    serve("packs/50/L02_picture.png", v1Recoloured);
    serve("packs/50/L03_picture.png", reshaped);
    serve("packs/50/L04_picture.png", v1);
    const std::string logo2 = serveLogo("p.png", 2);
    serve("ServerPacksInfo.plist",
          catalogDocument(std::vector<CatalogEntry>{{50, "P", "p.png", 4, {"a1", "b2", "b3", "b4"}, "l2"}}));
    runCheck();
    EXPECT_EQ(requests(), (Requests{kCatalogRequest, kLive + "packs_logo/p.png?v=l2"}));
    EXPECT_EQ(requests(true),
              (Requests{kLive + "packs/50/L02_picture.png?v=b2", kLive + "packs/50/L03_picture.png?v=b3",
                        kLive + "packs/50/L04_picture.png?v=b4"}));
    EXPECT_EQ(readBytes(logoDir() + "p.png"), logo2);
    // Until the next launch the book keeps the art it has.
    EXPECT_EQ(readBytes(packs->getPackPicturePath(6, 2, true)), v1);
    EXPECT_TRUE(fileExists(packsRoot() + "ServerPack50/L04_picture.png")) << "a new picture comes at once";

    tin::test::LogCapture log;
    packs = relaunch();
    EXPECT_EQ(readBytes(packs->getPackPicturePath(6, 1, true)), v1);
    EXPECT_EQ(readBytes(packs->getPackPicturePath(6, 2, true)), v1Recoloured);
    EXPECT_EQ(readBytes(packs->getPackPicturePath(6, 3, true)), reshaped);
    EXPECT_EQ(readBytes(packs->getPackHistoryPicturePath(6, 1, true)), "progress 1");
    EXPECT_EQ(readBytes(packs->getPackHistoryPicturePath(6, 2, true)), "progress 2") << "same outlines";
    EXPECT_FALSE(fileExists(packs->getPackHistoryPicturePath(6, 3, true))) << "not painted over new outlines";
    EXPECT_FALSE(fileExists(packs->getPackHistoryLogoPath(6, 3, true)));
    EXPECT_EQ(readBytes(packsRoot() + "ServerPack50/aside/L03_history_picture.png"), "progress 3");
    EXPECT_EQ(readBytes(packsRoot() + "ServerPack50/aside/L03_history_logo.png"), "thumb 3");
    EXPECT_TRUE(log.contains("picture 3 of server pack 50 updated to version b3; its outlines changed"))
        << log.joined();
    EXPECT_FALSE(fileExists(packsRoot() + "ServerPack50/L03_picture.next.png"));
    // Nothing more to fetch: the versions are recorded.
    m_logSeen = readBytes(s_log).size();
    runCheck();
    EXPECT_EQ(requests(), Requests{kCatalogRequest});
    EXPECT_EQ(requests(true), Requests{});
}

// Logos that declare far more than the shelf shows are refused by their
// header, never decoded, never stored; the good one among them is kept.
TEST_F(ServerCheckTest, LogosDeclaringHugeSizesAreRefusedByTheirHeaderWithoutTheirMemory) {
    Packs packs;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "big" + std::to_string(i) + (i % 2 ? ".jpg" : ".png");
        packs.push_back({"Big" + std::to_string(i), name});
        const std::vector<unsigned char> bytes =
            i % 2 ? tin::test::jpegDeclaring(1536, 10509) : tin::test::pngDeclaring(8192, 8192, 4 << 20);
        serve("packs_logo/" + name, std::string(bytes.begin(), bytes.end()));
    }
    packs.push_back({"Fine", "fine.png"});
    const std::string fine = serveLogo("fine.png", 9);
    serve("ServerPacksInfo.plist", catalogDocument(packs));
    tin::test::LogCapture log;
    tintest::PeakMemory memory;
    runCheck();
    EXPECT_LT(memory.growth(), size_t(48) << 20);
    EXPECT_EQ(tin::FileUtils::getInstance()->listFiles(logoDir()), std::vector<std::string>{"fine.png"});
    EXPECT_EQ(readBytes(logoDir() + "fine.png"), fine);
    EXPECT_TRUE(log.contains("logo big0.png rejected: 8192x8192, more than 1024 pixels on a side"))
        << log.joined();
    EXPECT_TRUE(log.contains("logo big1.jpg rejected: 1536x10509")) << log.joined();
}

// Pictures slow to decode (2048 x 2048, the largest taken, fitted into the
// local size) are checked on a worker: the main loop keeps its frames while
// a dozen of them arrive, and each is stored once checked.
TEST_F(ServerCheckTest, DownloadedPicturesAreCheckedOffTheMainLoop) {
    const int count = 12;
    const std::string catalog =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PacksInfo</key><array>"
        "<dict><key>PackId</key><integer>77</integer><key>PackName</key><string>Heavy</string>"
        "<key>ItemsCount</key><integer>" +
        std::to_string(count) + "</integer></dict></array></dict></plist>";
    serve("ServerPacksInfo.plist", catalog);
    storeServerCatalog(catalog);
    tin::FileUtils::getInstance()->createDirectories(s_folder + "/mirror" + kLive + "packs/77");
    const std::vector<unsigned char> heavy =
        tin::test::pngDeclaring(2048, 2048, size_t(2048) * (2048 * 4 + 1));
    for (int i = 1; i <= count; ++i)
        serve("packs/77/" + PackManager::pictureFileName(i, "picture.png"),
              std::string(heavy.begin(), heavy.end()));

    tin::Director* director = tin::Director::getInstance();
    director->setRealClockMode();
    double longestGap = 0;
    auto lastFrame = std::chrono::steady_clock::now();
    int frames = 0;
    director->getScheduler()->scheduleUpdate(&frames, 0, false, [&](float) {
        ++frames;
        longestGap = std::max(longestGap, tintest::secondsSince(lastFrame));
        lastFrame = std::chrono::steady_clock::now();
    });
    PackManager* packs = relaunch();
    packs->checkServerPackUpdateInfo();
    const auto start = std::chrono::steady_clock::now();
    while (!packs->isPackReady(6) && tintest::secondsSince(start) < 60) {
        director->mainLoop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    director->getScheduler()->unscheduleUpdate(&frames);
    director->reset();
    EXPECT_TRUE(packs->isPackReady(6));
    std::printf("%d heavy pictures checked in %.2f s, %d frames, longest gap %.3f s\n", count,
                tintest::secondsSince(start), frames, longestGap);
    EXPECT_LT(longestGap, 0.15) << "a frame waited for a picture's check";
}

int64_t s_testClock = 1700000000;
int64_t testClock() {
    return s_testClock;
}

// A picture the server keeps answering with an error is asked for again at
// the next launch, then only after an hour; each launch ends with one
// summary line. A transfer that got no answer does not count against it.
TEST_F(ServerCheckTest, AFileThatKeepsFailingIsAskedForLessOftenAndEachLaunchIsSummedUp) {
    using tintest::CatalogEntry;
    PackManager::setClock(testClock);
    const std::string catalog = catalogDocument(std::vector<CatalogEntry>{{60, "F", "f.png", 2}});
    storeServerCatalog(catalog);
    serve("ServerPacksInfo.plist", catalog);
    serveLogo("f.png", 1);
    tin::FileUtils::getInstance()->createDirectories(s_folder + "/mirror" + kLive + "packs/60");
    serve("packs/60/L01_picture.png", pngBytes(5));                   // 4 x 4: refused
    const std::string picture2 = kLive + "packs/60/L02_picture.png";  // 404
    struct Launch {
        int64_t minutes;  // after the first launch
        bool asked;       // picture 2 is asked for
        const char* summary;
    };
    const Launch launches[] = {
        {0, true, "server files this launch: 1 stored, 2 failed, 0 put off"},
        {1, true, "0 stored, 2 failed, 0 put off"},    // the next launch
        {30, false, "0 stored, 0 failed, 2 put off"},  // within the hour after the second failure
        {62, true, "0 stored, 2 failed, 0 put off"},
    };
    for (const Launch& launch : launches) {
        s_testClock = 1700000000 + launch.minutes * 60;
        m_logSeen = readBytes(s_log).size();
        tin::test::LogCapture log;
        relaunch();
        runCheck();
        const Requests asked = requests(true);
        EXPECT_EQ(std::count(asked.begin(), asked.end(), picture2), launch.asked ? 1 : 0) << launch.minutes;
        EXPECT_TRUE(log.contains(launch.summary)) << launch.minutes << "\n" << log.joined();
    }
    // No answer at all (nothing listens there): asked for again at the next launch, nothing recorded.
    tin::setContentServerBaseUrl("http://127.0.0.1:9/");
    s_testClock += 7 * 24 * 3600;
    relaunch();
    runCheck();
    DownloadBackoff record;
    record.load(packsRoot());
    EXPECT_EQ(record.failures("picture_60_2"), 3) << "the three answered failures, not the unanswered one";
    PackManager::setClock(nullptr);
}

// The stored catalog's Last-Modified (or ETag) makes the next check
// conditional: a server with nothing new answers 304 without a body, and the
// device keeps what it has; a catalog changed since comes whole.
TEST_F(ServerCheckTest, TheStoredCatalogsValidatorsMakeTheNextCheckConditional) {
    const std::string first = catalogDocument({{"A", "a.png"}});
    serve("ServerPacksInfo.plist", first);
    serveLogo("a.png", 1);
    runCheck();
    ASSERT_EQ(storedCatalog(), first);
    EXPECT_NE(readBytes(packsRoot() + "ServerPacksInfo.plist.validators").find("Last-Modified: "),
              std::string::npos);

    auto catalogStatuses = [&] {
        const std::string log = readBytes(s_log).substr(m_logSeen);
        static const std::regex line("\"GET /mirror" + kLive +
                                     "ServerPacksInfo\\.plist HTTP/1\\.[01]\" (\\d+)");
        std::vector<std::string> statuses;
        for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
            statuses.push_back((*it)[1]);
        return statuses;
    };
    m_logSeen = readBytes(s_log).size();
    tin::test::LogCapture log;
    relaunch();
    runCheck();
    EXPECT_EQ(catalogStatuses(), std::vector<std::string>{"304"});
    EXPECT_TRUE(log.contains("server catalog not modified since the stored one")) << log.joined();
    EXPECT_EQ(storedCatalog(), first);
    EXPECT_EQ(serverPackNames(), std::vector<std::string>{"A"});

    const std::string second = catalogDocument({{"A", "a.png"}, {"B", "b.png"}});
    serve("ServerPacksInfo.plist", second);
    const std::string served = s_folder + "/mirror" + kLive + "ServerPacksInfo.plist";
    std::filesystem::last_write_time(served,
                                     std::filesystem::last_write_time(served) + std::chrono::seconds(5));
    m_logSeen = readBytes(s_log).size();
    relaunch();
    runCheck();
    EXPECT_EQ(catalogStatuses(), std::vector<std::string>{"200"});
    EXPECT_EQ(storedCatalog(), second);
}

// The shelf shows 64 server books; the files of packs after them are never
// fetched, in this launch or any later one, so a catalog of many packs
// cannot fill a device launch after launch.
TEST_F(ServerCheckTest, FilesOfPacksBeyondTheShelfAreNeverFetched) {
    Packs packs;
    for (int i = 0; i < 70; ++i) {
        packs.push_back({"P" + std::to_string(i), "p" + std::to_string(i) + ".png"});
        serveLogo("p" + std::to_string(i) + ".png", static_cast<unsigned char>(i));
    }
    serve("ServerPacksInfo.plist", catalogDocument(packs));
    tin::test::LogCapture log;
    for (int launch = 0; launch < 2; ++launch) {
        relaunch();
        runCheck();
    }
    const std::vector<std::string> stored = tin::FileUtils::getInstance()->listFiles(logoDir());
    EXPECT_EQ(stored.size(), 64u);
    for (int i = 64; i < 70; ++i) EXPECT_FALSE(fileExists(logoDir() + "p" + std::to_string(i) + ".png")) << i;
    EXPECT_TRUE(log.contains("6 server packs after the first 64 are not fetched")) << log.joined();
}

}  // namespace
