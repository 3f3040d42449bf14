/*
 * Checks how CSVParse cuts text into rows and cells: single lines through split, whole texts
 * through parseText, and files that FileUtils finds on its search paths. Inputs and expected cells
 * sit side by side in tables of cases, and cellsOf reads a parsed table back through getRows and
 * getData so that it can be compared as nested vectors. The file tests share a fixture that adds a
 * temporary folder to the process-wide search paths and puts the old ones back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Model/CSVParse.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempFolder.h"

namespace {

using Fields = std::vector<std::string>;

TEST(CSVParseTest, SplitFollowsTheQuoteRules) {
    struct Case {
        std::string line;
        Fields fields;
    };
    // A quote is special only where it opens a field: a"b stays as it is, while "ab"cd gives abcd,
    // because text after the closing quote is appended unchanged. An LF before an opening quote is
    // skipped, but a lone LF is kept here and dropped only by getData.
    const Case cases[] = {
        {"", {}},
        {"a,b", {"a", "b"}},
        {"a,b,", {"a", "b", ""}},
        {",x", {"", "x"}},
        {",,", {"", "", ""}},
        {" a , b ", {" a ", " b "}},
        {"\"x, y\",z", {"x, y", "z"}},
        {"\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}},
        {"\"\"\"\"", {"\""}},
        {"\"\",a", {"", "a"}},
        {"\"ab\"cd,e", {"abcd", "e"}},
        {"\"ab\" \"cd\",e", {"ab \"cd\"", "e"}},
        {"\"never closed, at all", {"never closed, at all"}},
        {"\"", {""}},
        {"a\"b,c", {"a\"b", "c"}},
        {"\"a\",", {"a", ""}},
        {"\n\"a, b\",c", {"a, b", "c"}},  // a row after a CR LF
        {"\n", {"\n"}},
        {"x\n\"a, b\"", {"x\n\"a", " b\""}},
    };
    CSVParse table(",");
    for (const Case& c : cases) {
        // The old entry shows that split replaces the vector's content: the empty line must leave
        // no fields at all.
        Fields fields{"left over"};
        table.split(fields, c.line);
        EXPECT_EQ(fields, c.fields) << "line: " << c.line;
    }
}

TEST(CSVParseTest, OtherSeparatorsEndFieldsToo) {
    CSVParse table(",;");
    Fields fields;
    table.split(fields, "a;b,\"c;d\";e");
    EXPECT_EQ(fields, (Fields{"a", "b", "c;d", "e"}));
}

// Row by row, cell by cell, as getData answers (a leading LF dropped).
std::vector<Fields> cellsOf(const CSVParse& table, unsigned width) {
    std::vector<Fields> rows;
    for (unsigned r = 0; r < table.getRows(); ++r) {
        Fields row;
        // Columns past the end of a row read as empty, so short rows are padded to width. Cells
        // beyond width would go unnoticed.
        for (unsigned c = 0; c < width; ++c) row.push_back(table.getData(r, c));
        rows.push_back(row);
    }
    return rows;
}

TEST(CSVParseTest, LinesEndAtCarriageReturnsOnly) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Fields> cells;  // three columns each
    };
    // A final CR ends the last row without opening another, so "cr" gives two rows. In "crlf" the
    // LF behind the last CR is a tail of its own and makes a third row that reads as empty.
    const Case cases[] = {
        {"crlf", "a,b\r\nc,d\r\n", {{"a", "b", ""}, {"c", "d", ""}, {"", "", ""}}},
        {"cr", "a,b\rc,d\r", {{"a", "b", ""}, {"c", "d", ""}}},
        {"tail without cr", "a\rb", {{"a", "", ""}, {"b", "", ""}}},
        {"lf only", "a,b\nc,d\n", {{"a", "b\nc", "d\n"}}},
        {"empty lines", "a\r\rb\r", {{"a", "", ""}, {"", "", ""}, {"b", "", ""}}},
        {"one lf dropped", "a\r\n\nb,c", {{"a", "", ""}, {"\nb", "c", ""}}},
        {"quotes do not span a cr", "\"a\rb\",c", {{"a", "", ""}, {"b\"", "c", ""}}},
        {"quoted crlf row",
         "name,1.5\r\n\"x, \"\"y\"\"\",2\r\n",
         {{"name", "1.5", ""}, {"x, \"y\"", "2", ""}, {"", "", ""}}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        CSVParse table(",");
        table.parseText(c.text);
        EXPECT_EQ(cellsOf(table, 3), c.cells) << c.name;
    }
}

TEST(CSVParseTest, OutOfRangeLookUpsAnswerEmpty) {
    CSVParse table(",");
    table.parseText("a,b\r\n");
    EXPECT_EQ(table.getData(0, 5), "");
    EXPECT_EQ(table.getData(7, 0), "");
    // Adding one to these values would wrap to 0, so the range check must hold at the very top of
    // unsigned.
    EXPECT_EQ(table.getData(0xffffffffu, 0xffffffffu), "");
    EXPECT_EQ(table.getData(1, 0), "");  // the LF-only last row
    EXPECT_EQ(table.getRows(), 2u);
}

class CSVFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedPaths = tin::FileUtils::getInstance()->getSearchPaths();
        tin::FileUtils::getInstance()->addSearchPath(m_folder, true);
    }
    void TearDown() override {
        tin::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
        // The sink of the log test refers to a local vector of that test, so it must be gone
        // before anything logs again.
        tin::setLogSink(nullptr);
    }
    void write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR and LF as given. The temporary stream closes at the end of the
        // statement, so the file is complete when write returns.
        std::ofstream(m_folder + "/" + name, std::ios::binary) << bytes;
    }
    // Must stay above m_folder, which is initialized from it: members are initialized in order of
    // declaration.
    tin::test::TempFolder m_temp{"tin-csv"};
    const std::string m_folder = m_temp.path();
    std::vector<std::string> m_savedPaths;
};

TEST_F(CSVFileTest, CreateReadsATableFromTheSearchPaths) {
    write("talk.csv", "sound_intro_01,3.5\r\n\"a, b\",\r\n");
    CSVParse* table = CSVParse::create("talk.csv");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getRows(), 3u);
    EXPECT_EQ(table->getData(0, 0), "sound_intro_01");
    EXPECT_EQ(table->getData(0, 1), "3.5");
    EXPECT_EQ(table->getData(1, 0), "a, b");
    EXPECT_EQ(table->getData(1, 1), "");
    EXPECT_EQ(table->getData(2, 0), "");
    EXPECT_EQ(table->getReferenceCount(), 1u);  // autoreleased, owned by the pool
}

TEST_F(CSVFileTest, MissingFileGivesNullAndLogsNothing) {
    std::vector<std::string> lines;
    tin::setLogSink([&](tin::LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    EXPECT_EQ(CSVParse::create("no-such-table.csv"), nullptr);
    EXPECT_EQ(CSVParse::create(""), nullptr);
    EXPECT_EQ(CSVParse::create(nullptr), nullptr);
    std::filesystem::create_directory(m_folder + "/folder.csv");
    EXPECT_EQ(CSVParse::create("folder.csv"), nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(CSVFileTest, FailedReopenKeepsTheTable) {
    write("t.csv", "a\rb\r");
    CSVParse table(",");
    ASSERT_TRUE(table.openFile2("t.csv"));
    EXPECT_FALSE(table.openFile2("gone.csv"));
    EXPECT_EQ(table.getRows(), 2u);
    // The same name with new content: a successful open replaces the rows, giving 1 and not 2 + 1.
    write("t.csv", "c\r");
    ASSERT_TRUE(table.openFile2("t.csv"));
    EXPECT_EQ(table.getRows(), 1u);
    EXPECT_EQ(table.getData(0, 0), "c");
}

}  // namespace
