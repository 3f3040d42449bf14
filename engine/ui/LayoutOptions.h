#pragma once
// Typed access to a widget's "options" object of a layout file, with the
// format's checks: every accessor returns false (and records where and why)
// when the key is present with a wrong type or out of range, and leaves its
// output alone when the key is absent. Keys no accessor asked for are
// reported as unknown.
#include <rapidjson/document.h>

#include <initializer_list>
#include <set>
#include <string>

#include "engine/base/Math.h"

namespace tin::ui {

struct ReadError {
    std::string message;
    bool fail(const std::string& path, const std::string& why) {
        if (message.empty()) message = path + ": " + why;
        return false;
    }
};

class LayoutOptions {
public:
    // `options` may be null (no "options" member: every key absent).
    LayoutOptions(const rapidjson::Value* options, std::string path, ReadError* error);

    bool has(const char* key) const;
    bool number(const char* key, float* out, float min = -1e9f, float max = 1e9f);
    bool integer(const char* key, int* out, int min, int max);
    bool boolean(const char* key, bool* out);
    bool string(const char* key, std::string* out);
    // [r, g, b], each an integer 0..255; `*present` tells whether it was given.
    bool color(const char* key, Color3B* out, bool* present);
    // {"path": "file" | null}; "" when there is no picture.
    bool picture(const char* key, std::string* file);
    // One of `names`; `*index` is its place in the list.
    bool choice(const char* key, std::initializer_list<const char*> names, int* index);
    // The member (for nested objects such as "layoutParameter"), or null.
    const rapidjson::Value* member(const char* key);

    const std::string& path() const { return m_path; }
    std::string pathOf(const char* key) const { return m_path + "/" + key; }
    bool fail(const char* key, const std::string& why) { return m_error->fail(pathOf(key), why); }
    // Logs the keys present that no accessor asked for.
    void warnUnknown(const std::string& source) const;

private:
    const rapidjson::Value* find(const char* key);

    const rapidjson::Value* m_options;
    std::string m_path;
    ReadError* m_error;
    std::set<std::string> m_asked;
};

}  // namespace tin::ui
