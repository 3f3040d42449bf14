#pragma once
// The settings of a particle system, read from a property list with our
// keys (docs/formats.md). Bad values fall back to their defaults with a
// warning each; only an unreadable file or a non-dictionary root fails.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Value.h"

namespace tin {

struct ParticleConfig {
    enum class PositionType { Free, Relative };

    std::string texture;  // empty: the built-in dot
    int maxParticles = 100;
    float duration = -1;      // seconds; -1: until stopped
    float emissionRate = -1;  // per second; -1: maxParticles / life
    float life = 1, lifeVariance = 0;
    float speed = 0, speedVariance = 0;
    float angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +x
    Vec2 gravity;
    float startSize = 16, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1: the start size
    float spin = 0, spinVariance = 0;         // degrees per second
    Color4F startColor{1, 1, 1, 1};
    Color4F startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0};
    Color4F endColorVariance{0, 0, 0, 0};
    Vec2 positionVariance;
    bool blendAdditive = false;
    PositionType positionType = PositionType::Free;

    // The rate actually used.
    float effectiveEmissionRate() const;
};

// Reads `dict` over the defaults; every rejected value adds a line to
// *warnings.
ParticleConfig parseParticleConfig(const ValueMap& dict, std::vector<std::string>* warnings);

}  // namespace tin
