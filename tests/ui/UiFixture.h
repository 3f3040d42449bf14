#pragma once
// A running scene on a logic-only, stepped Director, and fingers driven
// through the Director's touch input (the real event dispatcher).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/TouchInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace tin::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        director()->setSteppedMode(1.0f / 60.0f);
        scene = Scene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }
    static TouchInput* touches() { return director()->getTouchInput(); }

    void down(const Vec2& p, int id = 0) { touches()->touchesBegan({{id, p}}); }
    void move(const Vec2& p, int id = 0) { touches()->touchesMoved({{id, p}}); }
    void up(const Vec2& p, int id = 0) { touches()->touchesEnded({{id, p}}); }
    void tap(const Vec2& p) {
        down(p);
        up(p);
    }
    // Down at `from`, `steps` moves (one frame apart) to `to`, then up.
    void drag(const Vec2& from, const Vec2& to, int steps, bool release = true) {
        down(from);
        for (int i = 1; i <= steps; ++i) {
            director()->stepFrames(1);
            move(from + (to - from) * (static_cast<float>(i) / steps));
        }
        if (release) up(to);
    }

    Scene* scene = nullptr;
};

// Records "name:phase" for every callback of the widgets it is attached to.
struct PhaseLog {
    std::vector<std::string> calls;
    void attach(ui::Widget* widget) {
        widget->addTouchEventListener([this](Node* sender, ui::TouchEventType type) {
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            calls.push_back(sender->getName() + ":" + names[static_cast<int>(type)]);
        });
    }
};

inline ui::Widget* touchBox(Node* parent, const std::string& name, const Rect& rect, int z = 0) {
    ui::Widget* w = ui::Widget::create();
    w->setName(name);
    w->setAnchorPoint(Vec2::ZERO);
    w->setContentSize(rect.size);
    w->setPosition(rect.origin);
    w->setTouchEnabled(true);
    parent->addChild(w, z);
    return w;
}

}  // namespace tin::test
