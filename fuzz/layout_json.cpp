// Any bytes as a UI layout file: nothing may crash; a document is either
// rejected with a reason and no tree, or read into a tree whose widgets
// can be looked up, cloned and laid out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace {

// No search paths and no GL context: a picture that happens to name a real
// image is decoded and its texture calls do nothing. The log would only
// slow the run down.
void setUpOnce() {
    static bool done = [] {
        tin::setLogSink([](tin::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    setUpOnce();
    std::string text(reinterpret_cast<const char*>(bytes), size);
    tin::ui::Widget* root = tin::ui::LayoutReader::widgetFromJsonString(text, "fuzz.json");
    if (!root) {
        if (tin::ui::LayoutReader::getLastError().empty()) std::abort();
    } else {
        if (!tin::ui::LayoutReader::getLastError().empty()) std::abort();
        tin::ui::seekWidgetByName(root, "back");
        tin::ui::Widget* copy = root->clone();
        if (!copy || copy->getChildrenCount() != root->getChildrenCount()) std::abort();
    }
    tin::AutoreleasePool::getInstance()->clear();
    return 0;
}
