/*
 * Walks a parsed layout tree and appends picture paths to the caller's list. collect handles the
 * nesting and the depth limit, collectOwn handles a single widget, and the class table says which
 * option keys hold its pictures. Nothing is removed from the list, and a picture used twice
 * appears twice.
 */
#include "LayoutImages.h"

#include <cstring>

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "async";

struct PictureKeys {
    const char* classname;
    std::vector<const char*> keys;
};

const std::vector<PictureKeys>& pictureKeys() {
    // Built once and kept for the whole process, so the pointers keysFor returns into it stay
    // valid.
    static const std::vector<PictureKeys> table = {
        {"ImageView", {"fileNameData"}},
        {"Button", {"normalData", "pressedData", "disabledData"}},
        {"Panel", {"backGroundImageData"}},
    };
    return table;
}

// Null means the widget has no listed class and adds no pictures itself; collect still searches
// its children.
const std::vector<const char*>* keysFor(const rapidjson::Value& widget) {
    auto classname = widget.FindMember("classname");
    if (classname == widget.MemberEnd() || !classname->value.IsString()) return nullptr;
    for (const PictureKeys& entry : pictureKeys()) {
        if (std::strcmp(classname->value.GetString(), entry.classname) == 0) return &entry.keys;
    }
    return nullptr;
}

// The "path" of the picture object options[key], or "" when there is none.
std::string picturePath(const rapidjson::Value& options, const char* key) {
    auto picture = options.FindMember(key);
    if (picture == options.MemberEnd() || !picture->value.IsObject()) return "";
    auto path = picture->value.FindMember("path");
    if (path == picture->value.MemberEnd() || !path->value.IsString()) return "";
    return std::string(path->value.GetString(), path->value.GetStringLength());
}

void collectOwn(const rapidjson::Value& widget, std::vector<std::string>& paths) {
    const std::vector<const char*>* keys = keysFor(widget);
    if (!keys) return;
    auto options = widget.FindMember("options");
    if (options == widget.MemberEnd() || !options->value.IsObject()) return;
    // The table's key order sets the order of the paths: a Button with "a.png" as normalData, no
    // pressedData and "c.png" as disabledData adds "a.png", then "c.png".
    for (const char* key : *keys) {
        std::string path = picturePath(options->value, key);
        if (!path.empty()) paths.push_back(path);
    }
}

void collect(const rapidjson::Value& widget, std::vector<std::string>& paths, int depth) {
    // Comes before any member lookup, since FindMember may be called only on an object.
    if (!widget.IsObject()) {
        TIN_LOGW(kTag, "layout: a widget that is not an object is skipped");
        return;
    }
    // The root is level 1, so level 64 is still searched and level 65 is not. This also bounds the
    // recursion, however deep the file nests.
    if (depth > kLayoutImagesMaxDepth) {
        TIN_LOGW(kTag, "layout: widgets nested deeper than %d levels are not searched",
                 kLayoutImagesMaxDepth);
        return;
    }
    collectOwn(widget, paths);
    auto children = widget.FindMember("children");
    // A widget without "children" is an ordinary leaf, so nothing is logged.
    if (children == widget.MemberEnd()) return;
    if (!children->value.IsArray()) {
        TIN_LOGW(kTag, "layout: \"children\" that is not an array is skipped");
        return;
    }
    for (const rapidjson::Value& child : children->value.GetArray()) collect(child, paths, depth + 1);
}

}  // namespace

void collectLayoutImages(const rapidjson::Value& widget, std::vector<std::string>& paths) {
    collect(widget, paths, 1);
}
