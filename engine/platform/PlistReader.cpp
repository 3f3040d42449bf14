// Reading XML property lists into Value. Anything outside the format (an
// unknown element, a key without a value, a number that is not one) fails
// the whole document: a half-read configuration is worse than none.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/platform/Plist.h"

namespace tin {

namespace {

// Deeper nesting than any real property list; bounds the recursion on hostile input.
constexpr int kMaxDepth = 256;

// The four characters XML counts as white space, tested directly so that the result does not
// depend on the C locale as std::isspace does.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A string of nothing but white space gives an empty one, which the number readers then refuse by
// name instead of passing it to strtoll or strtod.
std::string trimmed(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && isSpace(s[begin])) ++begin;
    while (end > begin && isSpace(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

// Recursive descent over the parsed tree. The method that finds a fault sets error through fail,
// and every caller passes the false straight up, so the message names the element where reading
// stopped.
class Reader {
public:
    std::string error;

    // Containers and booleans are picked out before textOf runs, since textOf refuses child
    // elements. Names are compared exactly, so "Dict" is an unknown element.
    bool read(const pugi::xml_node& node, Value* out, int depth) {
        // The top value has depth 0 and each container adds one, so a value inside 256 containers
        // is still read and one inside 257 fails.
        if (depth > kMaxDepth) return fail(node, "nested too deeply");
        const char* name = node.name();
        if (!std::strcmp(name, "dict")) return readDict(node, out, depth);
        if (!std::strcmp(name, "array")) return readArray(node, out, depth);
        if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) return readBool(node, out);
        std::string text;
        if (!textOf(node, &text)) return false;
        if (!std::strcmp(name, "string") || !std::strcmp(name, "date")) {
            *out = Value(std::strcmp(name, "date") ? text : trimmed(text));
            return true;
        }
        if (!std::strcmp(name, "data")) return readData(text, out);
        if (!std::strcmp(name, "integer")) return readInteger(node, trimmed(text), out);
        if (!std::strcmp(name, "real")) return readReal(node, trimmed(text), out);
        return fail(node, "unknown element");
    }

private:
    // Returns false so that callers can return its result directly. The reason is copied into
    // error, so a c_str() of a temporary string may be passed.
    bool fail(const pugi::xml_node& node, const char* reason) {
        error = std::string("<") + node.name() + ">: " + reason;
        return false;
    }

    // The character data of a leaf element; a child element is an error.
    bool textOf(const pugi::xml_node& node, std::string* text) {
        // Text can arrive in several nodes: "a<![CDATA[b]]>c" is three, joined here to "abc".
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                *text += child.value();
            } else if (child.type() == pugi::node_element) {
                return fail(node, "element inside a value");
            }
        }
        return true;
    }

    // Each turn of the loop takes two elements, a key and its value. Running out of elements is
    // fine before a key, so an empty dict gives an empty map, but not after one.
    bool readDict(const pugi::xml_node& node, Value* out, int depth) {
        ValueMap map;
        pugi::xml_node child = node.first_child();
        while (true) {
            while (child && child.type() != pugi::node_element) child = child.next_sibling();
            if (!child) break;
            if (std::strcmp(child.name(), "key")) return fail(child, "value without a key in <dict>");
            std::string key;
            if (!textOf(child, &key)) return false;
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            if (!value) return fail(child, ("key \"" + key + "\" has no value").c_str());
            Value item;
            if (!read(value, &item, depth + 1)) return false;
            // A key that occurs twice keeps its last value.
            map[key] = std::move(item);
            // Goes on after the value, not after the key, or the value would be taken for the next
            // key.
            child = value.next_sibling();
        }
        *out = Value(std::move(map));
        return true;
    }

    bool readArray(const pugi::xml_node& node, Value* out, int depth) {
        ValueVector items;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            Value item;
            if (!read(child, &item, depth + 1)) return false;
            items.push_back(std::move(item));
        }
        *out = Value(std::move(items));
        return true;
    }

    // Called only for "true" and "false", so the first letter of the name decides. White space
    // inside the element is allowed.
    bool readBool(const pugi::xml_node& node, Value* out) {
        std::string text;
        if (!textOf(node, &text)) return false;
        if (!trimmed(text).empty()) return fail(node, "text inside a boolean");
        *out = Value(node.name()[0] == 't');
        return true;
    }

    // Drops the line breaks and indentation inside the base64 text too, not just at its ends; the
    // text is neither decoded nor checked.
    bool readData(const std::string& text, Value* out) {
        std::string compact;
        for (char c : text) {
            if (!isSpace(c)) compact += c;
        }
        *out = Value(compact);
        return true;
    }

    bool readInteger(const pugi::xml_node& node, const std::string& text, Value* out) {
        if (text.empty()) return fail(node, "empty integer");
        // The base is chosen here because base 0 would read a leading zero as octal: "010" is 10,
        // not 8. "0x1F" is 31, while a bare "0x" is read as decimal, stops at the x and fails.
        bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
        char* end = nullptr;
        // strtoll sets errno on overflow but never clears it, so an old ERANGE would fail a good
        // number.
        errno = 0;
        long long v = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
        // Catches both trailing characters ("12a") and text without digits, where end stays at the
        // start of the text, known not to be empty.
        if (*end != '\0') return fail(node, ("\"" + text + "\" is not an integer").c_str());
        if (errno == ERANGE) return fail(node, ("\"" + text + "\" is out of range").c_str());
        *out = Value(v);
        return true;
    }

    // strtod also takes "nan", "inf" and "-inf", the forms formatReal writes, so those values
    // survive a round trip.
    bool readReal(const pugi::xml_node& node, const std::string& text, Value* out) {
        if (text.empty()) return fail(node, "empty real");
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        if (*end != '\0') return fail(node, ("\"" + text + "\" is not a number").c_str());
        *out = Value(v);
        return true;
    }
};

// Gives a null node, which tests as false, when there is no element.
pugi::xml_node firstElement(const pugi::xml_node& parent) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element) return child;
    }
    return pugi::xml_node();
}

}  // namespace

bool parsePlist(const char* data, size_t size, Value* root, std::string* error) {
    *root = Value();
    std::string reason;
    pugi::xml_document doc;
    // White space alone inside an element is kept: "<string> </string>" is one space.
    pugi::xml_parse_result parsed =
        doc.load_buffer(data, size, pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    if (!parsed) {
        reason = std::string("not XML (") + parsed.description() + " at byte " +
                 std::to_string(parsed.offset) + ")";
    } else {
        pugi::xml_node top = doc.document_element();
        // The plist wrapper is optional: a document whose top element is already a dict, say, is
        // read as it stands.
        if (!std::strcmp(top.name(), "plist")) top = firstElement(top);
        Reader reader;
        // Read into a local first, so that *root stays null if reading fails partway.
        Value value;
        if (!top) {
            reason = "the property list holds no value";
        } else if (!reader.read(top, &value, 0)) {
            reason = reader.error;
        } else {
            *root = std::move(value);
            return true;
        }
    }
    if (error) *error = reason;
    return false;
}

}  // namespace tin
