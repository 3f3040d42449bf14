#pragma once
// The uniform values one node draws with: named int, float, vec2, vec4,
// mat4 and texture (sampler) values for one program, applied right before
// each draw. Values are kept by name; a name the program does not declare is
// kept and ignored (no GL call, no error), a value whose kind does not match
// the program's declaration is skipped with a warning logged once.
//
// Samplers get texture units in the order they are first set, from unit 1
// up: unit 0 is the node's own texture ("u_texture"), bound by the quad
// helper. A program state belongs to one program; a node that changes its
// program makes a new state (the values of the old one do not carry over).
//
// Main thread.
#include <map>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Texture2D.h"

namespace tin {

class GLProgramState : public Ref {
public:
    static constexpr unsigned kFirstSamplerUnit = 1;

    static GLProgramState* create(GLProgram* program);
    bool init(GLProgram* program);

    GLProgram* getGLProgram() const { return m_program.get(); }

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformMat4(const std::string& name, const Mat4& value);
    // Retains the texture; its unit is allocated at the first set of `name`.
    void setUniformTexture(const std::string& name, Texture2D* texture);

    bool hasUniformValue(const std::string& name) const { return m_values.count(name) != 0; }
    // The unit of a sampler value, or -1 when `name` holds no texture.
    int getTextureUnit(const std::string& name) const;
    size_t getUniformCount() const { return m_values.size(); }

    // Uses the program, sets u_MVPMatrix to `mvp` and every value held, and
    // binds the sampler textures to their units.
    void apply(const Mat4& mvp);

private:
    enum class Kind { Int, Float, Vec2, Vec4, Mat4, Texture };
    struct Value {
        Kind kind = Kind::Int;
        int i = 0;
        float f[16] = {};
        RefPtr<Texture2D> texture;
        unsigned unit = 0;
        bool warned = false;
    };

    Value& slot(const std::string& name, Kind kind);
    void applyValue(const std::string& name, Value& value);

    RefPtr<GLProgram> m_program;
    std::map<std::string, Value> m_values;
    unsigned m_nextUnit = kFirstSamplerUnit;
};

}  // namespace tin
