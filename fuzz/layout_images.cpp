// The preloader's search of a layout file for the pictures its widgets show:
// any bytes, parsed as the preloader parses them, then searched.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Model/LayoutImages.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        tin::setLogSink([](tin::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(data), size);
    if (document.HasParseError()) return 0;
    std::vector<std::string> paths;
    if (document.IsObject()) {
        auto tree = document.FindMember("widgetTree");
        if (tree != document.MemberEnd()) collectLayoutImages(tree->value, paths);
    }
    collectLayoutImages(document, paths);
    return 0;
}
