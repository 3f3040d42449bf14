/*
 * Helpers that look up a widget by name and configure it, start armatures, and draw random
 * numbers. The widget helpers check the lookup before using it, so a wrong name is reported and
 * leaves the layout unchanged. The random helpers keep no state between calls: each builds its own
 * generator from a new seed value.
 */
#include "UITools.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

using tin::ui::Button;
using tin::ui::TouchCallback;
using tin::ui::Widget;

Button* quickButton(const std::string& name, Widget* root, TouchCallback callback) {
    // The cast gives null both for a missing widget and for one of another type, so the one check
    // below covers both.
    auto* btn = dynamic_cast<Button*>(tin::ui::seekWidgetByName(root, name));
    TIN_ASSERT(btn != nullptr, "btn is nullptr.");
    if (!btn) return nullptr;
    btn->setPressedActionEnabled(true);
    btn->setTouchEnabled(true);
    btn->addTouchEventListener(std::move(callback));
    return btn;
}

Widget* quickLayout(const std::string& name, Widget* root, TouchCallback callback) {
    Widget* widget = tin::ui::seekWidgetByName(root, name);
    if (!widget) {
        TIN_LOGE("ui", "quickLayout: no widget named \"%s\"", name.c_str());
        return nullptr;
    }
    widget->addTouchEventListener(std::move(callback));
    return widget;
}

void quickSetVisible(const std::string& name, Widget* root, bool visible) {
    Widget* widget = tin::ui::seekWidgetByName(root, name);
    if (!widget) {
        TIN_LOGE("ui", "quickSetVisible: no widget named \"%s\"", name.c_str());
        return;
    }
    widget->setVisible(visible);
}

tin::Armature* quickGetAnimation(int index, const std::string& name, const tin::Vec2& position) {
    tin::Armature* armature = tin::Armature::create(name);
    if (!armature) return nullptr;
    armature->getAnimation()->playWithIndex(index);
    armature->setPosition(position);
    return armature;
}

int quickRandom(int a, int b) {
    if (a > b) {
        TIN_LOGW("ui", "quickRandom(%d, %d): the ends are swapped", a, b);
        std::swap(a, b);
    }
    // minstd_rand: multiplier 48271, modulus 2^31 - 1; a seed that is 0
    // modulo the modulus becomes 1. Two outputs make 62 bits, so the modulo
    // below is even to within 2^-30 for every range an int allows.
    std::minstd_rand generator(tin::randomSeedValue());
    uint64_t draw = (static_cast<uint64_t>(generator()) << 31) ^ generator();
    // Worked out in 64 bits because the full int range has 2^32 values, which no int can hold. For
    // 3 to 5 the span is 3, the remainder is 0 to 2, and the result is 3, 4 or 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    return static_cast<int>(a + static_cast<int64_t>(draw % span));
}

float quickRandomFloat(float a, float b) {
    std::minstd_rand generator(tin::randomSeedValue());
    // minstd_rand gives 1 .. 2^31 - 2.
    float u = static_cast<float>(static_cast<double>(generator() - 1) / 2147483646.0);
    // The ends are not swapped here: with a above b the value runs from a down towards b. Equal
    // ends give a.
    float value = a + (b - a) * u;
    // Rounding of a + (b - a) * u can reach b; the range is half-open.
    if (a < b && value >= b) value = std::nextafter(b, a);
    return value;
}
