/*
 * Builds a widget tree from JSON text in one recursive descent. Once the text is parsed and its
 * root checked, read() creates the widget of an object, applies its options and goes on to its
 * children, so a parent is configured before its first child is added. A failure at any depth
 * records its place and reason in the shared ReadError and passes null or false up through the
 * callers, which gives up the whole tree. The outcome of the last read stays in one static string
 * that the next read replaces or clears.
 */
#include "engine/ui/LayoutReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutClassOptions.h"
#include "engine/ui/ListView.h"

namespace tin::ui {

namespace {

// Bounds the recursion between read() and readChildren(). The root counts as level 1, so level 64
// is still accepted and level 65 fails. The number is repeated in the error text and must be
// changed there too.
constexpr int kMaxDepth = 64;

// A function-local static is built on first use, so the order in which static objects are
// initialised does not matter.
std::string& lastError() {
    static std::string error;
    return error;
}

class TreeReader {
public:
    TreeReader(std::string source, ReadError* error) : m_source(std::move(source)), m_error(error) {}

    // The widget of `value` with its subtree, or null (error recorded).
    RefPtr<Widget> read(const rapidjson::Value& value, const std::string& path, int depth) {
        if (depth > kMaxDepth) return fail(path, "widgets nest deeper than 64 levels");
        if (!value.IsObject()) return fail(path, "a widget must be an object");
        auto cls = value.FindMember("classname");
        if (cls == value.MemberEnd() || !cls->value.IsString())
            return fail(path + "/classname", "must be a string");
        // The explicit length keeps a name with an embedded zero character whole, so it cannot
        // match a shorter class name.
        std::string classname(cls->value.GetString(), cls->value.GetStringLength());
        RefPtr<Widget> widget(createWidgetOfClass(classname));
        if (!widget) return fail(path + "/classname", "unknown class \"" + classname + "\"");
        if (!readOptions(value, classname, widget.get(), path)) return nullptr;
        if (!readChildren(value, widget.get(), path, depth)) return nullptr;
        return widget;
    }

private:
    RefPtr<Widget> fail(const std::string& path, const std::string& why) {
        m_error->fail(path, why);
        return nullptr;
    }

    bool readOptions(const rapidjson::Value& value, const std::string& classname, Widget* widget,
                     const std::string& path) {
        auto it = value.FindMember("options");
        const rapidjson::Value* options = nullptr;
        if (it != value.MemberEnd()) {
            if (!it->value.IsObject()) return m_error->fail(path + "/options", "must be an object");
            options = &it->value;
        }
        LayoutOptions o(options, path + "/options", m_error);
        // The first step that fails ends the chain, so later ones do not run on a half-configured
        // widget. The class options come first, then the common ones.
        if (!applyClassOptions(classname, widget, o) || !applyCommonOptions(widget, o) ||
            !applyLayoutParameter(widget, o, m_error)) {
            return false;
        }
        // Must follow all the apply steps: a key counts as known only once an accessor has asked
        // for it. Unknown keys are logged but do not fail the read.
        o.warnUnknown(m_source);
        return true;
    }

    bool readChildren(const rapidjson::Value& value, Widget* widget, const std::string& path, int depth) {
        auto it = value.FindMember("children");
        if (it == value.MemberEnd()) return true;
        if (!it->value.IsArray()) return m_error->fail(path + "/children", "must be an array");
        // Items of a list must go through the list itself, which records them and places them in
        // its inner container; addChild() would bypass that.
        auto* list = dynamic_cast<ListView*>(widget);
        const rapidjson::Value& children = it->value;
        for (rapidjson::SizeType i = 0; i < children.Size(); ++i) {
            std::string childPath = path + "/children[" + std::to_string(i) + "]";
            RefPtr<Widget> child = read(children[i], childPath, depth + 1);
            if (!child) return false;
            if (list) {
                list->pushBackCustomItem(child.get());
            } else {
                // The child's own options were applied inside read(), so the z order passed here
                // already reflects them.
                widget->addChild(child.get(), child->getLocalZOrder());
            }
        }
        return true;
    }

    std::string m_source;
    ReadError* m_error;
};

Widget* reject(const std::string& source, const std::string& why) {
    lastError() = why;
    TIN_LOGE("ui", "layout %s rejected: %s", source.c_str(), why.c_str());
    return nullptr;
}

}  // namespace

Widget* LayoutReader::widgetFromJsonFile(const std::string& file) {
    std::string text;
    if (!FileUtils::getInstance()->readFile(file, &text)) return reject(file, "the file cannot be read");
    return widgetFromJsonString(text, file);
}

Widget* LayoutReader::widgetFromJsonString(const std::string& json, const std::string& source) {
    rapidjson::Document doc;
    // Iterative parsing: deep nesting in a broken file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        return reject(source, std::string("not valid JSON at offset ") +
                                  std::to_string(doc.GetErrorOffset()) + ": " +
                                  rapidjson::GetParseError_En(doc.GetParseError()));
    }
    if (!doc.IsObject()) return reject(source, "the root is not an object");
    auto tree = doc.FindMember("widgetTree");
    if (tree == doc.MemberEnd() || !tree->value.IsObject()) return reject(source, "no \"widgetTree\" object");
    ReadError error;
    // `error` outlives the temporary reader, which only holds a pointer to it, so the message can
    // still be used below.
    RefPtr<Widget> root = TreeReader(source, &error).read(tree->value, "widgetTree", 1);
    if (!root) return reject(source, error.message);
    lastError().clear();
    // Still autoreleased from its create(), as the caller expects.
    return root.get();
}

// Returns a reference to the shared string, so its text changes with the next read; copy it to
// keep it.
const std::string& LayoutReader::getLastError() {
    return lastError();
}

}  // namespace tin::ui
