#pragma once
// A linked GL ES program. Programs for quads use the standard vertex shader
// (kStandardVertexShader) with a fragment source of their own:
//
//   attribute vec4 a_position;   // location 0, model space x, y
//   attribute vec4 a_color;      // location 1, the vertex colour
//   attribute vec2 a_texCoord;   // location 2, 0..1, t = 0 at the image's top
//   uniform mat4 u_MVPMatrix;    // projection * model-view, set per draw
//   varying vec4 v_fragmentColor;
//   varying vec2 v_texCoord;
//
// Fragment sources are GLSL ES 1.00 and declare their own default float
// precision (for instance "#ifdef GL_ES\nprecision highp float;\n#endif").
// The built-in quad programs sample the node's texture as "u_texture"
// (always unit 0).
//
// Compile and link failures are logged with the driver's info log and make
// init* return false. A program keeps its sources, so a new context after a
// lost one (see GLResource) compiles and links it again. Main thread, with the
// context current.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLResource.h"

namespace tin {

class GLProgram : public Ref, public GLResource {
public:
    enum VertexAttrib : GLuint { kAttribPosition = 0, kAttribColor = 1, kAttribTexCoord = 2 };

    static const char* const kStandardVertexShader;
    static const char* const kUniformMVPMatrix;  // "u_MVPMatrix"
    static const char* const kUniformTexture;    // "u_texture"

    struct UniformInfo {
        GLint location = -1;
        GLenum type = 0;  // GL_FLOAT_VEC2, GL_SAMPLER_2D, ...
        GLint size = 0;
    };

    ~GLProgram() override;

    // The standard vertex shader with `fragmentSource`; nullptr on failure.
    static GLProgram* createWithFragmentSource(const std::string& fragmentSource);
    static GLProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);

    GLuint getProgram() const { return m_program; }
    // Binds the program (through the state cache).
    void use();

    // -1 when the program has no active uniform of that name.
    GLint getUniformLocation(const std::string& name) const;
    // nullptr when the program has no active uniform of that name.
    const UniformInfo* getUniformInfo(const std::string& name) const;
    GLint getMVPLocation() const { return m_mvpLocation; }
    GLint getTextureLocation() const { return m_textureLocation; }

    // Uniform setters for the program in use; a value equal to the last one
    // sent to that location is not sent again. Location -1 is ignored.
    void setUniformInt(GLint location, int value);
    void setUniformFloat(GLint location, float value);
    void setUniformVec2(GLint location, const Vec2& value);
    void setUniformVec4(GLint location, const Vec4& value);
    void setUniformMat4(GLint location, const Mat4& value);

    void restoreInNewContext() override;

private:
    bool build();
    bool setUniformCached(GLint location, const void* data, size_t size);
    void readActiveUniforms();

    GLuint m_program = 0;
    std::string m_vertexSource;
    std::string m_fragmentSource;
    GLint m_mvpLocation = -1;
    GLint m_textureLocation = -1;
    std::unordered_map<std::string, UniformInfo> m_uniforms;
    // Last value sent per location, as bytes.
    std::unordered_map<GLint, std::vector<unsigned char>> m_sentValues;
};

}  // namespace tin
