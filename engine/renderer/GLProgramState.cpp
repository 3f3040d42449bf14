/*
 * Stores named uniform values for one program and sends them all when apply() is called before a
 * draw. The setters only write into m_values through slot(), without touching GL or checking the
 * name. Matching against the program's declarations waits until applyValue(), which sends values
 * through the program's caching setters and binds textures through the state cache. Repeating
 * apply() with unchanged values therefore costs few GL calls.
 */
#include "engine/renderer/GLProgramState.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/renderer/GLStateCache.h"

namespace tin {

namespace {

// Used only for the text of the mismatch warning; types that no setter can supply, such as vec3,
// share the default.
const char* kindName(GLenum type) {
    switch (type) {
        case GL_INT:
            return "int";
        case GL_BOOL:
            return "bool";
        case GL_FLOAT:
            return "float";
        case GL_FLOAT_VEC2:
            return "vec2";
        case GL_FLOAT_VEC4:
            return "vec4";
        case GL_FLOAT_MAT4:
            return "mat4";
        case GL_SAMPLER_2D:
            return "sampler2D";
        default:
            return "another type";
    }
}

}  // namespace

GLProgramState* GLProgramState::create(GLProgram* program) {
    return createAndInit<GLProgramState>(program);
}

bool GLProgramState::init(GLProgram* program) {
    if (!program) {
        TIN_LOGE("shader", "a program state needs a program");
        return false;
    }
    m_program = program;
    return true;
}

// Finds or creates the value under a name and gives it the kind about to be written. A change of
// kind clears the warned flag, so a new mismatch is logged again, while rewriting the same kind
// each frame stays quiet.
GLProgramState::Value& GLProgramState::slot(const std::string& name, Kind kind) {
    Value& value = m_values[name];
    if (value.kind != kind) {
        value.kind = kind;
        value.warned = false;
    }
    return value;
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    slot(name, Kind::Int).i = value;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    slot(name, Kind::Float).f[0] = value;
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    Value& v = slot(name, Kind::Vec2);
    v.f[0] = value.x;
    v.f[1] = value.y;
}

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value) {
    Value& v = slot(name, Kind::Vec4);
    v.f[0] = value.x;
    v.f[1] = value.y;
    v.f[2] = value.z;
    v.f[3] = value.w;
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    std::memcpy(slot(name, Kind::Mat4).f, value.m, sizeof(value.m));
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    // This has to be worked out before slot(), which overwrites the kind. The first texture name
    // set gets unit 1 and the second gets unit 2; setting the first again swaps its texture but
    // keeps unit 1.
    bool isNew = m_values.find(name) == m_values.end() || m_values[name].kind != Kind::Texture;
    Value& v = slot(name, Kind::Texture);
    if (isNew) v.unit = m_nextUnit++;
    v.texture = texture;
}

int GLProgramState::getTextureUnit(const std::string& name) const {
    auto it = m_values.find(name);
    if (it == m_values.end() || it->second.kind != Kind::Texture) return -1;
    return static_cast<int>(it->second.unit);
}

void GLProgramState::apply(const Mat4& mvp) {
    // The program must be in use before any setter runs. The matrix goes first, so a mat4 held
    // under "u_MVPMatrix" would replace the one passed in.
    m_program->use();
    m_program->setUniformMat4(m_program->getMVPLocation(), mvp);
    // Filtering given back before any binding: changing a texture's
    // parameters binds it to the active unit, which may hold a sampler.
    for (auto& entry : m_values) {
        if (entry.second.kind == Kind::Texture && entry.second.texture)
            entry.second.texture->setSampledNearest(false);
    }
    for (auto& [name, value] : m_values) applyValue(name, value);
}

void GLProgramState::applyValue(const std::string& name, Value& value) {
    const GLProgram::UniformInfo* info = m_program->getUniformInfo(name);
    if (!info) return;  // not declared (or optimised away): nothing to set
    // The kind is checked against the declared type because GL rejects a glUniform call of the
    // wrong type with an error. An Int also fits a bool uniform, which glUniform1i may set.
    bool matches = false;
    switch (value.kind) {
        case Kind::Int:
            matches = info->type == GL_INT || info->type == GL_BOOL;
            break;
        case Kind::Float:
            matches = info->type == GL_FLOAT;
            break;
        case Kind::Vec2:
            matches = info->type == GL_FLOAT_VEC2;
            break;
        case Kind::Vec4:
            matches = info->type == GL_FLOAT_VEC4;
            break;
        case Kind::Mat4:
            matches = info->type == GL_FLOAT_MAT4;
            break;
        case Kind::Texture:
            matches = info->type == GL_SAMPLER_2D;
            break;
    }
    // A mismatch skips this value alone, and the program keeps whatever the uniform held before.
    // The flag limits the warning to one per name until the kind changes.
    if (!matches) {
        if (!value.warned) {
            TIN_LOGW("shader", "uniform \"%s\" is %s in the program; value of another kind not applied",
                     name.c_str(), kindName(info->type));
            value.warned = true;
        }
        return;
    }
    // The setters send a single element, so for an array uniform only element 0 is written.
    GLint location = info->location;
    switch (value.kind) {
        case Kind::Int:
            m_program->setUniformInt(location, value.i);
            break;
        case Kind::Float:
            m_program->setUniformFloat(location, value.f[0]);
            break;
        case Kind::Vec2:
            m_program->setUniformVec2(location, Vec2(value.f[0], value.f[1]));
            break;
        case Kind::Vec4:
            m_program->setUniformVec4(location, Vec4(value.f[0], value.f[1], value.f[2], value.f[3]));
            break;
        case Kind::Mat4: {
            Mat4 m;
            std::memcpy(m.m, value.f, sizeof(m.m));
            m_program->setUniformMat4(location, m);
            break;
        }
        case Kind::Texture:
            // The sampler uniform holds the unit number, not the texture name, so it rarely needs
            // sending again. The binding is requested at each apply because other nodes use the
            // same units. A null texture binds 0, so the unit does not keep another node's image.
            m_program->setUniformInt(location, static_cast<int>(value.unit));
            GLStateCache::getInstance()->bindTexture(value.unit,
                                                     value.texture ? value.texture->getName() : 0);
            break;
    }
}

}  // namespace tin
