/*
 * Turns catalog bytes into PackInfo records. parsePackCatalog hands the bytes to the plist parser
 * and the resulting tree to packCatalogFromValue, which checks the shape and builds one record per
 * entry with packInfoFrom and its small readers. The caller's vector is emptied at the start and
 * filled only after the last entry has passed, so a false return leaves it empty. A wrong shape
 * fails the whole catalog, while an unusable value inside an entry falls back to 0 or an empty
 * string.
 */
#include "Model/TNPackCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/platform/Plist.h"

namespace {

void setReason(std::string* reason, const std::string& text) {
    if (reason) *reason = text;
}

int clampToInt(long long whole) {
    if (whole < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (whole > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

// The reader's lenient integer conversion ("12" reads as 12, 3.7 as 3), kept
// within 32 bits: a number from outside too large for an int saturates
// instead of overflowing the conversion.
int readInt(const tin::Value& value) {
    switch (value.getType()) {
        case tin::Value::Type::Bool:
        case tin::Value::Type::Integer:
            return clampToInt(value.asInt64());
        case tin::Value::Type::Float:
        case tin::Value::Type::Double: {
            const double number = value.asDouble();
            // NaN compares false with both limits below and would reach the cast, which is
            // undefined for it.
            if (std::isnan(number)) return 0;
            // Compared as doubles before the cast, since converting an out-of-range double to int
            // is undefined; 3e9 gives 2147483647, and infinities end at a limit too.
            if (number <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
            if (number >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
            return static_cast<int>(number);
        }
        case tin::Value::Type::String:  // strtoll saturates where atoll may not
            return clampToInt(std::strtoll(value.asString().c_str(), nullptr, 10));
        default:
            return 0;
    }
}

std::string readString(const tin::ValueMap& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return std::string();
    const tin::Value::Type type = it->second.getType();
    if (type == tin::Value::Type::Map || type == tin::Value::Type::Vector) return std::string();
    return it->second.asString();
}

int readInt(const tin::ValueMap& entry, const char* key) {
    auto it = entry.find(key);
    return it == entry.end() ? 0 : readInt(it->second);
}

// A version goes into a URL and a file name: anything but a short plain
// token reads as no version.
std::string readVersion(const tin::Value& value) {
    const tin::Value::Type type = value.getType();
    if (type == tin::Value::Type::Map || type == tin::Value::Type::Vector) return std::string();
    const std::string text = value.asString();
    return isPlainVersion(text) ? text : std::string();
}

// The position in the list is the picture's number less one, so a version that readVersion turns
// down is kept as an empty string instead of being dropped: "a", "b.c", "d" is stored as "a", "",
// "d", and picture 3 still finds "d".
std::vector<std::string> readVersions(const tin::ValueMap& entry, int count) {
    std::vector<std::string> versions;
    auto it = entry.find("PictureVersions");
    if (it == entry.end() || it->second.getType() != tin::Value::Type::Vector) return versions;
    for (const tin::Value& value : it->second.asValueVector()) {
        if (static_cast<int>(versions.size()) >= count) break;
        versions.push_back(readVersion(value));
    }
    return versions;
}

PackInfo packInfoFrom(const tin::ValueMap& entry) {
    PackInfo info;
    info.packId = readInt(entry, "PackId");
    info.packName = readString(entry, "PackName");
    info.logoFile = readString(entry, "Logo");
    info.itemsCount = readInt(entry, "ItemsCount");
    // Bounds the list a document can make us store: an ItemsCount of -5 allows 0 versions and 5000
    // allows 1000. itemsCount itself keeps the value read.
    info.pictureVersions = readVersions(entry, std::max(0, std::min(info.itemsCount, 1000)));
    auto logo = entry.find("LogoVersion");
    if (logo != entry.end()) info.logoVersion = readVersion(logo->second);
    return info;
}

// Explicit ASCII ranges keep the answer independent of the locale and refuse '/', '%' and the
// bytes of accented UTF-8 letters.
bool isPlainLogoChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

}  // namespace

bool packCatalogFromValue(const tin::Value& root, std::vector<PackInfo>& out, std::string* reason) {
    out.clear();
    if (root.getType() != tin::Value::Type::Map) {
        setReason(reason, "the root is not a dictionary");
        return false;
    }
    const tin::ValueMap& dict = root.asValueMap();
    auto packs = dict.find("PacksInfo");
    if (packs == dict.end()) {
        setReason(reason, "no \"PacksInfo\" entry");
        return false;
    }
    if (packs->second.getType() != tin::Value::Type::Vector) {
        setReason(reason, "\"PacksInfo\" is not an array");
        return false;
    }
    const tin::ValueVector& entries = packs->second.asValueVector();
    if (entries.empty()) {
        setReason(reason, "\"PacksInfo\" lists no packs");
        return false;
    }
    std::vector<PackInfo> read;
    read.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].getType() != tin::Value::Type::Map) {
            setReason(reason, "\"PacksInfo\" entry " + std::to_string(i) + " is not a dictionary");
            return false;
        }
        read.push_back(packInfoFrom(entries[i].asValueMap()));
    }
    out.swap(read);
    return true;
}

bool parsePackCatalog(const char* data, size_t size, std::vector<PackInfo>& out, std::string* reason) {
    out.clear();
    if (size == 0) {
        setReason(reason, "the document is empty");
        return false;
    }
    tin::Value root;
    std::string error;
    if (!tin::parsePlist(data, size, &root, &error)) {
        setReason(reason, "not a property list (" + error + ")");
        return false;
    }
    return packCatalogFromValue(root, out, reason);
}

bool isPlainVersion(const std::string& version) {
    if (version.empty() || version.size() > 64) return false;
    for (char c : version) {
        // The logo character set less the dot, so "1_2" passes and "1.2" does not.
        if (!isPlainLogoChar(c) || c == '.') return false;
    }
    return true;
}

bool isPlainLogoName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    // The loop below accepts single dots, so a pair needs its own test: "a.b.png" passes,
    // "a..b.png" does not.
    if (name.find("..") != std::string::npos) return false;
    for (char c : name) {
        if (!isPlainLogoChar(c)) return false;
    }
    return true;
}
