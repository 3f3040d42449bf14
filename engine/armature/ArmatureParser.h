#pragma once
// Reads skeletal-animation data (docs/formats.md) from JSON text. Pure and
// thread-safe: the data manager runs it on its loader thread. A document
// that breaks any rule gives nothing and the reason in *error.
#include <string>

#include "engine/armature/ArmatureData.h"

namespace tin {

// `file` names the source in the result and in errors; its folder becomes
// every armature's directory.
bool parseArmatureJson(const std::string& json, const std::string& file, ArmatureFileData* out,
                       std::string* error);

}  // namespace tin
