#pragma once
// A small comma-separated table read from the resources: rows of text
// cells, looked up by row and column (both from 0; row 0 is the file's
// first line, there is no header).
//
// Lines end at carriage returns only. A line feed is part of the text, so in
// a CR LF file every line after the first starts with the LF (getData drops
// it) and the final CR LF leaves a last row holding the LF alone. A field
// runs plainly to the next separator, or starts with a double quote and may
// then hold separators and doubled quotes ("" stands for one quote) up to
// its closing quote; text between the closing quote and the next separator
// is kept. Quotes do not protect line ends. Spaces are never trimmed.
#include <string>
#include <vector>

#include "engine/base/Ref.h"

class CSVParse : public tin::Ref {
public:
    explicit CSVParse(std::string separators);

    // The table of `file` (resolved through the search paths), autoreleased;
    // null when the file is missing or unreadable.
    static CSVParse* create(const char* file);

    // Replaces the table with the file's; false (table unchanged) when the
    // file is missing or unreadable.
    bool openFile2(const char* file);
    // Replaces the table with one cut from `text` as a file's bytes are.
    void parseText(const std::string& text);

    unsigned int getRows() const { return static_cast<unsigned int>(m_rows.size()); }
    // "" when out of range; a leading line feed is dropped.
    std::string getData(unsigned int row, unsigned int col) const;

    // The line splitter: `fields` receives the fields of `line`.
    void split(std::vector<std::string>& fields, std::string line);
    // A plain field from `start`; returns the position of the separator that
    // ends it (or the line's length).
    int advplain(const std::string& line, std::string& field, int start);
    // A quoted field whose opening quote is just before `start`; returns the
    // position of the separator that ends it (or the line's length).
    int advquoted(const std::string& line, std::string& field, int start);

private:
    // The separator at or after `from`, or the line's length.
    size_t nextSeparator(const std::string& line, size_t from) const;

    std::string m_separators;
    std::vector<std::vector<std::string>> m_rows;
};
