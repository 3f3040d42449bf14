// Any bytes as a CSV table: nothing may crash, and the table must keep the
// shape the line and field rules give it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Model/CSVParse.h"

namespace {

size_t expectedRows(const std::string& text) {
    size_t rows = 0;
    size_t begin = 0;
    for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', begin)) {
        ++rows;
        begin = cr + 1;
    }
    return rows + (begin < text.size() ? 1 : 0);
}

// Without quotes, the fields of a line joined by commas give the line back.
void checkPlainLine(CSVParse& table, const std::string& line) {
    if (line.find('"') != std::string::npos) return;
    std::vector<std::string> fields;
    table.split(fields, line);
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) joined += (i ? "," : "") + fields[i];
    if (joined != line) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CSVParse table(",");
    table.parseText(text);
    if (table.getRows() != expectedRows(text)) std::abort();
    for (unsigned row = 0; row <= table.getRows(); ++row) {
        for (unsigned col = 0; col < 8; ++col) {
            std::string cell = table.getData(row, col);
            if (row == table.getRows() && !cell.empty()) std::abort();
        }
    }
    const size_t cr = text.find('\r');
    checkPlainLine(table, text.substr(0, cr));
    return 0;
}
