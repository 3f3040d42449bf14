#pragma once
// One-call wiring of the widgets of a loaded layout (by name, anywhere below
// the root, depth first), armatures started on one of their animations, and
// random numbers drawn from a freshly seeded generator on every call.
#include <string>

#include "engine/base/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace tin {
class Armature;
}

// The button `name` below `root` with its pressed-zoom effect on, touch
// enabled and `callback` taking its touches. A missing name, or a widget
// that is not a button, raises the assertion "btn is nullptr." and gives null.
tin::ui::Button* quickButton(const std::string& name, tin::ui::Widget* root, tin::ui::TouchCallback callback);
// The widget `name` below `root` (any kind) with `callback` taking its
// touches; null (logged) when there is none.
tin::ui::Widget* quickLayout(const std::string& name, tin::ui::Widget* root, tin::ui::TouchCallback callback);
// Shows or hides the widget `name` below `root` (logged when there is none).
void quickSetVisible(const std::string& name, tin::ui::Widget* root, bool visible);

// The armature `name` (its data registered before) playing its animation
// number `index` with that animation's own duration and loop, at
// `position`, not added to any parent; null (logged) when there is no such
// armature.
tin::Armature* quickGetAnimation(int index, const std::string& name, const tin::Vec2& position);

// A uniform integer in [a, b], both ends included.
int quickRandom(int a, int b);
// A uniform real number in [a, b).
float quickRandomFloat(float a, float b);
