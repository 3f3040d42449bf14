// Any bytes as a property list: nothing may crash, and whatever parses must
// come back the same after being written and read again.
// Run: build-fuzz/fuzz/fuzz_plist_parse -dict=fuzz/plist_parse.dict fuzz/corpus/plist_parse
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/Plist.h"

namespace {

// Structural equality with the types; NaN equals NaN (it is written "nan").
bool same(const tin::Value& a, const tin::Value& b) {
    using Type = tin::Value::Type;
    if (a.getType() != b.getType()) return false;
    switch (a.getType()) {
        case Type::Map: {
            const tin::ValueMap& x = a.asValueMap();
            const tin::ValueMap& y = b.asValueMap();
            if (x.size() != y.size()) return false;
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
                if (i->first != j->first || !same(i->second, j->second)) return false;
            }
            return true;
        }
        case Type::Vector: {
            const tin::ValueVector& x = a.asValueVector();
            const tin::ValueVector& y = b.asValueVector();
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i) {
                if (!same(x[i], y[i])) return false;
            }
            return true;
        }
        case Type::Float:
        case Type::Double:
            return (std::isnan(a.asDouble()) && std::isnan(b.asDouble())) || a.asDouble() == b.asDouble();
        default:
            return a.asString() == b.asString();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tin::Value root;
    std::string error;
    if (!tin::parsePlist(reinterpret_cast<const char*>(data), size, &root, &error)) {
        if (error.empty() || !root.isNull()) std::abort();
        return 0;
    }
    std::string written = tin::serializePlist(root);
    tin::Value again;
    if (!tin::parsePlist(written.data(), written.size(), &again, &error)) std::abort();
    if (!same(root, again)) std::abort();
    return 0;
}
