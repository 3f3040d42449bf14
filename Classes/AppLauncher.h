#pragma once
// The application object of the game: the platform creates exactly one
// (tin::createApplication) and drives it.
//
// Launch: the design area of 960 x 640 is fitted to the screen, the resource
// search paths are set, the 2D projection chosen, the content server asked
// for its catalog (the launch does not wait), and the home scene runs.
// Background: the main loop stops, the music pauses, and the colouring scene
// (the running scene with a direct child "colouringLayer") stores its
// progress. Foreground: the main loop restarts and the music resumes unless
// its volume is 0.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.h"

namespace tin {
class Scene;
}

class AppLauncher : public tin::Application {
public:
    static constexpr float kDesignWidth = 960.0f;
    static constexpr float kDesignHeight = 640.0f;
    static constexpr const char* kColouringLayerName = "colouringLayer";

    // The resource search paths, in order.
    static const std::vector<std::string>& searchPaths();

    // The scene to start with instead of the home scene (tests).
    using SceneMaker = std::function<tin::Scene*()>;
    void setFirstSceneMaker(SceneMaker maker) { m_firstScene = std::move(maker); }

    // Before the GL context is made (it takes a while): the search paths are
    // set and the first scene's pictures start decoding in the background.
    void prepareLaunch();

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

private:
    tin::Scene* makeFirstScene();

    SceneMaker m_firstScene;
};
