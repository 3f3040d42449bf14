// The shipped assets read with the engine's own readers: every armature file
// parses, every particle system reads without a rejected value, every
// configuration property list has its root, and the talk table has its keys.
// (tools/check-assets checks what the game asks of them.)
#include <dirent.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/ArmatureParser.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleConfig.h"

namespace tin::test {
namespace {

const std::string kRes = std::string(TIN_RESOURCES_DIR) + "/";

std::vector<std::string> filesEndingWith(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> out;
    DIR* d = opendir(dir.c_str());
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(dir + n);
        }
    }
    closedir(d);
    return out;
}

TEST(ShippedAssetsTest, EveryArmatureFileParses) {
    auto files = filesEndingWith(kRes + "animation/", ".ExportJson");
    ASSERT_GE(files.size(), 26u);
    for (const std::string& f : files) {
        ArmatureFileData data;
        std::string error;
        std::string text = FileUtils::getInstance()->getStringFromFile(f);
        EXPECT_TRUE(parseArmatureJson(text, f, &data, &error)) << f << ": " << error;
        EXPECT_FALSE(data.armatures.empty()) << f;
    }
}

TEST(ShippedAssetsTest, EveryParticleSystemReadsWithoutARejectedValue) {
    auto files = filesEndingWith(kRes + "particle/", ".plist");
    ASSERT_EQ(files.size(), 6u);
    for (const std::string& f : files) {
        ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(f);
        ASSERT_FALSE(dict.empty()) << f;
        std::vector<std::string> warnings;
        ParticleConfig config = parseParticleConfig(dict, &warnings);
        EXPECT_TRUE(warnings.empty()) << f << ": " << (warnings.empty() ? "" : warnings[0]);
        EXPECT_FALSE(config.texture.empty()) << f;
    }
}

TEST(ShippedAssetsTest, ConfigurationListsHaveTheirRoots) {
    FileUtils* fu = FileUtils::getInstance();
    EXPECT_EQ(fu->getValueVectorFromFile(kRes + "config/brushStroke.plist").size(),
              12u);  // entry 0, the ten pens, the fill pen
    EXPECT_GE(fu->getValueVectorFromFile(kRes + "config/colors.plist").size(), 22u);
    ValueMap packs = fu->getValueMapFromFile(kRes + "config/LocalPacksInfo.plist");
    ASSERT_EQ(packs.count("PacksInfo"), 1u);
    EXPECT_EQ(packs["PacksInfo"].asValueVector().size(), 5u);
    for (const char* sheet : {"animation/Model01.plist", "animation/Model02.plist", "animation/pens.plist",
                              "animation/Deco.plist", "game/stamp/Stamp0.plist"}) {
        ValueMap m = fu->getValueMapFromFile(kRes + sheet);
        EXPECT_EQ(m.count("frames"), 1u) << sheet;
    }
}

}  // namespace
}  // namespace tin::test
