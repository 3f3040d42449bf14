#pragma once
// A particle emitter node made from a property list (docs/formats.md). The
// emitter sits at the node's origin; particles are born within the position
// variance around it, move with their speed and gravity, change size,
// colour and spin over their life, and die.
//
// stopSystem() ends emission while the live particles run out their lives;
// resetSystem() starts afresh (no live particles, emission from the start).
// With auto-remove on, the node removes itself from its parent (with
// clean-up) once it is stopped and has no particles left.
#include <random>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleConfig.h"

namespace tin {

class Texture2D;

class ParticleSystem : public Node {
public:
    // Null (logged) when the property list cannot be read.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config);
    ~ParticleSystem() override;

    void stopSystem();
    void resetSystem();
    // Emitting (not stopped, duration not over).
    bool isActive() const { return m_active; }
    size_t getParticleCount() const { return m_particles.size(); }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }

    const ParticleConfig& getConfig() const { return m_config; }
    void setPosVar(const Vec2& variance) { m_config.positionVariance = variance; }
    const Vec2& getPosVar() const { return m_config.positionVariance; }
    void setDuration(float seconds) { m_config.duration = seconds < 0 ? -1 : seconds; }
    void setEmissionRate(float rate) { m_config.emissionRate = rate < 0 ? 0 : rate; }
    void setBlendAdditive(bool additive) { m_config.blendAdditive = additive; }
    BlendFunc getBlendFunc() const;
    // Fixes the random sequence (tests).
    void setSeed(unsigned seed) { m_random.seed(seed); }

    void update(float dt) override;
    void draw(Renderer* renderer, const Mat4& transform) override;

    struct Particle {
        Vec2 position;  // node space (relative) or world space (free)
        Vec2 velocity;
        Color4F color;
        Color4F deltaColor;  // per second
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;  // degrees
        float spin = 0;
        float timeToLive = 0;
    };
    const std::vector<Particle>& getParticles() const { return m_particles; }

private:
    void emit();
    float vary(float base, float variance);
    Texture2D* texture();

    ParticleConfig m_config;
    std::string m_directory;  // the property list's folder
    std::vector<Particle> m_particles;
    float m_emitCounter = 0;
    float m_elapsed = 0;
    bool m_active = true;
    bool m_autoRemove = false;
    bool m_textureLoaded = false;
    RefPtr<Texture2D> m_texture;
    std::mt19937 m_random{randomSeedValue()};
};

}  // namespace tin
