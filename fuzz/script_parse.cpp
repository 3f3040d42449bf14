// Any bytes as a headless touch script: nothing may crash; a script is
// either rejected with a "FILE:LINE: reason" message, or read into commands
// whose values the player can carry out (fingers in range, times not
// negative, shot names that are plain file names).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../app/Script.h"

namespace {

bool plainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(text, "fuzz.txt", &commands, &error)) {
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    for (const ScriptCommand& c : commands) {
        if (c.line < 1) std::abort();
        for (float a : c.args) {
            if (!std::isfinite(a)) std::abort();
        }
        using Kind = ScriptCommand::Kind;
        if ((c.kind == Kind::Press || c.kind == Kind::Move || c.kind == Kind::Release) &&
            (c.finger < 0 || c.finger > 1000))
            std::abort();
        if (c.kind == Kind::Wait && c.args[0] < 0) std::abort();
        if (c.kind == Kind::Shot && !plainName(c.name)) std::abort();
    }
    return 0;
}
