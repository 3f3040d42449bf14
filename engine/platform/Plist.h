#pragma once
// XML property lists (the Apple "PropertyList-1.0" format) to and from Value.
// FileUtils reads and writes files with these; they are separate so that
// bodies that never were files (a download, a fuzz input) can be parsed too.
#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace tin {

// Parses a whole document. On failure returns false, leaves *root null and
// puts the reason in *error (when given). date and data elements read as
// strings (data as its base64 text without white space).
bool parsePlist(const char* data, size_t size, Value* root, std::string* error = nullptr);

// The document for a value (normally a map or a vector). Maps are written
// with their keys sorted; reals are written with the fewest digits that
// read back to the same number; a null value is written as an empty string.
std::string serializePlist(const Value& root);

}  // namespace tin
