/*
 * Compiles and links GL programs from source text, records their active uniforms by name, and
 * sends uniform values while skipping those a program already holds. Creation and the restore
 * after a context loss both end in build(), which links and then calls readActiveUniforms(), so
 * locations are looked up afresh after a successful link. The setters ask setUniformCached(),
 * which compares with the bytes last sent to the location. Since glUniform calls act on the
 * program in use, use() must come before any setter.
 */
#include "engine/renderer/GLProgram.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/renderer/GLStateCache.h"

namespace tin {

const char* const GLProgram::kUniformMVPMatrix = "u_MVPMatrix";
const char* const GLProgram::kUniformTexture = "u_texture";

// The varyings' names and types must match those in the fragment source or the link fails;
// precision may differ. In GLSL ES, lowp reaches at least -2 to 2, which is enough for colours of
// 0 to 1.
const char* const GLProgram::kStandardVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying highp vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the terminating zero, so 1 or less means there is no text. For
    // "bad" plus a newline GL reports 5; all 5 bytes are fetched, then the loop drops the zero and
    // the newline and leaves "bad".
    if (length <= 1) return "(no info log)";
    std::string log(static_cast<size_t>(length), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, &log[0]);
    } else {
        glGetShaderInfoLog(object, length, nullptr, &log[0]);
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Returns a compiled shader that the caller must delete, or 0 after logging the reason; a shader
// that fails to compile is deleted here, after its log has been read.
GLuint compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    if (!shader) {
        TIN_LOGE("shader", "glCreateShader failed (no current context?)");
        return 0;
    }
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        TIN_LOGE("shader", "%s shader failed to compile: %s",
                 kind == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLProgram::~GLProgram() {
    if (m_program) {
        // GL may give the same number to a later program. If the state cache still took it for the
        // one in use, useProgram() would skip the bind.
        GLStateCache::getInstance()->onProgramDeleted(m_program);
        glDeleteProgram(m_program);
    }
}

GLProgram* GLProgram::createWithFragmentSource(const std::string& fragmentSource) {
    return createWithSources(kStandardVertexShader, fragmentSource);
}

GLProgram* GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    return createInitialised<GLProgram>(
        [&](GLProgram* program) { return program->initWithSources(vertexSource, fragmentSource); });
}

bool GLProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    // Refuses a second init, because build() would overwrite m_program and the old GL name would
    // be lost. After a failed build m_program is still 0, so init may be called again with other
    // sources.
    if (m_program) return false;
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    return build();
}

void GLProgram::restoreInNewContext() {
    if (!m_program) return;
    m_program = 0;  // a name of the old context
    // A newly linked program starts with its uniforms at zero, perhaps at other locations. Bytes
    // remembered from the old one would hold back values the new one has never received.
    m_sentValues.clear();
    m_uniforms.clear();
    if (!build()) TIN_LOGE("shader", "a program could not be built again in the new context");
}

bool GLProgram::build() {
    GLuint vertex = compile(GL_VERTEX_SHADER, m_vertexSource);
    // The fragment source is not compiled once the vertex shader has failed, so only the first
    // failure is logged.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, m_fragmentSource) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Fixed locations: one vertex layout serves every program.
    glBindAttribLocation(program, kAttribPosition, "a_position");
    glBindAttribLocation(program, kAttribColor, "a_color");
    glBindAttribLocation(program, kAttribTexCoord, "a_texCoord");
    // Attribute locations take effect at link time only, so the bindings above must come before
    // this call.
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    // Deleting them before the status check covers both outcomes of the link.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        TIN_LOGE("shader", "program failed to link: %s", infoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    readActiveUniforms();
    return true;
}

void GLProgram::readActiveUniforms() {
    GLint count = 0, maxLength = 0;
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> name(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1);
    for (GLint i = 0; i < count; ++i) {
        UniformInfo info;
        GLsizei length = 0;
        glGetActiveUniform(m_program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length,
                           &info.size, &info.type, name.data());
        std::string key(name.data(), static_cast<size_t>(length));
        // Arrays are reported as "name[0]"; look them up by their plain name.
        if (key.size() > 3 && key.compare(key.size() - 3, 3, "[0]") == 0) key.resize(key.size() - 3);
        // GL accepts an array's plain name for its first element: "u_weights[0]" is stored as
        // "u_weights" with the location of element 0, and info.size holds the element count.
        info.location = glGetUniformLocation(m_program, key.c_str());
        m_uniforms[key] = info;
    }
    m_mvpLocation = getUniformLocation(kUniformMVPMatrix);
    m_textureLocation = getUniformLocation(kUniformTexture);
}

void GLProgram::use() {
    GLStateCache::getInstance()->useProgram(m_program);
}

GLint GLProgram::getUniformLocation(const std::string& name) const {
    const UniformInfo* info = getUniformInfo(name);
    return info ? info->location : -1;
}

const GLProgram::UniformInfo* GLProgram::getUniformInfo(const std::string& name) const {
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? nullptr : &it->second;
}

// Returns true when the caller has to send the value, and records it as sent. The first 0.5 for a
// location meets an empty entry, is stored as 4 bytes and returns true; a second 0.5 matches and
// returns false. GL keeps uniform values inside each program, so the record stays valid while
// other programs are used. Calling a setter while another program is in use would break it.
bool GLProgram::setUniformCached(GLint location, const void* data, size_t size) {
    if (location < 0) return false;
    auto& sent = m_sentValues[location];
    if (sent.size() == size && std::memcmp(sent.data(), data, size) == 0) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    sent.assign(bytes, bytes + size);
    return true;
}

void GLProgram::setUniformInt(GLint location, int value) {
    if (setUniformCached(location, &value, sizeof(value))) glUniform1i(location, value);
}

void GLProgram::setUniformFloat(GLint location, float value) {
    if (setUniformCached(location, &value, sizeof(value))) glUniform1f(location, value);
}

void GLProgram::setUniformVec2(GLint location, const Vec2& value) {
    float v[2] = {value.x, value.y};
    if (setUniformCached(location, v, sizeof(v))) glUniform2fv(location, 1, v);
}

void GLProgram::setUniformVec4(GLint location, const Vec4& value) {
    float v[4] = {value.x, value.y, value.z, value.w};
    if (setUniformCached(location, v, sizeof(v))) glUniform4fv(location, 1, v);
}

void GLProgram::setUniformMat4(GLint location, const Mat4& value) {
    // GL ES 2.0 accepts only GL_FALSE for the transpose argument, so value.m has to be in
    // column-major order already.
    if (setUniformCached(location, value.m, sizeof(value.m)))
        glUniformMatrix4fv(location, 1, GL_FALSE, value.m);
}

}  // namespace tin
