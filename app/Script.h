#pragma once
// The touch script of a headless session (the format is in
// docs/scripting.md): one command per line, '#' starts a comment,
// coordinates in design units with the origin at the bottom left.
#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Press,
        Move,
        Release,
        Drag,
        Pinch,
        PinchSplit,
        Resize,
        Back,
        Shot,
        Finish,
        Background,
        Foreground,
        Drop
    };
    Kind kind = Kind::Wait;
    int line = 0;    // 1-based line in the file
    int finger = 0;  // press / move / release
    float args[5] = {0, 0, 0, 0, 0};
    std::string name;  // shot; drop: the file, as written in the script
};

// Parses the whole script; false with "FILE:LINE: reason" in *error at the
// first bad line (nothing is played then).
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>* out,
                 std::string* error);
