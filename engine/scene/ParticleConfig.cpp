/*
 * Turns a property-list dictionary into a ParticleConfig. parseParticleConfig starts from a
 * default-constructed config and hands its fields to a ConfigReader, whose typed readers overwrite
 * a field only when the key is present, has a usable type and, for numbers, lies in range. A
 * missing key silently keeps the default, while a rejected value keeps it and adds a warning. Keys
 * that are not asked for are ignored.
 */
#include "engine/scene/ParticleConfig.h"

#include <cmath>
#include <cstdlib>

namespace tin {

namespace {

class ConfigReader {
public:
    ConfigReader(const ValueMap& dict, std::vector<std::string>* warnings)
        : m_dict(dict), m_warnings(warnings) {}

    const Value* find(const char* key) const {
        auto it = m_dict.find(key);
        return it == m_dict.end() ? nullptr : &it->second;
    }

    void warn(const char* key, const char* why) const {
        if (m_warnings) m_warnings->push_back(std::string("\"") + key + "\" " + why + "; default used");
    }

    static bool isNumber(const Value& v) {
        switch (v.getType()) {
            case Value::Type::Integer:
            case Value::Type::Float:
            case Value::Type::Double:
                return true;
            case Value::Type::String: {
                const std::string s = v.asString();
                char* end = nullptr;
                std::strtod(s.c_str(), &end);
                // The whole string must parse: "12.5" leaves end on the terminator, "12px" leaves
                // it on the p. An empty string also ends on the terminator, hence the separate
                // test.
                return !s.empty() && end && *end == '\0';
            }
            default:
                return false;
        }
    }

    void number(const char* key, float low, float high, float* out) const {
        const Value* v = find(key);
        if (!v) return;
        if (!isNumber(*v)) return warn(key, "is not a number");
        double d = v->asDouble();
        // isNumber lets the strings "nan" and "inf" through, as strtod accepts them. NaN compares
        // false against both bounds, so only the finite test stops it.
        if (!std::isfinite(d) || d < low || d > high) return warn(key, "is out of range");
        *out = static_cast<float>(d);
    }

    // Seeds number() with the current value, so a rejected entry leaves the default. The range is
    // tested before the cast drops the fraction: with low 1, 12.7 becomes 12 but 0.5 is rejected.
    void integer(const char* key, int low, int high, int* out) const {
        float value = static_cast<float>(*out);
        number(key, static_cast<float>(low), static_cast<float>(high), &value);
        *out = static_cast<int>(value);
    }

    void boolean(const char* key, bool* out) const {
        const Value* v = find(key);
        if (!v) return;
        if (v->getType() == Value::Type::Bool || isNumber(*v)) {
            *out = v->asBool();
            return;
        }
        const std::string s = v->asString();
        if (s == "true" || s == "false") {
            *out = s == "true";
            return;
        }
        warn(key, "is not true or false");
    }

    void string(const char* key, std::string* out) const {
        const Value* v = find(key);
        if (!v) return;
        if (v->getType() != Value::Type::String) return warn(key, "is not a string");
        *out = v->asString();
    }

    void colour(const char* key, Color4F* out) const {
        const Value* v = find(key);
        if (!v) return;
        if (v->getType() != Value::Type::Map) return warn(key, "is not a dictionary");
        ConfigReader channels(v->asValueMap(), m_warnings);
        // Channels are read one by one over the current colour, so a dictionary holding only "a"
        // changes the alpha and leaves r, g and b.
        Color4F c = *out;
        channels.number("r", 0, 1, &c.r);
        channels.number("g", 0, 1, &c.g);
        channels.number("b", 0, 1, &c.b);
        channels.number("a", 0, 1, &c.a);
        *out = c;
    }

private:
    const ValueMap& m_dict;
    std::vector<std::string>* m_warnings;
};

constexpr float kBig = 1e6f;

}  // namespace

// A rate of 0 is a real setting that emits nothing; only a negative one is derived. 100 particles
// living 2 seconds give 50 per second. With a zero life, maxParticles itself is the rate, which
// avoids dividing by zero.
float ParticleConfig::effectiveEmissionRate() const {
    if (emissionRate >= 0) return emissionRate;
    return life > 0 ? static_cast<float>(maxParticles) / life : static_cast<float>(maxParticles);
}

ParticleConfig parseParticleConfig(const ValueMap& dict, std::vector<std::string>* warnings) {
    ParticleConfig c;
    ConfigReader r(dict, warnings);
    r.string("texture", &c.texture);
    r.integer("maxParticles", 1, 10000, &c.maxParticles);
    r.number("duration", -1, kBig, &c.duration);
    if (c.duration < 0) c.duration = -1;
    r.number("emissionRate", 0, kBig, &c.emissionRate);
    r.number("life", 0, kBig, &c.life);
    r.number("lifeVariance", 0, kBig, &c.lifeVariance);
    r.number("speed", -kBig, kBig, &c.speed);
    r.number("speedVariance", 0, kBig, &c.speedVariance);
    r.number("angle", -kBig, kBig, &c.angle);
    r.number("angleVariance", 0, kBig, &c.angleVariance);
    r.number("gravityX", -kBig, kBig, &c.gravity.x);
    r.number("gravityY", -kBig, kBig, &c.gravity.y);
    r.number("startSize", 0, kBig, &c.startSize);
    r.number("startSizeVariance", 0, kBig, &c.startSizeVariance);
    r.number("endSize", -1, kBig, &c.endSize);
    r.number("endSizeVariance", 0, kBig, &c.endSizeVariance);
    r.number("spin", -kBig, kBig, &c.spin);
    r.number("spinVariance", 0, kBig, &c.spinVariance);
    r.colour("startColor", &c.startColor);
    r.colour("startColorVariance", &c.startColorVariance);
    r.colour("endColor", &c.endColor);
    r.colour("endColorVariance", &c.endColorVariance);
    r.number("positionVarianceX", 0, kBig, &c.positionVariance.x);
    r.number("positionVarianceY", 0, kBig, &c.positionVariance.y);
    r.boolean("blendAdditive", &c.blendAdditive);
    std::string type;
    r.string("positionType", &type);
    // type stays empty when the key is absent or not a string; string() has already warned about
    // the latter, so no second warning follows.
    if (type == "relative") {
        c.positionType = ParticleConfig::PositionType::Relative;
    } else if (!type.empty() && type != "free") {
        r.warn("positionType", "is neither \"free\" nor \"relative\"");
    }
    return c;
}

}  // namespace tin
