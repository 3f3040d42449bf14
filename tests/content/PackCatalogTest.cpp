/*
 * Feeds small property lists to parsePackCatalog and checks either the refusal with its reason or
 * the PackInfo entries that come out. The tests build a document with plist() and most pass it
 * through parse(), which hands over a list that already holds an entry, so that stale results
 * show. A document is refused as a whole when its structure is wrong, while a missing or odd value
 * inside an entry only falls back to zero or empty. The rules for logo names and version tokens
 * are checked as well, since those strings end up in paths and URLs. No files are read and the
 * tests share no state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Model/TNPackCatalog.h"

namespace {

// The body is pasted in unescaped, so a test can also pass XML that is cut short; the closing tag
// added here then no longer matches.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// The list starts with a left-over server pack, so a parser that appended to it or left it alone
// on failure would be caught by the size checks. The ok pointer is written without a check and
// must not be null.
std::vector<PackInfo> parse(const std::string& document, bool* ok, std::string* reason) {
    PackInfo leftOver;
    leftOver.packName = "left over";
    leftOver.isServerPack = true;
    std::vector<PackInfo> out{leftOver};
    *ok = parsePackCatalog(document.data(), document.size(), out, reason);
    return out;
}

TEST(PackCatalogTest, DocumentsThatAreNotCatalogsAreRejectedWithAReason) {
    struct Case {
        std::string document;
        std::string reason;
    };
    const Case cases[] = {
        {"", "empty"},
        {"<html><body>503</body></html>", "not a property list"},
        {plist("<dict><key>PacksInfo</key><array><dict>"), "not a property list"},  // cut short
        {plist("<array><dict/></array>"), "root is not a dictionary"},
        {plist("<dict><key>Packs</key><array><dict/></array></dict>"), "no \"PacksInfo\""},
        {plist("<dict><key>PacksInfo</key><dict/></dict>"), "not an array"},
        {plist("<dict><key>PacksInfo</key><array/></dict>"), "lists no packs"},
        {plist("<dict><key>PacksInfo</key><array><dict/><string>x</string></array></dict>"),
         "entry 1 is not a dictionary"},
    };
    for (const Case& c : cases) {
        bool ok = true;
        std::string reason;
        std::vector<PackInfo> out = parse(c.document, &ok, &reason);
        EXPECT_FALSE(ok) << c.document;
        EXPECT_TRUE(out.empty()) << c.document;
        // Only a part of the reason has to match, so the wording around it may change. Entries are
        // counted from 0: the string after one good dictionary is "entry 1".
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.document << " -> " << reason;
    }
}

TEST(PackCatalogTest, EntriesReadInOrderWithMissingKeysAsZeroOrEmpty) {
    bool ok = false;
    std::string reason;
    std::vector<PackInfo> out =
        parse(plist("<dict><key>Version</key><integer>3</integer><key>PacksInfo</key><array>"
                    "<dict><key>PackId</key><integer>7</integer><key>PackName</key><string>Sea</string>"
                    "<key>Logo</key><string>sea.png</string><key>ItemsCount</key><integer>6</integer></dict>"
                    "<dict/>"
                    "<dict><key>PackId</key><string>12</string><key>ItemsCount</key><real>4.9</real>"
                    "<key>PackName</key><integer>5</integer><key>Logo</key><dict/></dict>"
                    "<dict><key>PackId</key><real>1e300</real><key>ItemsCount</key><real>-1e300</real></dict>"
                    "<dict><key>PackId</key><string>99999999999999999999</string>"
                    "<key>ItemsCount</key><integer>-99999999999</integer></dict>"
                    "</array></dict>"),
              &ok, &reason);
    ASSERT_TRUE(ok) << reason;
    // The empty dictionary counts as an entry too. Dropping it would shift the packs after it to
    // other places.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].packId, 7);
    EXPECT_EQ(out[0].packName, "Sea");
    EXPECT_EQ(out[0].logoFile, "sea.png");
    EXPECT_EQ(out[0].itemsCount, 6);
    // The parser leaves this mark unset; it also shows that the left-over entry, which had it set,
    // is gone.
    EXPECT_FALSE(out[0].isServerPack);
    EXPECT_EQ(out[1].packId, 0);
    EXPECT_EQ(out[1].packName, "");
    EXPECT_EQ(out[1].logoFile, "");
    EXPECT_EQ(out[1].itemsCount, 0);
    // The reader's lenient conversions: "12" is 12, 4.9 is 4, 5 is "5"; a
    // dictionary is no name.
    EXPECT_EQ(out[2].packId, 12);
    EXPECT_EQ(out[2].itemsCount, 4);
    EXPECT_EQ(out[2].packName, "5");
    EXPECT_EQ(out[2].logoFile, "");
    // Numbers beyond 32 bits saturate.
    EXPECT_EQ(out[3].packId, INT_MAX);
    EXPECT_EQ(out[3].itemsCount, INT_MIN);
    // Twenty nines do not fit 64 bits either, so the text has to saturate while it is being read.
    // The count below fits 64 bits and is cut only at the 32-bit limit.
    EXPECT_EQ(out[4].packId, INT_MAX);
    EXPECT_EQ(out[4].itemsCount, INT_MIN);
}

TEST(PackCatalogTest, OnlyPlainLogoNamesAreUsable) {
    // Letters, digits, '_', '-' and single dots inside the name are accepted. The names below
    // break this by a leading or doubled dot, a separator, a space or tab, a character with
    // meaning in a URL, or bytes outside ASCII.
    const char* plain[] = {"sea.png", "Pack_12-logo.jpg", "a", "logo.v2.png"};
    const char* notPlain[] = {
        "",          ".",       "..",        "../evil.png", "sub/logo.png", "/etc/passwd", "a..png",
        ".hidden",   "a b.png", "logo?.png", "logo#1.png",  "%2e%2e",       "a\\b.png",    "caf\xc3\xa9.png",
        "tab\t.png",
    };
    for (const char* name : plain) EXPECT_TRUE(isPlainLogoName(name)) << name;
    for (const char* name : notPlain) EXPECT_FALSE(isPlainLogoName(name)) << name;
    // 128 characters is the longest name accepted.
    EXPECT_TRUE(isPlainLogoName(std::string(128, 'a')));
    EXPECT_FALSE(isPlainLogoName(std::string(129, 'a')));
    // The length is given, so the zero byte is part of the name. Read as a C string it would be
    // just "a", which is plain, so the check has to cover the full length.
    EXPECT_FALSE(isPlainLogoName(std::string("a\0b", 3)));
}

}  // namespace

namespace {

// Versions are optional; what is not a short plain token reads as none (it
// ends up in a URL and a file name), and no more are kept than pictures.
TEST(PackCatalogTest, PictureAndLogoVersionsAreReadWhenPlain) {
    bool ok = false;
    std::string reason;
    std::vector<PackInfo> out = parse(
        plist(
            "<dict><key>PacksInfo</key><array>"
            "<dict><key>PackId</key><integer>1</integer><key>ItemsCount</key><integer>3</integer>"
            "<key>PictureVersions</key><array><string>a1b2</string><string>../x</string><integer>7</integer>"
            "<string>extra</string></array><key>LogoVersion</key><string>v-2_b</string></dict>"
            "<dict><key>PackId</key><integer>2</integer><key>ItemsCount</key><integer>2</integer>"
            "<key>PictureVersions</key><string>not an array</string><key>LogoVersion</key><string>a "
            "b</string>"
            "</dict>"
            "<dict><key>PackId</key><integer>3</integer><key>ItemsCount</key><integer>2</integer>"
            "<key>PictureVersions</key><array><string>" +
            std::string(65, 'f') +
            "</string></array></dict>"
            "</array></dict>"),
        &ok, &reason);
    ASSERT_TRUE(ok) << reason;
    ASSERT_EQ(out.size(), 3u);
    // The entry has ItemsCount 3, so the fourth version is dropped. The unusable "../x" becomes ""
    // instead of being removed, which keeps "7" with the third picture.
    EXPECT_EQ(out[0].pictureVersions, (std::vector<std::string>{"a1b2", "", "7"}));
    // Pictures count from 1, so 1 reads the first element, and both 0 and 4 lie outside and give
    // "".
    EXPECT_EQ(out[0].pictureVersion(1), "a1b2");
    EXPECT_EQ(out[0].pictureVersion(3), "7");
    EXPECT_EQ(out[0].pictureVersion(4), "");
    EXPECT_EQ(out[0].pictureVersion(0), "");
    EXPECT_EQ(out[0].logoVersion, "v-2_b");
    EXPECT_TRUE(out[1].pictureVersions.empty());
    EXPECT_EQ(out[1].logoVersion, "");
    // At 65 characters the token is too long and reads as none, but it keeps its place. The list
    // is not filled up to ItemsCount, which is 2 here.
    EXPECT_EQ(out[2].pictureVersions, std::vector<std::string>{""});
}

}  // namespace
