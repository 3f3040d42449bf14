#pragma once
// A fresh "launch" of the pack manager for each test: a temporary writable
// directory, the fixture assets of tests/data/content/<assets> as the only
// search path, and a PackManager created anew whenever a test asks for one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Model/TNPackManager.h"
#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"

namespace tintest {

const std::string kContentData = std::string(TIN_TEST_DATA_DIR) + "/content/";

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

inline bool fileExists(const std::string& path) {
    std::ifstream in(path);
    return in.good();
}

// One catalog document: a "PacksInfo" array of (name, logo) entries.
inline std::string catalogDocument(const std::vector<std::pair<std::string, std::string>>& packs) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>PacksInfo</key>\n<array>\n";
    int id = 100;
    for (const auto& pack : packs) {
        xml += "<dict><key>PackId</key><integer>" + std::to_string(++id) +
               "</integer><key>PackName</key><string>" + pack.first + "</string><key>Logo</key><string>" +
               pack.second + "</string><key>ItemsCount</key><integer>6</integer></dict>\n";
    }
    return xml + "</array>\n</dict>\n</plist>\n";
}

// One entry of a catalog with its PackId given, and optionally versions.
struct CatalogEntry {
    int id;
    std::string name;
    std::string logo;
    int count = 6;
    std::vector<std::string> versions = {};
    std::string logoVersion = "";
};

inline std::string catalogDocument(const std::vector<CatalogEntry>& packs) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>PacksInfo</key>\n<array>\n";
    for (const CatalogEntry& pack : packs) {
        xml += "<dict><key>PackId</key><integer>" + std::to_string(pack.id) +
               "</integer><key>PackName</key><string>" + pack.name + "</string><key>Logo</key><string>" +
               pack.logo + "</string><key>ItemsCount</key><integer>" + std::to_string(pack.count) +
               "</integer>";
        if (!pack.versions.empty()) {
            xml += "<key>PictureVersions</key><array>";
            for (const std::string& v : pack.versions) xml += "<string>" + v + "</string>";
            xml += "</array>";
        }
        if (!pack.logoVersion.empty())
            xml += "<key>LogoVersion</key><string>" + pack.logoVersion + "</string>";
        xml += "</dict>\n";
    }
    return xml + "</array>\n</dict>\n</plist>\n";
}

class PackFixture : public ::testing::Test {
protected:
    // The folder below tests/data/content/ that plays the shipped assets.
    virtual std::string assets() const { return "five_packs"; }

    void SetUp() override {
        tin::FileUtils* files = tin::FileUtils::getInstance();
        m_savedRoot = files->getResourceRoot();
        m_savedPaths = files->getSearchPaths();
        char tmpl[] = "/tmp/tin-packs-XXXXXX";
        writable = std::string(::mkdtemp(tmpl)) + "/";
        files->setWritablePath(writable);
        files->setResourceRoot(kContentData + assets());
        files->setSearchPaths({});
        PackManager::destroyInstance();
    }
    void TearDown() override {
        PackManager::destroyInstance();
        tin::MainQueue::getInstance()->drain();
        tin::AutoreleasePool::getInstance()->clear();
        tin::FileUtils* files = tin::FileUtils::getInstance();
        files->removeDirectory(writable);
        files->setWritablePath("");
        files->setResourceRoot(m_savedRoot);
        files->setSearchPaths(m_savedPaths);
    }

    // The manager as the next launch sees it.
    PackManager* relaunch() {
        PackManager::destroyInstance();
        return PackManager::getInstance();
    }

    std::string packsRoot() const { return writable + "TintaroPacks/"; }
    std::string logoDir() const { return packsRoot() + "PacksLogo/"; }
    // Stores a server catalog as an earlier launch's check would have.
    void storeServerCatalog(const std::string& document) {
        tin::FileUtils::getInstance()->createDirectories(packsRoot());
        ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(document,
                                                                     packsRoot() + "ServerPacksInfo.plist"));
    }

    std::string writable;

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

}  // namespace tintest
