#pragma once
// The game's scenes on a 16:9 window (1136 x 640 design units, as the
// launch fits it), with the launch's search paths, played frame by frame
// with touches and the back key through the engine's real input path.
#include <gtest/gtest.h>

#include <string>

#include "AppLauncher.h"
#include "Model/TNUtils.h"
#include "Scene/ParentalGate.h"
#include "engine/app/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/TouchInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "shell/ShellFixture.h"

namespace shelltest {

class SceneFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        tin::Director::getInstance()->setFrameSize(tin::Size(1136, 640));
        namespaceQV::QVVisibleRect::setupVisibleRect(tin::Size(1136, 640), tin::Size(960, 640));
        tin::FileUtils::getInstance()->setSearchPaths(AppLauncher::searchPaths());
        ParentalGate::forgetWrongAnswers();  // the waits of another test's gate
    }

    // Starts `scene` and lets one frame run.
    template <class T>
    T* run(T* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        tin::Director::getInstance()->runWithScene(scene);
        frames(1);
        return scene;
    }
    tin::Scene* running() const { return tin::Director::getInstance()->getRunningScene(); }

    void press(const tin::Vec2& at, int finger = 0) {
        tin::Director::getInstance()->getTouchInput()->touchesBegan({{finger, at}});
    }
    void release(const tin::Vec2& at, int finger = 0) {
        tin::Director::getInstance()->getTouchInput()->touchesEnded({{finger, at}});
    }
    // Down, a frame, up at the same place, a frame (as the script's `tap`).
    void tap(const tin::Vec2& at) {
        press(at);
        frames(1);
        release(at);
        frames(1);
    }
    // The middle of a widget in world coordinates.
    static tin::Vec2 centreOf(const tin::Node* node) {
        const tin::Size size = node->getContentSize();
        return node->convertToWorldSpace(tin::Vec2(size.width / 2, size.height / 2));
    }
    tin::ui::Widget* widget(tin::Node* root, const std::string& name) {
        tin::ui::Widget* found = tin::ui::seekWidgetByName(root, name);
        EXPECT_NE(found, nullptr) << "no widget '" << name << "'";
        return found;
    }
    void tapWidget(tin::Node* root, const std::string& name) {
        if (tin::ui::Widget* w = widget(root, name)) tap(centreOf(w));
    }
    void backKey() {
        tin::EventKeyboard down(tin::KeyCode::Back, true);
        tin::Director::getInstance()->getEventDispatcher()->dispatchEvent(&down);
        tin::EventKeyboard up(tin::KeyCode::Back, false);
        tin::Director::getInstance()->getEventDispatcher()->dispatchEvent(&up);
    }
    void seconds(float s) { tin::Director::getInstance()->advance(s); }
    // The parental gate open anywhere in the running scene, or null.
    tin::Node* openGate() const { return findNamed(running(), "parentalGate"); }
    // A grown-up passes the open gate: reads the question and taps its
    // three digits on the keypad.
    void passGate() {
        auto* gate = dynamic_cast<ParentalGate*>(openGate());
        ASSERT_NE(gate, nullptr) << "no parental gate is open";
        const std::vector<int> digits = gate->getQuestion();
        ASSERT_EQ(digits.size(), static_cast<size_t>(ParentalGate::kDigits)) << "the gate asks nothing";
        for (int d : digits) tapWidget(gate, "key-" + std::to_string(d));
        frames(1);
    }
    static tin::Node* findNamed(tin::Node* node, const std::string& name) {
        if (!node) return nullptr;
        if (node->getName() == name) return node;
        for (tin::Node* child : node->getChildren()) {
            if (tin::Node* found = findNamed(child, name)) return found;
        }
        return nullptr;
    }
    // Sounds started since the last call.
    std::vector<std::string> effectsPlayed() {
        std::vector<std::string> paths;
        for (const tin::AudioCall& call : sound()->callsOf(tin::AudioCall::Op::PlayEffect))
            paths.push_back(call.path);
        sound()->clearCalls();
        return paths;
    }
};

}  // namespace shelltest
