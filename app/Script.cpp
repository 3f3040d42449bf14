/*
 * Parses a touch script line by line into a list of commands. Each line loses its comment and is
 * split into words; the first word is looked up in a table that says which arguments belong to it,
 * and the rest are checked and stored in the command. Everything that can be judged from the text
 * alone is refused here with its line number. What depends on the running game, such as whether a
 * finger is down, is left to the player.
 */
#include "Script.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

using Kind = ScriptCommand::Kind;

// `numbers` minus the finger id must not exceed the five slots of ScriptCommand::args.
struct Syntax {
    Kind kind;
    const char* usage;  // argument names, for messages
    int numbers;        // how many numeric arguments (a finger id counts)
    bool fingerFirst;
    bool named;  // one name argument instead of numbers
};

// A new command needs a row here, and a case in ScriptPlayer::run to have an effect.
const std::map<std::string, Syntax>& syntaxTable() {
    static const std::map<std::string, Syntax> table = {
        {"wait", {Kind::Wait, "SECONDS", 1, false, false}},
        {"tap", {Kind::Tap, "X Y", 2, false, false}},
        {"press", {Kind::Press, "ID X Y", 3, true, false}},
        {"move", {Kind::Move, "ID X Y", 3, true, false}},
        {"release", {Kind::Release, "ID X Y", 3, true, false}},
        {"drag", {Kind::Drag, "X1 Y1 X2 Y2 SECONDS", 5, false, false}},
        {"pinch", {Kind::Pinch, "CX CY FROM_DIST TO_DIST SECONDS", 5, false, false}},
        {"pinch-split", {Kind::PinchSplit, "CX CY FROM_DIST TO_DIST SECONDS", 5, false, false}},
        {"resize", {Kind::Resize, "WIDTH HEIGHT", 2, false, false}},
        {"back", {Kind::Back, "", 0, false, false}},
        {"shot", {Kind::Shot, "NAME", 0, false, true}},
        {"finish", {Kind::Finish, "", 0, false, false}},
        {"background", {Kind::Background, "", 0, false, false}},
        {"foreground", {Kind::Foreground, "", 0, false, false}},
        {"drop", {Kind::Drop, "FILE", 0, false, true}},
    };
    return table;
}

// The whole token must be a number. strtof also reads "inf" and "nan", and turns an overflow into
// infinity; isfinite refuses all of these, so later range checks can rely on ordinary comparisons.
bool parseNumber(const std::string& token, float* out) {
    char* end = nullptr;
    float v = std::strtof(token.c_str(), &end);
    if (end == token.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Shot names become file names in the output folder: no separators, no
// hidden files, nothing a shell would trip over.
bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::vector<std::string> tokens(const std::string& line) {
    // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts even inside a
    // word: "shot a#b" becomes "shot a".
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

// Empty when the arguments fit, else the reason.
std::string fill(const Syntax& syntax, const std::vector<std::string>& words, ScriptCommand* cmd) {
    // words[0] is the command itself, so `words` must not be empty or the subtraction below would
    // wrap around.
    size_t expected = syntax.named ? 1 : syntax.numbers;
    if (words.size() - 1 != expected)
        return "'" + words[0] + "' takes " + (expected ? std::string(syntax.usage) : "no arguments");
    // A dropped file is a path, so it skips the plain-name test. It still has to be one word: a
    // path with a space counts as two arguments.
    if (syntax.named && cmd->kind == Kind::Drop) {
        cmd->name = words[1];
        return "";
    }
    if (syntax.named) {
        if (!isPlainName(words[1]))
            return "shot name '" + words[1] + "' must be a plain file name (letters, digits, - _ .)";
        cmd->name = words[1];
        return "";
    }
    for (int i = 0; i < syntax.numbers; ++i) {
        float v;
        if (!parseNumber(words[i + 1], &v)) return "'" + words[i + 1] + "' is not a number";
        // With a finger first, the id goes to `finger` and the coordinates move down one slot:
        // "press 1 200 300" gives finger 1, args[0] = 200 and args[1] = 300.
        if (syntax.fingerFirst && i == 0) {
            if (v < 0 || v > 1000 || v != std::floor(v))
                return "finger id '" + words[1] + "' must be 0..1000";
            cmd->finger = static_cast<int>(v);
        } else {
            cmd->args[syntax.fingerFirst ? i - 1 : i] = v;
        }
    }
    const bool pinch = cmd->kind == Kind::Pinch || cmd->kind == Kind::PinchSplit;
    bool timed = cmd->kind == Kind::Wait || cmd->kind == Kind::Drag || pinch;
    // Drag and both pinches keep their duration in the fifth slot. For the other commands the
    // value read here is ignored, as `timed` is false.
    float seconds = cmd->kind == Kind::Wait ? cmd->args[0] : cmd->args[4];
    if (timed && (seconds < 0 || seconds > 3600)) return "duration must be 0..3600 seconds";
    if (pinch && (cmd->args[2] <= 0 || cmd->args[3] <= 0)) return "pinch distances must be positive";
    // The player casts these to int, so a fraction is refused here instead of being dropped there.
    if (cmd->kind == Kind::Resize) {
        for (int i = 0; i < 2; ++i)
            if (cmd->args[i] < 1 || cmd->args[i] > 8192 || cmd->args[i] != std::floor(cmd->args[i]))
                return "window sizes must be whole pixels, 1..8192";
    }
    return "";
}

}  // namespace

// Commands are appended to *out as they are read, and it is not cleared first. On failure it holds
// the commands before the bad line, so the caller must look at the result.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>* out,
                 std::string* error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that messages match the line
        // numbers in the file.
        ++number;
        std::vector<std::string> words = tokens(line);
        if (words.empty()) continue;
        auto where = [&] { return fileName + ":" + std::to_string(number) + ": "; };
        auto it = syntaxTable().find(words[0]);
        if (it == syntaxTable().end()) {
            *error = where() + "unknown command '" + words[0] + "'";
            return false;
        }
        ScriptCommand cmd;
        cmd.kind = it->second.kind;
        cmd.line = number;
        std::string reason = fill(it->second, words, &cmd);
        if (!reason.empty()) {
            *error = where() + reason;
            return false;
        }
        out->push_back(cmd);
    }
    return true;
}
