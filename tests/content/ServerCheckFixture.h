#pragma once
// A real content server for the pack manager's tests: Python's http.server
// serving a temporary folder (below "/mirror"), its request log kept, and a
// fresh launch of the pack manager for each test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "Model/ContentServer.h"
#include "Model/TNPackManager.h"
#include "content/PackFixture.h"
#include "engine/base/MainQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "network/NetworkTestSupport.h"

namespace servertest {

using tintest::catalogDocument;
using tintest::fileExists;
using tintest::readBytes;
using tintest::ServerProcess;
using Packs = std::vector<std::pair<std::string, std::string>>;
using Requests = std::vector<std::string>;

inline const std::string kLive = "/tintaro_coralwisp/live/";
inline const std::string kCatalogRequest = kLive + "ServerPacksInfo.plist";

// A small PNG of one colour, so that every logo has its own bytes.
inline std::string pngBytes(unsigned char shade) {
    std::vector<unsigned char> rgba(4 * 4 * 4, shade);
    tin::RefPtr<tin::Image> image(tin::Image::create());
    image->initWithRawData(rgba.data(), 4, 4);
    std::vector<unsigned char> encoded;
    image->encode(tin::Image::Format::PNG, tin::Image::SaveOptions{}, &encoded);
    return std::string(encoded.begin(), encoded.end());
}

class ServerCheckTest : public tintest::PackFixture {
protected:
    static void SetUpTestSuite() {
        // Loopback requests must not be sent to a proxy the machine may name.
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        char tmpl[] = "/tmp/tin-content-server-XXXXXX";
        s_folder = ::mkdtemp(tmpl);
        s_log = s_folder + ".log";
        // http.server logs one line per request on stderr.
        s_server = new ServerProcess({"sh", "-c",
                                      "exec python3 -u -m http.server 0 --bind 127.0.0.1 --directory '" +
                                          s_folder + "' 2>'" + s_log + "'"});
    }
    static void TearDownTestSuite() {
        delete s_server;
        tin::FileUtils::getInstance()->removeDirectory(s_folder);
        tin::FileUtils::getInstance()->removeFile(s_log);
    }

    void SetUp() override {
        PackFixture::SetUp();
        tin::FileUtils* files = tin::FileUtils::getInstance();
        files->removeDirectory(s_folder + "/mirror");
        files->createDirectories(s_folder + "/mirror" + kLive + "packs_logo");
        tin::setContentServerBaseUrl(s_server->url("/mirror"));
        m_logSeen = readBytes(s_log).size();
    }
    void TearDown() override {
        waitForRequests();
        tin::HttpClient* client = tin::HttpClient::getInstance();
        client->setConnectTimeout(0);
        client->setTotalTimeout(0);
        client->setMaxBodySize(0);
        tin::setContentServerBaseUrl("");
        PackFixture::TearDown();
    }

    void serve(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(
            tin::FileUtils::getInstance()->writeStringToFile(bytes, s_folder + "/mirror" + kLive + path));
    }
    std::string serveLogo(const std::string& name, unsigned char shade) {
        const std::string bytes = pngBytes(shade);
        serve("packs_logo/" + name, bytes);
        return bytes;
    }
    void storeLogo(const std::string& name, const std::string& bytes) {
        tin::FileUtils::getInstance()->createDirectories(logoDir());
        ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(bytes, logoDir() + name));
    }

    // Every transfer answered and every picture it brought checked on the worker.
    static bool waitForRequests(double seconds = 20) {
        return tintest::pumpMainQueueUntil(
            [] {
                if (tin::HttpClient::getInstance()->getPendingCount() != 0) return false;
                tin::MainQueue::getInstance()->waitForWork(5);
                tin::MainQueue::getInstance()->drain();
                return tin::HttpClient::getInstance()->getPendingCount() == 0;
            },
            seconds);
    }
    // One check, as a launch starts it, played until every request it led to is answered.
    void runCheck() {
        PackManager::getInstance()->checkServerPackUpdateInfo();
        ASSERT_TRUE(waitForRequests());
    }
    // The paths of the check (catalog and logos) requested since the test
    // began, sorted, below the base address. The pack pictures asked for after
    // the check are the business of the server pack tests.
    Requests requests(bool pictures = false) {
        const std::string log = readBytes(s_log).substr(m_logSeen);
        static const std::regex line("\"GET /mirror(\\S*) HTTP/1\\.[01]\"");
        Requests paths;
        for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
            if (((*it)[1].str().rfind(kLive + "packs/", 0) == 0) == pictures) paths.push_back((*it)[1]);
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    std::string storedCatalog() { return readBytes(packsRoot() + "ServerPacksInfo.plist"); }
    bool temporaryCatalogExists() { return fileExists(packsRoot() + "tempServerPacksInfo.plist"); }
    std::vector<std::string> serverPackNames() {
        std::vector<std::string> names;
        for (const PackInfo& entry : PackManager::getInstance()->getServerPacks())
            names.push_back(entry.packName);
        return names;
    }

    static inline std::string s_folder;
    static inline std::string s_log;
    static inline ServerProcess* s_server = nullptr;
    size_t m_logSeen = 0;
};

}  // namespace servertest
