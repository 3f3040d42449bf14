// "My pages" in the browser: the game's request for a picture opens the
// page's file picker (page/pre.js), and the chosen file comes back here,
// on the browser's main thread, which is the game's.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Model/PageImportWork.h"
#include "Scene/PageImport.h"

namespace {

// The module's memory is at most 1 GiB and the file is held twice while it
// is handed over; a picture within the cleaning's 64 megapixels is far
// smaller as a PNG or a JPEG.
constexpr size_t kMaxPageBytes = 64u << 20;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE double tin_web_page_max_bytes() {
    return static_cast<double>(kMaxPageBytes);
}

// The chosen file's bytes, copied by the page into memory it took with
// malloc: they are let go here.
EMSCRIPTEN_KEEPALIVE void tin_web_import_page(unsigned char* bytes, double size, const char* name) {
    const size_t count = static_cast<size_t>(size);
    std::vector<unsigned char> file;
    if (bytes && count <= kMaxPageBytes) file.assign(bytes, bytes + count);
    std::free(bytes);
    if (count > kMaxPageBytes) {
        PageImport::refusePageImage(name, PageImportWork::tooLargeReason(kMaxPageBytes));
        return;
    }
    PageImport::importPageImage(std::move(file), name);
}

EMSCRIPTEN_KEEPALIVE void tin_web_page_too_large(const char* name) {
    PageImport::refusePageImage(name, PageImportWork::tooLargeReason(kMaxPageBytes));
}

EMSCRIPTEN_KEEPALIVE void tin_web_page_unreadable(const char* name, const char* why) {
    PageImport::refusePageImage(name, PageImportWork::unreadableReason(why));
}

}  // extern "C"
