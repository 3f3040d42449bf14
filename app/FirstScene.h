#pragma once
// The first scene the runner shows. Until the game's home scene exists this
// is a small engine showcase (app/FirstScene.cpp); the home scene replaces
// it here.
namespace tin {
class Scene;
}

tin::Scene* createFirstScene();
