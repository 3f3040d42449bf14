// FileUtils' property-list files: the documents come from Plist.h, the
// writes go through the atomic writer.
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

namespace tin {

namespace {

const char* const kTag = "plist";

// The root of the file, or a null value with a logged reason.
Value readRoot(const FileUtils& files, const std::string& filename) {
    std::string bytes;
    // readFile has already logged why it failed, so null goes back without a second message. Both
    // callers take a null root to mean "already reported".
    if (!files.readFile(filename, &bytes)) return Value();
    Value root;
    std::string error;
    // Parsing starts only once the whole file is in memory; the parser's own text ends up in the
    // log line beside the file name.
    if (!parsePlist(bytes.data(), bytes.size(), &root, &error)) {
        TIN_LOGW(kTag, "ignoring malformed property list \"%s\": %s", filename.c_str(), error.c_str());
        return Value();
    }
    return root;
}

}  // namespace

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    Value root = readRoot(*this, filename);
    if (root.getType() == Value::Type::Map) return std::move(root.asValueMap());
    // Reached by a well-formed document whose root is something else, such as an array; a null
    // root was reported by readRoot and stays silent here.
    if (!root.isNull()) TIN_LOGW(kTag, "property list \"%s\" has no dict at its root", filename.c_str());
    return ValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    Value root = readRoot(*this, filename);
    if (root.getType() == Value::Type::Vector) return std::move(root.asValueVector());
    if (!root.isNull()) TIN_LOGW(kTag, "property list \"%s\" has no array at its root", filename.c_str());
    return ValueVector();
}

bool FileUtils::writeToFile(const ValueMap& dict, const std::string& path) const {
    // The document is serialised in full before the writer is called, and the writer's result is
    // passed on as it is.
    return writeFileAtomically(path, serializePlist(Value(dict)));
}

bool FileUtils::writeValueVectorToFile(const ValueVector& array, const std::string& path) const {
    return writeFileAtomically(path, serializePlist(Value(array)));
}

}  // namespace tin
