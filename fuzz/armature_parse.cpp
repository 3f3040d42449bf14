// Any bytes as skeletal-animation data: nothing may crash; a document is
// either rejected with a reason and no data, or accepted with data that
// keeps the rules the player relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/armature/ArmatureParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    tin::ArmatureFileData data;
    std::string error;
    if (!tin::parseArmatureJson(text, "fuzz.ExportJson", &data, &error)) {
        if (error.empty() || !data.armatures.empty()) std::abort();
        return 0;
    }
    if (data.armatures.empty()) std::abort();
    for (const auto& armature : data.armatures) {
        for (size_t i = 0; i < armature->bones.size(); ++i)
            if (armature->bones[i].parent >= static_cast<int>(i)) std::abort();  // parents come first
        for (const auto& movement : armature->movements) {
            if (movement.duration < 1 || !(movement.frameRate >= 1)) std::abort();
            for (const auto& track : movement.tracks) {
                if (track.bone < 0 || track.bone >= static_cast<int>(armature->bones.size())) std::abort();
                for (size_t k = 0; k < track.keys.size(); ++k) {
                    if (track.keys[k].frame < 0 || track.keys[k].frame > movement.duration) std::abort();
                    if (k && track.keys[k].frame < track.keys[k - 1].frame) std::abort();
                }
                tin::evaluateTrack(track, armature->bones[track.bone].setup, movement.duration / 2.0f);
            }
        }
    }
    return 0;
}
