#include "UITools.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"

using tin::ui::Button;
using tin::ui::TouchCallback;
using tin::ui::Widget;

Button* quickButton(const std::string& name, Widget* root, TouchCallback callback) {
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

namespace {

// One 32-bit value from the system's random device.
uint32_t deviceSeed() {
    uint32_t seed = 0;
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && ::read(fd, &seed, sizeof seed) == static_cast<ssize_t>(sizeof seed);
    if (fd >= 0) ::close(fd);
    if (!ok) {
        // Without the device the clock still keeps successive calls apart.
        TIN_LOGW("ui", "/dev/urandom cannot be read; seeding from the clock");
        seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return seed;
}

}  // namespace

int quickRandom(int a, int b) {
    if (a > b) {
        TIN_LOGW("ui", "quickRandom(%d, %d): the ends are swapped", a, b);
        std::swap(a, b);
    }
    // minstd_rand: multiplier 48271, modulus 2^31 - 1; a seed that is 0
    // modulo the modulus becomes 1.
    std::minstd_rand generator(deviceSeed());
    return std::uniform_int_distribution<int>(a, b)(generator);
}

float quickRandomFloat(float a, float b) {
    std::minstd_rand generator(deviceSeed());
    float value = std::uniform_real_distribution<float>(a, b)(generator);
    // Rounding of a + (b - a) * u can reach b; the range is half-open.
    if (a < b && value >= b) value = std::nextafter(b, a);
    return value;
}
