/*
 * Reads typed values out of one JSON object and reports malformed ones with their path. The typed
 * readers look keys up through find(), which also records them; a missing key counts as success
 * and leaves the caller's default, except that picture() and color() reset an output first.
 * warnUnknown() compares the members with the recorded keys, so it belongs after all reading.
 */
#include "engine/ui/LayoutOptions.h"

#include "engine/base/Log.h"

namespace tin::ui {

// Null options act as an empty object. The JSON value and the error object are kept by pointer and
// must outlive the reader.
LayoutOptions::LayoutOptions(const rapidjson::Value* options, std::string path, ReadError* error)
    : m_options(options), m_path(std::move(path)), m_error(error) {}

const rapidjson::Value* LayoutOptions::find(const char* key) {
    // Recorded before the lookup, so even a key that is absent counts as known.
    m_asked.insert(key);
    if (!m_options) return nullptr;
    auto it = m_options->FindMember(key);
    return it == m_options->MemberEnd() ? nullptr : &it->value;
}

// Does not record the key, so has() alone will not keep warnUnknown() from reporting it.
bool LayoutOptions::has(const char* key) const {
    return m_options && m_options->HasMember(key);
}

const rapidjson::Value* LayoutOptions::member(const char* key) {
    return find(key);
}

bool LayoutOptions::number(const char* key, float* out, float min, float max) {
    const rapidjson::Value* v = find(key);
    if (!v) return true;
    if (!v->IsNumber()) return fail(key, "must be a number");
    double d = v->GetDouble();
    // Compared as double, before narrowing to float; both bounds are allowed values.
    if (d < min || d > max) return fail(key, "out of range");
    *out = static_cast<float>(d);
    return true;
}

bool LayoutOptions::integer(const char* key, int* out, int min, int max) {
    const rapidjson::Value* v = find(key);
    if (!v) return true;
    // Refuses 1.0 as well as whole numbers beyond the int range.
    if (!v->IsInt()) return fail(key, "must be an integer");
    int i = v->GetInt();
    if (i < min || i > max) return fail(key, "out of range");
    *out = i;
    return true;
}

bool LayoutOptions::boolean(const char* key, bool* out) {
    const rapidjson::Value* v = find(key);
    if (!v) return true;
    if (!v->IsBool()) return fail(key, "must be true or false");
    *out = v->GetBool();
    return true;
}

bool LayoutOptions::string(const char* key, std::string* out) {
    const rapidjson::Value* v = find(key);
    if (!v) return true;
    if (!v->IsString()) return fail(key, "must be a string");
    // Passing the length keeps text after an embedded null character.
    out->assign(v->GetString(), v->GetStringLength());
    return true;
}

bool LayoutOptions::color(const char* key, Color3B* out, bool* present) {
    *present = false;
    const rapidjson::Value* v = find(key);
    if (!v) return true;
    if (!v->IsArray() || v->Size() != 3) return fail(key, "must be an array of 3 integers");
    // Gathered aside, so a bad third channel leaves `out` untouched and `present` false.
    unsigned char c[3];
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        const rapidjson::Value& e = (*v)[i];
        if (!e.IsInt() || e.GetInt() < 0 || e.GetInt() > 255)
            return fail(key, "channels must be integers 0..255");
        c[i] = static_cast<unsigned char>(e.GetInt());
    }
    *out = Color3B(c[0], c[1], c[2]);
    *present = true;
    return true;
}

bool LayoutOptions::picture(const char* key, std::string* file) {
    // Cleared first, so an absent option means no picture whatever the caller's string held.
    file->clear();
    const rapidjson::Value* v = find(key);
    if (!v) return true;
    if (!v->IsObject()) return fail(key, "must be an object with \"path\"");
    auto it = v->FindMember("path");
    // A missing or null "path" also means no picture and is not an error.
    if (it == v->MemberEnd() || it->value.IsNull()) return true;
    // Reports directly to m_error because the fault lies one level below the key.
    if (!it->value.IsString()) return m_error->fail(pathOf(key) + "/path", "must be a string or null");
    file->assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// Gives the position of the matching name: "right" in left, center, right yields 2. A value that
// is not a string matches none and fails with the full list, which is built up along the way.
bool LayoutOptions::choice(const char* key, std::initializer_list<const char*> names, int* index) {
    const rapidjson::Value* v = find(key);
    if (!v) return true;
    std::string allowed;
    int i = 0;
    for (const char* name : names) {
        if (v->IsString() && name == std::string(v->GetString(), v->GetStringLength())) {
            *index = i;
            return true;
        }
        allowed += (allowed.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        ++i;
    }
    return fail(key, "must be one of " + allowed);
}

// Catches misspelt keys without failing the layout. Members of nested objects are not looked at,
// just those of this one.
void LayoutOptions::warnUnknown(const std::string& source) const {
    if (!m_options) return;
    for (auto it = m_options->MemberBegin(); it != m_options->MemberEnd(); ++it) {
        std::string key(it->name.GetString(), it->name.GetStringLength());
        if (!m_asked.count(key)) {
            TIN_LOGW("ui", "layout %s: unknown option %s ignored", source.c_str(),
                     pathOf(key.c_str()).c_str());
        }
    }
}

}  // namespace tin::ui
