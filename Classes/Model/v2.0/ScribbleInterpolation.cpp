// Spacing of the stamps along one segment of a stroke.
#include <cmath>

#include "Scribble.h"
#include "engine/base/Log.h"

namespace {

Scribble::BrushPoint pointAt(const tin::Vec2& from, const tin::Vec2& delta, double t, double d) {
    Scribble::BrushPoint p;
    p.pos = from + delta * static_cast<float>(t / d);
    return p;
}

void warnCut(int stamps) {
    TIN_LOGW("Scribble", "segment cut after %d stamps: it reaches far off the canvas", stamps);
}

}  // namespace

std::vector<Scribble::BrushPoint> Scribble::interpolate(const tin::Vec2& from, const tin::Vec2& to,
                                                        float step) {
    std::vector<BrushPoint> points;
    const tin::Vec2 delta = to - from;
    const double d = delta.length();
    if (!(d >= 1.0) || !std::isfinite(d)) return points;  // shorter than one unit, or not a number
    // The counter advances by whole units: a step below one would never move it.
    const long long advance = std::isfinite(step) && step >= 1.0f ? static_cast<long long>(step) : 1;
    const long long end = static_cast<long long>(d);
    for (long long i = 0; i < end; i += advance) {
        if (static_cast<int>(points.size()) == kMaxStampsPerSegment) {
            warnCut(kMaxStampsPerSegment);
            break;
        }
        points.push_back(pointAt(from, delta, static_cast<double>(i), d));
    }
    return points;
}

std::vector<Scribble::BrushPoint> Scribble::interpolate(const tin::Vec2& from, const tin::Vec2& to,
                                                        float stepMin, float stepMax) {
    std::vector<BrushPoint> points;
    const tin::Vec2 delta = to - from;
    const float d = delta.length();
    if (!(d > 0.0f) || !std::isfinite(d)) return points;
    const float lo = std::isfinite(stepMin) && stepMin > 0.0f ? stepMin : 1.0f;
    const float hi = std::isfinite(stepMax) && stepMax > 0.0f ? stepMax : lo;
    float t = 0.0f;
    float s = lo;
    auto emit = [&]() {
        if (static_cast<int>(points.size()) == kMaxStampsPerSegment) return false;
        points.push_back(pointAt(from, delta, t, d));
        // A step too small to move t at this distance would never end the segment.
        const float next = t + s;
        if (next <= t) return false;
        t = next;
        return true;
    };
    bool going = true;
    while (going && t < d / 2) {
        s += 0.25f;
        if (s > hi) s = hi;
        going = emit();
    }
    while (going && t < d) {
        s -= 0.25f;
        if (s < lo) s = lo;
        going = emit();
    }
    if (!going) warnCut(static_cast<int>(points.size()));
    return points;
}
