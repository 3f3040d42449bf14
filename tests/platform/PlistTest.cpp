/*
 * Checks the plist reader and writer, both through parsePlist and through the FileUtils calls for
 * maps and vectors. A Python script run as a child process acts as the second opinion: it writes a
 * document for our reader and checks one from our writer. Both sides use the same reference
 * values, so reference() and the script have to change together. Further tests cover arrays at the
 * root, the text of real numbers, strings that XML could alter, broken documents and allowed
 * variations.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "platform/PlatformTestSupport.h"

namespace {

using tin::Value;
using tin::ValueMap;
using tin::ValueVector;
using tintest::LogCapture;
using tintest::writeRaw;

const std::string kTool = std::string(TIN_TEST_DATA_DIR) + "/platform/plist_tool.py";

// Gives the script's exit code, or -1 when the command did not end normally. If python3 is missing
// the shell exits with 127, so comparing with 0 fails in that case too. The single quotes let the
// paths contain spaces.
int runTool(const std::string& mode, const std::string& path) {
    std::string command = "python3 '" + kTool + "' " + mode + " '" + path + "'";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ValueMap pack(int id, const char* name, const char* logo, int count) {
    return {{"PackId", Value(id)},
            {"PackName", Value(name)},
            {"Logo", Value(logo)},
            {"ItemsCount", Value(count)}};
}

// The values of plist_tool.py's reference document, as Value.
ValueMap reference() {
    // One list with mixed types and two empty containers, placed two dicts deep to exercise
    // nesting.
    ValueMap deeper{{"list", Value(ValueVector{Value(1), Value("two"), Value(3.5), Value(true),
                                               Value(ValueVector{}), Value(ValueMap{})})}};
    // Many entries sit on an edge. 9007199254740993 is 2^53 + 1, which a double cannot hold, so a
    // reader going through double would give ...992. The blanks in " " and in the key "back-1 "
    // are lost if text is trimmed, and the third and the tiny value need enough digits to come
    // back exactly.
    return {
        {"name", Value("Tintaro & <friends>")},
        {"spaces", Value("  two each side  ")},
        {"one space", Value(" ")},
        {"back-1 ", Value("key with a trailing space")},
        {"unicode",
         Value("Mal\xc3\xa9 \xe2\x98\x83 \xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf")},
        {"empty", Value("")},
        {"count", Value(42)},
        {"negative", Value(-7)},
        {"big", Value(9007199254740993LL)},
        {"volume", Value(0.8)},
        {"third", Value(1.0 / 3.0)},
        {"tiny", Value(1.5e-300)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"PacksInfo", Value(ValueVector{Value(pack(1, "Animals", "animals.png", 12)),
                                        Value(pack(2, "Sea", "sea.png", 8))})},
        {"nested", Value(ValueMap{{"deeper", Value(deeper)}})},
        {"emptyList", Value(ValueVector{})},
        {"emptyDict", Value(ValueMap{})},
    };
}

// Value's equality is lenient across number types; the types must match too.
void expectSame(const Value& got, const Value& want, const std::string& where) {
    // Guards the typed access below. An ASSERT leaves only this call, so the caller goes on with
    // its next element and further differences are reported too.
    ASSERT_EQ(static_cast<int>(got.getType()), static_cast<int>(want.getType())) << where;
    if (want.getType() == Value::Type::Map) {
        const ValueMap& g = got.asValueMap();
        const ValueMap& w = want.asValueMap();
        ASSERT_EQ(g.size(), w.size()) << where;
        for (const auto& [key, value] : w) {
            // With the sizes equal, finding each wanted key proves that the key sets match. It
            // also has to come before at(), which throws for a missing key.
            ASSERT_TRUE(g.count(key)) << where << "/" << key;
            // The location grows with the depth, for example root/PacksInfo[1]/Logo, so a failure
            // names the exact value.
            expectSame(g.at(key), value, where + "/" + key);
        }
    } else if (want.getType() == Value::Type::Vector) {
        ASSERT_EQ(got.asValueVector().size(), want.asValueVector().size()) << where;
        for (size_t i = 0; i < want.asValueVector().size(); ++i) {
            expectSame(got.asValueVector()[i], want.asValueVector()[i],
                       where + "[" + std::to_string(i) + "]");
        }
    } else if (want.getType() == Value::Type::Double) {
        EXPECT_EQ(got.asDouble(), want.asDouble()) << where;  // exact: the text must round-trip
    } else {
        // The types are known to match here, so comparing the text form is enough for the
        // remaining kinds.
        EXPECT_EQ(got.asString(), want.asString()) << where;
    }
}

class PlistTest : public tintest::FileUtilsFixture {};

TEST_F(PlistTest, ReadsWhatPythonsPlistlibWrote) {
    std::string path = dir + "from-python.plist";
    ASSERT_EQ(runTool("write", path), 0) << "python3 with plistlib is needed";
    ValueMap want = reference();
    // These two entries exist only in the document from Python. They are added here because our
    // side holds them as plain strings, which our writer could not turn back into dates or data.
    want["when"] = Value("2024-05-01T12:30:00Z");  // dates and data read as their text
    want["blob"] = Value("AAFiaW5hcnk=");
    ValueMap got = files->getValueMapFromFile(path);
    expectSame(Value(got), Value(want), "root");
    // Relative names go through the search paths like any other file.
    EXPECT_EQ(files->getValueMapFromFile("from-python.plist").size(), want.size());
}

TEST_F(PlistTest, PythonsPlistlibReadsWhatWeWrote) {
    std::string path = dir + "from-us.plist";
    ASSERT_TRUE(files->writeToFile(reference(), path));
    // The script compares the file with its own copy of the values, and the written text is shown
    // if it disagrees.
    EXPECT_EQ(runTool("check", path), 0) << tintest::readRaw(path);
    // And our own reader agrees.
    expectSame(Value(files->getValueMapFromFile(path)), Value(reference()), "root");
}

TEST_F(PlistTest, ArraysAtTheRootAndShortestReals) {
    ValueVector colors{Value("255 0 0"), Value("0 128 255"), Value(0.8f), Value(2.0), Value(-0.1)};
    std::string path = dir + "colors.plist";
    ASSERT_TRUE(files->writeValueVectorToFile(colors, path));
    std::string text = tintest::readRaw(path);
    // Widened to double, 0.8f is about 0.800000011920929. The writer has to give the shortest text
    // that reads back as the same float, which is 0.8.
    EXPECT_NE(text.find("<real>0.8</real>"), std::string::npos) << text;
    EXPECT_NE(text.find("<real>-0.1</real>"), std::string::npos) << text;
    ValueVector back = files->getValueVectorFromFile(path);
    ASSERT_EQ(back.size(), colors.size());
    EXPECT_EQ(back[0].asString(), "255 0 0");
    EXPECT_EQ(back[2].asFloat(), 0.8f);
    EXPECT_EQ(back[4].asDouble(), -0.1);

    LogCapture log;
    // The file itself is well formed, so the log has to name the wrong root type and not a parse
    // error.
    EXPECT_TRUE(files->getValueMapFromFile(path).empty()) << "an array is not a dict";
    EXPECT_TRUE(log.contains("no dict")) << log.joined();
    EXPECT_TRUE(files->getValueVectorFromFile(dir + "missing.plist").empty());
}

TEST_F(PlistTest, AwkwardStringsSurviveAWriteAndARead) {
    // A standard XML reader turns a raw "\r\n" or "\r" into "\n", so these strings survive only if
    // the carriage return is written escaped. The markup characters need escaping as well, and
    // strings made of blanks must not be trimmed.
    const std::string strings[] = {"a\r\nb",  "cr\r", "\r",   "]]>", "<&>\"'",
                                   "\ttab\t", " ",    "\n\n", "",    "\xe2\x98\x83"};
    ValueMap map;
    ValueVector array;
    for (const std::string& s : strings) {
        // Keys go through the same trial as values. The prefix keeps the key non-empty even for
        // the empty string.
        map["key " + s] = Value(s);
        array.push_back(Value(s));
    }
    ASSERT_TRUE(files->writeToFile(map, dir + "map.plist"));
    ASSERT_TRUE(files->writeValueVectorToFile(array, dir + "array.plist"));
    expectSame(Value(files->getValueMapFromFile(dir + "map.plist")), Value(map), "map");
    expectSame(Value(files->getValueVectorFromFile(dir + "array.plist")), Value(array), "array");
}

TEST_F(PlistTest, MalformedDocumentsGiveNothingAndAReason) {
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    std::string deep;
    // Unbounded recursion could run out of stack on 5000 open arrays. The parser has to come back
    // with an error instead.
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    // Each text breaks one rule, such as trailing letters in a number, an unknown element or no
    // value at all. 99999999999999999999 is beyond the 64-bit maximum of 9223372036854775807 and
    // has to fail instead of wrapping or being clamped.
    const std::string cases[] = {
        "",
        "this is not xml",
        head + "<dict><key>a</key><string>x</string>",  // truncated
        head + "<dict><key>a</key></dict></plist>",     // key without a value
        head + "<dict><string>x</string></dict></plist>",
        head + "<integer>12x</integer></plist>",
        head + "<integer>99999999999999999999</integer></plist>",
        head + "<integer></integer></plist>",
        head + "<real>fast</real></plist>",
        head + "<true>yes</true></plist>",
        head + "<string>a<b/>c</string></plist>",
        head + "<colour>red</colour></plist>",
        head + "</plist>",
        head + deep,
        head + deep + "</plist>",
    };
    for (const std::string& text : cases) {
        // Starts as 42 so that the null check shows a failed parse clears the result and leaves no
        // old or half-read value.
        Value root(42);
        std::string error;
        // The nested cases are over 35000 characters long, so messages show only the first 80.
        EXPECT_FALSE(tin::parsePlist(text.data(), text.size(), &root, &error)) << text.substr(0, 80);
        EXPECT_TRUE(root.isNull());
        EXPECT_FALSE(error.empty()) << text.substr(0, 80);

        // The same text as a file: callers of FileUtils get no error string, only an empty map and
        // a line in the log. This includes the empty file, which can be read but is not a plist.
        std::string path = dir + "bad.plist";
        writeRaw(path, text);
        LogCapture log;
        EXPECT_TRUE(files->getValueMapFromFile(path).empty());
        EXPECT_TRUE(log.contains("malformed")) << text.substr(0, 80) << "\n" << log.joined();
    }
}

TEST_F(PlistTest, LenientWhereTheFormatAllowsIt) {
    // There is no plist element around the dict, and the integer has blanks around it. Both are
    // accepted.
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!-- a comment -->\n<dict>\n  <!-- keys may carry comments -->\n"
        "  <key>hex</key><integer> 0x1F </integer>\n"
        "  <key>cdata</key><string><![CDATA[<raw & kept>]]></string>\n"
        "  <key>entities</key><string>&lt;&amp;&gt;&#233;</string>\n"
        "  <key>self-closed</key><string/>\n"
        "  <key>again</key><integer>1</integer><key>again</key><integer>2</integer>\n"
        "</dict>\n";
    Value root;
    std::string error;
    ASSERT_TRUE(tin::parsePlist(text.data(), text.size(), &root, &error)) << error;
    const ValueMap& map = root.asValueMap();
    // 0x1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(map.at("hex").asInt(), 31);
    EXPECT_EQ(map.at("cdata").asString(), "<raw & kept>");
    // &#233; is U+00E9, which takes the two bytes C3 A9 in UTF-8.
    EXPECT_EQ(map.at("entities").asString(), "<&>\xc3\xa9");
    EXPECT_EQ(map.at("self-closed").asString(), "");
    EXPECT_EQ(map.at("again").asInt(), 2);  // the last of duplicate keys wins, as in plistlib
}

}  // namespace
