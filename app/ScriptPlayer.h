#pragma once
// Plays a parsed touch script against the Director: input commands happen
// between two frames, `wait`, `tap`, `drag` and `pinch` run frames, `shot`
// runs one frame and writes it.
#include <string>
#include <vector>

#include "Script.h"
#include "engine/base/TouchInput.h"

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Fingers (design units) and the back key; by default straight into the
    // Director, a host with a platform layer of its own sends them through it.
    virtual void touchesBegan(const std::vector<tin::TouchPoint>& points);
    virtual void touchesMoved(const std::vector<tin::TouchPoint>& points);
    virtual void touchesEnded(const std::vector<tin::TouchPoint>& points);
    virtual void backKey();
    // Runs one fixed-length frame.
    virtual void stepFrame() = 0;
    // Runs the frame a shot then reads (a host may leave the others undrawn).
    virtual void stepSeenFrame() { stepFrame(); }
    // Writes the last drawn frame as NAME.png; false with a reason.
    virtual bool writeShot(const std::string& name, std::string* error) = 0;
    // Returns when every frame so far is drawn (a driver may draw later
    // than it is asked to), and logs so.
    virtual void finishDrawing();
    // The window becomes that many pixels; false with a reason when the
    // host's screen cannot change size.
    virtual bool resizeWindow(int width, int height, std::string* error);
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

class ScriptPlayer {
public:
    ScriptPlayer(ScriptHost* host, float frameTime, std::string fileName);
    // False with "FILE:LINE: reason" at the first command that cannot be
    // carried out (a finger pressed twice, a shot that cannot be written).
    bool play(const std::vector<ScriptCommand>& commands, std::string* error);

private:
    bool run(const ScriptCommand& cmd, std::string* reason);
    void frames(float seconds);
    bool press(int finger, float x, float y, std::string* reason);
    bool move(int finger, float x, float y, std::string* reason);
    bool release(int finger, float x, float y, std::string* reason);
    void drag(const ScriptCommand& cmd);
    // Each step moves both fingers: in one event, or (split) one event per finger.
    void pinch(const ScriptCommand& cmd, bool split);
    // `path` as it stands when absolute, else below the script's folder.
    std::string scriptRelative(const std::string& path) const;

    ScriptHost* m_host;
    float m_frameTime;
    std::string m_fileName;
};
