/*
 * Plays script commands one after the other, turning them into touches, key presses and frames of
 * the host. The player keeps no list of fingers: it asks the Director's TouchInput which are down,
 * while the touches themselves go out through the host. A host that overrides the touch methods
 * must therefore still get the fingers to that TouchInput, or a move after a press is refused.
 * Time passes only when a command steps a frame, so a press and the commands after it reach the
 * same frame until something steps.
 */
#include "ScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "Scene/PageImport.h"
#include "engine/app/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/TouchInput.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Renderer.h"

using tin::Director;
using tin::TouchInput;
using tin::Vec2;

namespace {
TouchInput* input() {
    return Director::getInstance()->getTouchInput();
}
}  // namespace

void ScriptHost::touchesBegan(const std::vector<tin::TouchPoint>& points) {
    input()->touchesBegan(points);
}

void ScriptHost::touchesMoved(const std::vector<tin::TouchPoint>& points) {
    input()->touchesMoved(points);
}

void ScriptHost::touchesEnded(const std::vector<tin::TouchPoint>& points) {
    input()->touchesEnded(points);
}

// Sends both halves of the key stroke, down and then up, with no frame between them.
void ScriptHost::backKey() {
    tin::EventKeyboard down(tin::KeyCode::Back, true);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&down);
    tin::EventKeyboard up(tin::KeyCode::Back, false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&up);
}

// The default for a host with a fixed screen: a `resize` then stops the script with this reason.
bool ScriptHost::resizeWindow(int width, int height, std::string* error) {
    *error = "this host cannot resize its window to " + std::to_string(width) + "x" + std::to_string(height);
    return false;
}

// Reading a pixel of the screen back waits for every draw queued before it.
void ScriptHost::finishDrawing() {
    // The screen is made the target first, so that the pixel read below comes from it.
    tin::Renderer::getInstance()->bindScreen();
    tin::GLStateCache::getInstance()->applyTarget();
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    TIN_LOGI("script", "finished drawing");
}

ScriptPlayer::ScriptPlayer(ScriptHost* host, float frameTime, std::string fileName)
    : m_host(host), m_frameTime(frameTime), m_fileName(std::move(fileName)) {}

// Stops at the first command that fails. A game that ends by itself is no failure: the remaining
// commands are skipped and the result is true. This is looked at before each command, so one that
// is under way is not cut short here.
bool ScriptPlayer::play(const std::vector<ScriptCommand>& commands, std::string* error) {
    for (const ScriptCommand& cmd : commands) {
        if (Director::getInstance()->hasEnded()) {
            TIN_LOGI("script", "%s:%d: the game ended; the rest of the script is skipped", m_fileName.c_str(),
                     cmd.line);
            return true;
        }
        std::string reason;
        if (!run(cmd, &reason)) {
            *error = m_fileName + ":" + std::to_string(cmd.line) + ": " + reason;
            return false;
        }
    }
    return true;
}

bool ScriptPlayer::run(const ScriptCommand& cmd, std::string* reason) {
    const float* a = cmd.args;
    switch (cmd.kind) {
        case ScriptCommand::Kind::Wait:
            frames(a[0]);
            return true;
        case ScriptCommand::Kind::Tap:
            // The finger stays down for one whole frame, and a second frame runs after it is
            // lifted. The result of the release is not looked at, so a tap still succeeds if the
            // finger was already let go during that frame.
            if (!press(0, a[0], a[1], reason)) return false;
            m_host->stepFrame();
            release(0, a[0], a[1], reason);
            m_host->stepFrame();
            return true;
        case ScriptCommand::Kind::Press:
            return press(cmd.finger, a[0], a[1], reason);
        case ScriptCommand::Kind::Move:
            return move(cmd.finger, a[0], a[1], reason);
        case ScriptCommand::Kind::Release:
            return release(cmd.finger, a[0], a[1], reason);
        case ScriptCommand::Kind::Drag:
            // drag() sends finger 0 without going through press(), so the check has to be made
            // here. A pinch needs none, as it picks free ids.
            if (input()->isDown(0)) {
                *reason = "drag uses finger 0, which is still down";
                return false;
            }
            drag(cmd);
            return true;
        case ScriptCommand::Kind::Pinch:
        case ScriptCommand::Kind::PinchSplit:
            pinch(cmd, cmd.kind == ScriptCommand::Kind::PinchSplit);
            return true;
        case ScriptCommand::Kind::Resize:
            return m_host->resizeWindow(static_cast<int>(a[0]), static_cast<int>(a[1]), reason);
        case ScriptCommand::Kind::Back:
            m_host->backKey();
            return true;
        case ScriptCommand::Kind::Shot:
            // The frame runs before the write, so the shot shows the effect of the commands just
            // before it.
            m_host->stepSeenFrame();
            return m_host->writeShot(cmd.name, reason);
        case ScriptCommand::Kind::Finish:
            m_host->finishDrawing();
            return true;
        case ScriptCommand::Kind::Background:
            m_host->enterBackground();
            return true;
        case ScriptCommand::Kind::Foreground:
            m_host->enterForeground();
            return true;
        case ScriptCommand::Kind::Drop:
            // As a file dropped on the desktop window; a relative path is the script's folder's.
            PageImport::importDroppedFile(scriptRelative(cmd.name));
            return true;
    }
    return true;
}

// With the script "tests/a.txt", "cat.png" becomes "tests/cat.png". A script name without a slash
// leaves the path as it is, relative to the working directory.
std::string ScriptPlayer::scriptRelative(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    const size_t slash = m_fileName.find_last_of('/');
    return slash == std::string::npos ? path : m_fileName.substr(0, slash + 1) + path;
}

void ScriptPlayer::frames(float seconds) {
    // Rounded to the nearest whole frame: at 1/60 s, 0.5 s is 30 frames, while 0.004 s is 0.24 of
    // a frame and runs none. m_frameTime must be above zero.
    long n = std::lround(seconds / m_frameTime);
    for (long i = 0; i < n && !Director::getInstance()->hasEnded(); ++i) m_host->stepFrame();
}

// A finger stays down across commands until it is released, so a second press with the same id is
// refused.
bool ScriptPlayer::press(int finger, float x, float y, std::string* reason) {
    if (input()->isDown(finger)) {
        *reason = "finger " + std::to_string(finger) + " is already down";
        return false;
    }
    m_host->touchesBegan({{finger, Vec2(x, y)}});
    return true;
}

bool ScriptPlayer::move(int finger, float x, float y, std::string* reason) {
    if (!input()->isDown(finger)) {
        *reason = "finger " + std::to_string(finger) + " is not down";
        return false;
    }
    m_host->touchesMoved({{finger, Vec2(x, y)}});
    return true;
}

bool ScriptPlayer::release(int finger, float x, float y, std::string* reason) {
    if (!input()->isDown(finger)) {
        *reason = "finger " + std::to_string(finger) + " is not down";
        return false;
    }
    m_host->touchesEnded({{finger, Vec2(x, y)}});
    return true;
}

void ScriptPlayer::drag(const ScriptCommand& cmd) {
    Vec2 from(cmd.args[0], cmd.args[1]), to(cmd.args[2], cmd.args[3]);
    // At least one step, so that a drag of 0 seconds still moves and the division by n below is
    // valid.
    long n = std::max(1L, std::lround(cmd.args[4] / m_frameTime));
    m_host->touchesBegan({{0, from}});
    // Counting from 1 to n makes the last move land on the end point. Dragging x from 100 to 200
    // in 0.05 s at 1/60 s takes 3 steps: about 133, 167 and 200. One more frame follows the
    // release, 4 in all.
    for (long i = 1; i <= n; ++i) {
        m_host->touchesMoved({{0, from.lerp(to, static_cast<float>(i) / n)}});
        m_host->stepFrame();
    }
    m_host->touchesEnded({{0, to}});
    m_host->stepFrame();
}

void ScriptPlayer::pinch(const ScriptCommand& cmd, bool split) {
    Vec2 centre(cmd.args[0], cmd.args[1]);
    float from = cmd.args[2], to = cmd.args[3];
    long n = std::max(1L, std::lround(cmd.args[4] / m_frameTime));
    // Two fingers on a horizontal line through the centre, the first free ids.
    int a = input()->firstFreeId();
    m_host->touchesBegan({{a, centre - Vec2(from / 2, 0)}});
    // Asked for only now that the first finger is down; asked earlier, it would give the same id
    // again.
    int b = input()->firstFreeId();
    m_host->touchesBegan({{b, centre + Vec2(from / 2, 0)}});
    for (long i = 1; i <= n; ++i) {
        // The distance grows or shrinks evenly. From 400 to 460 in 3 steps it is 420, 440 and 460;
        // around x = 500 the first step puts the fingers at 290 and 710.
        float d = from + (to - from) * static_cast<float>(i) / n;
        const tin::TouchPoint left{a, centre - Vec2(d / 2, 0)}, right{b, centre + Vec2(d / 2, 0)};
        // Split, the game sees an uneven state between the two events: going from 400 to 420, the
        // fingers are 410 apart after the left one has moved. Both events still come before the
        // same frame.
        if (split) {
            m_host->touchesMoved({left});
            m_host->touchesMoved({right});
        } else {
            m_host->touchesMoved({left, right});
        }
        m_host->stepFrame();
    }
    // Both fingers end in one event, even for a split pinch, where the last step left them.
    m_host->touchesEnded({{a, centre - Vec2(to / 2, 0)}, {b, centre + Vec2(to / 2, 0)}});
    m_host->stepFrame();
}
