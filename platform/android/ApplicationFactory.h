#pragma once
// The game's application object (AppLauncher) is made by the game itself:
// it defines this function, and the engine's start-up hooks call it once.
namespace tin {

class Application;

Application* createApplication();

}  // namespace tin
