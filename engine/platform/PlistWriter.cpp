// Writing Value as an XML property list that other readers of the format
// (Python's plistlib among them) read back to the same values.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "engine/platform/Plist.h"

namespace tin {

namespace {

// The fewest digits that read back to the same number (0.8f is "0.8", not
// "0.80000001192092896").
std::string formatReal(double v, bool singlePrecision) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[64];
    for (int digits = singlePrecision ? 6 : 15; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        double back = std::strtod(buf, nullptr);
        if (singlePrecision ? static_cast<float>(back) == static_cast<float>(v) : back == v) break;
    }
    return buf;
}

void appendText(pugi::xml_node parent, const char* element, const std::string& text) {
    pugi::xml_node node = parent.append_child(element);
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

void appendValue(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
        case Value::Type::Bool:
            parent.append_child(value.asBool() ? "true" : "false");
            break;
        case Value::Type::Integer:
            appendText(parent, "integer", std::to_string(value.asInt64()));
            break;
        case Value::Type::Float:
            appendText(parent, "real", formatReal(value.asDouble(), true));
            break;
        case Value::Type::Double:
            appendText(parent, "real", formatReal(value.asDouble(), false));
            break;
        case Value::Type::String:
            appendText(parent, "string", value.asString());
            break;
        case Value::Type::None:
            appendText(parent, "string", "");
            break;
        case Value::Type::Vector: {
            pugi::xml_node array = parent.append_child("array");
            for (const Value& item : value.asValueVector()) appendValue(array, item);
            break;
        }
        case Value::Type::Map: {
            pugi::xml_node dict = parent.append_child("dict");
            for (const auto& [key, item] : value.asValueMap()) {
                appendText(dict, "key", key);
                appendValue(dict, item);
            }
            break;
        }
    }
}

}  // namespace

std::string serializePlist(const Value& root) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    appendValue(plist, root);
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    // Readers turn a raw carriage return into a line feed; only a character
    // reference keeps it. The document's own line breaks are line feeds, so
    // every carriage return here is text.
    std::string text = out.str();
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '\r') {
            escaped += "&#13;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace tin
