#pragma once
// One imported picture made ready to keep: the file's bytes cleaned into a
// page (Import/PageCleaning.h) and the page encoded as the PNG the book
// stores. prepare() is pure; start() runs it on a worker thread of its own
// and hands the result to the main loop (counted as started work, so a
// stepped runner waits for it and the game's shutdown lets it finish).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace PageImportWork {

// The largest file read for an import: a picture within the cleaning's
// 64 megapixels is far smaller as a PNG or a JPEG.
constexpr size_t kMaxFileBytes = 256u << 20;

struct Result {
    bool ok = false;
    std::string reason;  // why the picture is refused (a text to show a parent)
    int regionCount = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // the page, row 0 at the top, straight alpha
    std::vector<unsigned char> png;   // the same page as the book stores it
};

// The reasons a parent reads for a file that did not come whole: `why` is
// the reader's own words for what went wrong.
std::string unreadableReason(const std::string& why);
std::string tooLargeReason(size_t maxBytes = kMaxFileBytes);

// The whole file at `path`; false with a reason a parent can read.
bool readFile(const std::string& path, std::vector<unsigned char>* bytes, std::string* reason);

// Cleans and encodes; any thread.
Result prepare(const std::vector<unsigned char>& bytes);

// prepare() on a worker thread; `done` runs on the main-loop thread. The
// caller holds itself weakly in `done`: the work is never cancelled, only
// its result ignored.
void start(std::vector<unsigned char> bytes, std::function<void(Result)> done);

}  // namespace PageImportWork
