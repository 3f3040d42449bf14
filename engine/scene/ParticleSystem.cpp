/*
 * Simulates and draws a particle emitter as a scene node. Creation, from a plist file or a ready
 * config, ends in initWithConfig, which resets the state and schedules update. Each update ages
 * and moves the live particles, emits new ones while the system is active, and can remove the node
 * once it has stopped and emptied. draw turns the particles into quads and queues them, resolving
 * the texture the first time there is something to show. Free particles store world positions in
 * m_particles, Relative ones node-space positions.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Plist.h"
#include "engine/renderer/QuadRenderer.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace tin {

namespace {
constexpr const char* kTag = "particle";
constexpr float kRadians = 3.14159265358979f / 180.0f;
constexpr const char* kDotKey = "tin:particle-dot";
constexpr int kDotSize = 32;

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

// A soft white disc: alpha falls from the centre to the rim.
Texture2D* builtInDot() {
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* texture = cache->getTextureForKey(kDotKey)) return texture;
    std::vector<unsigned char> rgba(kDotSize * kDotSize * 4);
    const float r = kDotSize / 2.0f;
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = clamp01(1.0f - d);
            unsigned char* p = &rgba[(y * kDotSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // The cubic flattens the falloff at both ends, so no hard rim shows. Half-way out a is
            // 0.5 and alpha 128; in the corners d exceeds 1 and the clamp gives 0.
            p[3] = static_cast<unsigned char>(std::lround(255 * a * a * (3 - 2 * a)));
        }
    }
    RefPtr<Image> image = Image::create();
    if (!image->initWithRawData(rgba.data(), kDotSize, kDotSize)) return nullptr;
    return cache->addImage(image.get(), kDotKey);
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createInitialised<ParticleSystem>(
        [&](ParticleSystem* system) { return system->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createInitialised<ParticleSystem>(
        [&](ParticleSystem* system) { return system->initWithConfig(config); });
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plistFile);
    std::string text;
    if (path.empty() || !files->readFile(path, &text)) {
        TIN_LOGE(kTag, "particle file %s not found", plistFile.c_str());
        return false;
    }
    Value root;
    std::string error;
    if (!parsePlist(text.data(), text.size(), &root, &error)) {
        TIN_LOGE(kTag, "particle file %s rejected: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    if (root.getType() != Value::Type::Map) {
        TIN_LOGE(kTag, "particle file %s rejected: its root is not a dictionary", plistFile.c_str());
        return false;
    }
    std::vector<std::string> warnings;
    ParticleConfig config = parseParticleConfig(root.asValueMap(), &warnings);
    for (const std::string& warning : warnings) TIN_LOGW(kTag, "%s: %s", plistFile.c_str(), warning.c_str());
    // Keeps the file's folder with its slash, "fx/" for "fx/fire.plist", so that texture() can
    // look beside the particle file later.
    size_t slash = path.find_last_of('/');
    m_directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return initWithConfig(config);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    m_config = config;
    m_particles.reserve(static_cast<size_t>(std::max(1, m_config.maxParticles)));
    resetSystem();
    scheduleUpdate();
    return true;
}

// Ends emission only; live particles play out in update(), which goes on running. resetSystem() by
// contrast discards them and restarts the duration.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

BlendFunc ParticleSystem::getBlendFunc() const {
    // Particle colours are premultiplied like the textures.
    return m_config.blendAdditive ? BlendFunc(GL_ONE, GL_ONE) : BlendFunc::ALPHA_PREMULTIPLIED;
}

// Rescales the unit value u to 2u - 1: with base 10 and variance 4, a u of 0.25 gives 8. Zero
// variance returns without drawing a random number.
float ParticleSystem::vary(float base, float variance) {
    if (variance == 0) return base;
    return base + variance * (unitFloat(m_random()) * 2.0f - 1.0f);
}

void ParticleSystem::emit() {
    const ParticleConfig& c = m_config;
    Particle p;
    p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVariance));
    Vec2 offset(vary(0, c.positionVariance.x), vary(0, c.positionVariance.y));
    // Free particles are placed in world space, so they stay behind when the node moves, and their
    // offset is in world units. Relative ones keep only the offset and follow the node.
    p.position = c.positionType == ParticleConfig::PositionType::Free
                     ? convertToWorldSpace(Vec2::ZERO) + offset
                     : offset;
    const float angle = vary(c.angle, c.angleVariance) * kRadians;
    const float speed = vary(c.speed, c.speedVariance);
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;

    const float startSize = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    const float endSize = c.endSize < 0 ? startSize : std::max(0.0f, vary(c.endSize, c.endSizeVariance));
    p.size = startSize;

    auto colour = [this](const Color4F& base, const Color4F& var) {
        return Color4F(clamp01(vary(base.r, var.r)), clamp01(vary(base.g, var.g)),
                       clamp01(vary(base.b, var.b)), clamp01(vary(base.a, var.a)));
    };
    p.color = colour(c.startColor, c.startColorVariance);
    const Color4F end = colour(c.endColor, c.endColorVariance);
    p.spin = vary(c.spin, c.spinVariance);
    // The deltas are rates per second: size 16 to 4 over 2 seconds is -6. A particle with no
    // lifetime skips the division, and the next update() removes it.
    if (p.timeToLive > 0) {
        const float inv = 1.0f / p.timeToLive;
        p.deltaSize = (endSize - startSize) * inv;
        p.deltaColor = Color4F((end.r - p.color.r) * inv, (end.g - p.color.g) * inv,
                               (end.b - p.color.b) * inv, (end.a - p.color.a) * inv);
    }
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt < 0) dt = 0;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Overwrites the dead particle with the last one and shortens the list, so nothing is
            // shifted but the order is not kept. i stays put because the moved particle has yet to
            // be stepped.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity += m_config.gravity * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.color = Color4F(clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                          clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt));
        p.rotation += p.spin * dt;
        ++i;
    }
    if (m_active) {
        const size_t max = static_cast<size_t>(m_config.maxParticles);
        // Carries fractions of a particle between frames: at 100 per second a 0.016 s step adds
        // 1.6, so one is emitted and 0.6 is kept. New particles first move in the next update.
        m_emitCounter += dt * m_config.effectiveEmissionRate();
        while (m_emitCounter >= 1 && m_particles.size() < max) {
            emit();
            m_emitCounter -= 1;
        }
        // A full system does not save up a burst for when room appears.
        if (m_particles.size() >= max) m_emitCounter = std::min(m_emitCounter, 1.0f);
        m_elapsed += dt;
        // Checked after emission, so a duration of 0 still gets one update's worth of particles. A
        // negative duration never ends by itself.
        if (m_config.duration >= 0 && m_elapsed >= m_config.duration) stopSystem();
    }
    if (!m_active && m_particles.empty() && m_autoRemove && getParent()) {
        // Removal may drop the last other reference; keep holds the node alive until the call has
        // returned.
        RefPtr<Node> keep(this);
        removeFromParentAndCleanup(true);
    }
}

Texture2D* ParticleSystem::texture() {
    if (!m_textureLoaded) {
        // Set before loading, so a failed load is not repeated every frame.
        m_textureLoaded = true;
        Texture2D* loaded = nullptr;
        if (!m_config.texture.empty()) {
            FileUtils* files = FileUtils::getInstance();
            std::string path = m_config.texture;
            // A relative name is first looked up beside the particle file; if nothing is there,
            // the name goes to the texture cache unchanged.
            if (!m_directory.empty() && !FileUtils::isAbsolutePath(path) &&
                files->isFileExist(m_directory + path))
                path = m_directory + path;
            loaded = TextureCache::getInstance()->addImage(path);
            if (!loaded)
                TIN_LOGW(kTag, "particle texture %s not loaded; the built-in dot is used", path.c_str());
        }
        m_texture.reset(loaded ? loaded : builtInDot());
    }
    return m_texture.get();
}

void ParticleSystem::draw(Renderer* renderer, const Mat4& transform) {
    if (m_particles.empty()) return;
    Texture2D* tex = texture();
    const bool free = m_config.positionType == ParticleConfig::PositionType::Free;
    // mvp applies transform to the quads, so world positions are first taken back to node space.
    // The two cancel and the centre keeps its world position, while the size still follows the
    // node's scale.
    const Mat4 worldToNode = free ? transform.getInversed() : Mat4();
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;

    auto quads = std::make_shared<std::vector<Quad>>();
    quads->reserve(m_particles.size());
    for (const Particle& p : m_particles) {
        const Vec2 centre = free ? worldToNode.transformPoint(p.position) : p.position;
        const float half = p.size / 2;
        const float a = clamp01(p.color.a * opacity);
        // tint runs 0..255 and the particle colour 0..1; the factor a premultiplies, as
        // getBlendFunc() expects. Untinted white at half alpha gives 127.5, rounded to 128, in all
        // four channels.
        const Color4B colour(static_cast<uint8_t>(std::lround(p.color.r * tint.r * a)),
                             static_cast<uint8_t>(std::lround(p.color.g * tint.g * a)),
                             static_cast<uint8_t>(std::lround(p.color.b * tint.b * a)),
                             static_cast<uint8_t>(std::lround(a * 255)));
        Quad q = makeQuad(Rect(centre.x - half, centre.y - half, p.size, p.size), Rect(0, 0, 1, 1), colour);
        if (p.rotation != 0) {
            const float r = -p.rotation * kRadians;  // clockwise, as node rotation
            const float cs = std::cos(r), sn = std::sin(r);
            for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                Vec2 d = v->position - centre;
                v->position = centre + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
            }
        }
        quads->push_back(q);
    }
    const Mat4 mvp = renderer->getProjection() * transform;
    RefPtr<Texture2D> texture(tex);
    const BlendFunc blend = getBlendFunc();
    // The command holds its own share of the quads, a texture reference and copies of the blend
    // and matrix, so it needs neither m_particles nor this node when it runs.
    renderer->addCommand([quads, texture, blend, mvp] {
        QuadDraw draw;
        draw.texture = texture.get();
        draw.blend = blend;
        draw.mvp = mvp;
        drawQuads(draw, quads->data(), quads->size());
    });
}

}  // namespace tin
