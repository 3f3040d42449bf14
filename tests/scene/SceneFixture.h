/*
 * Gives logic tests short access to the Director singleton and its services, with no GL context
 * involved. State outlives a test in that singleton, hence the reset on both sides.
 */
#pragma once
// A Director reset to logic-only stepped frames around each test.
#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/TouchInput.h"
#include "engine/scene/Scene.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        director()->setSteppedMode(1.0f / 60.0f);
    }
    // Runs before a derived fixture's members are destroyed, so exit callbacks may still use them.
    void TearDown() override { director()->reset(); }

    static tin::Director* director() { return tin::Director::getInstance(); }
    static tin::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static tin::TouchInput* touches() { return director()->getTouchInput(); }

    // A running scene (entered at once).
    tin::Scene* runScene() {
        tin::Scene* scene = tin::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }
};
