#pragma once
// The game's application object (AppLauncher) is made by the game itself:
// it defines tin::createApplication() (declared with the application base),
// and the engine's start-up hooks call it once.
#include "engine/app/Application.h"
