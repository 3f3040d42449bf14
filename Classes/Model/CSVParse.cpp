/*
 * Reads a whole file into memory and cuts it into rows and fields. The path runs from create
 * through openFile2 and readWholeFile to parseText, which cuts the rows and has split fill each
 * one using advplain and advquoted. Both field readers return the position of the separator that
 * ended the field, and split carries on one past it.
 */
#include "CSVParse.h"

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// Lines are cut at int positions; a table this large is no table of ours.
constexpr size_t kMaxFileBytes = INT_MAX / 2;

// Through FileUtils, so that the tables come from wherever the shipped files are.
bool readWholeFile(const std::string& path, std::string& bytes) {
    if (!tin::FileUtils::getInstance()->readFile(path, &bytes)) return false;
    if (bytes.size() <= kMaxFileBytes) return true;
    TIN_LOGW("csv", "\"%s\" is too large for a table", path.c_str());
    bytes.clear();
    return false;
}

}  // namespace

CSVParse::CSVParse(std::string separators) : m_separators(std::move(separators)) {}

CSVParse* CSVParse::create(const char* file) {
    CSVParse* table = new CSVParse(",");
    if (table->openFile2(file)) {
        table->autorelease();
        return table;
    }
    // A table that failed to open was not autoreleased, so it is deleted directly.
    delete table;
    return nullptr;
}

bool CSVParse::openFile2(const char* file) {
    if (!file || !*file) return false;
    tin::FileUtils* files = tin::FileUtils::getInstance();
    if (!files->isFileExist(file)) return false;
    std::string bytes;
    if (!readWholeFile(files->fullPathForFilename(file), bytes)) return false;
    // Parsing starts only after the whole file has been read, which is what leaves the old table
    // in place on failure.
    parseText(bytes);
    return true;
}

void CSVParse::parseText(const std::string& text) {
    m_rows.clear();
    size_t begin = 0;
    // The text "a,b\r\nc\r\n" gives three rows: "a" and "b", then "\nc", then "\n" alone.
    for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', begin)) {
        m_rows.emplace_back();
        split(m_rows.back(), text.substr(begin, cr - begin));
        begin = cr + 1;
    }
    // A text that ends exactly at a carriage return gets no extra row.
    if (begin < text.size()) {
        m_rows.emplace_back();
        split(m_rows.back(), text.substr(begin));
    }
}

std::string CSVParse::getData(unsigned int row, unsigned int col) const {
    // The row is tested first because the column test indexes m_rows with it.
    if (row >= m_rows.size() || col >= m_rows[row].size()) return "";
    const std::string& text = m_rows[row][col];
    if (!text.empty() && text[0] == '\n') return text.substr(1);
    return text;
}

void CSVParse::split(std::vector<std::string>& fields, std::string line) {
    fields.clear();
    // An empty line keeps its row but has no fields, so later row numbers do not shift.
    if (line.empty()) return;
    const int length = static_cast<int>(line.size());
    // In a CR LF file every line after the first starts with the LF; a quote
    // right after it still opens a quoted field, or "a, b" on any row but the
    // first would be cut at its comma.
    int position = line.size() > 1 && line[0] == '\n' && line[1] == '"' ? 1 : 0;
    int end = 0;
    do {
        std::string field;
        if (position < length && line[static_cast<size_t>(position)] == '"') {
            end = advquoted(line, field, position + 1);
        } else {
            end = advplain(line, field, position);
        }
        fields.push_back(std::move(field));
        // In "a,b," the second field ends at 3, below the length 4, so the loop runs once more
        // from 4 and adds an empty third field.
        position = end + 1;
    } while (end < length);
}

size_t CSVParse::nextSeparator(const std::string& line, size_t from) const {
    size_t found = line.find_first_of(m_separators, from);
    return found == std::string::npos ? line.size() : found;
}

int CSVParse::advplain(const std::string& line, std::string& field, int start) {
    // The start is clamped to the line, because split passes the line's length itself after a
    // trailing separator.
    const size_t from = std::min(line.size(), static_cast<size_t>(std::max(start, 0)));
    const size_t end = nextSeparator(line, from);
    field = line.substr(from, end - from);
    return static_cast<int>(end);
}

int CSVParse::advquoted(const std::string& line, std::string& field, int start) {
    field.clear();
    size_t at = std::min(line.size(), static_cast<size_t>(std::max(start, 0)));
    for (; at < line.size(); ++at) {
        if (line[at] != '"') {
            field += line[at];
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
            // Two quotes in a row add one and the second is skipped: "a ""b"" c"x,y gives the
            // field a "b" cx and returns the comma's position.
            field += '"';
            ++at;
        } else {
            const size_t end = nextSeparator(line, at + 1);
            field.append(line, at + 1, end - (at + 1));
            return static_cast<int>(end);
        }
    }
    // Without a closing quote the field takes the rest of the line, separators included.
    return static_cast<int>(line.size());
}
