/*
 * Hands out shared programs by key and builds the three quad programs when they are first asked
 * for. getGLProgram() looks among the stored programs, then among the keys known to fail, and only
 * then calls makeBuiltIn(), which stores what it builds. Callers get a plain pointer, so one that
 * keeps a program past a removal or purge needs its own reference.
 */
#include "engine/renderer/GLProgramCache.h"

#include "engine/base/Log.h"

namespace tin {

const char* const GLProgramCache::kPositionTextureColor = "tin.PositionTextureColor";
const char* const GLProgramCache::kPositionColor = "tin.PositionColor";
const char* const GLProgramCache::kPositionTextureColorAlphaTest = "tin.PositionTextureColorAlphaTest";

namespace {

const char* const kTextureColorFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

const char* const kColorFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

const char* const kTextureColorAlphaTestFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= u_alphaValue) discard;
    gl_FragColor = v_fragmentColor * texel;
}
)";

}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
    // Never destroyed: no GL calls during exit, when the context may be gone.
    static GLProgramCache* cache = new GLProgramCache();
    return cache;
}

GLProgram* GLProgramCache::makeBuiltIn(const std::string& key) {
    const char* fragment = nullptr;
    if (key == kPositionTextureColor) fragment = kTextureColorFragment;
    if (key == kPositionColor) fragment = kColorFragment;
    if (key == kPositionTextureColorAlphaTest) fragment = kTextureColorAlphaTestFragment;
    if (!fragment) return nullptr;
    GLProgram* program = GLProgram::createWithFragmentSource(fragment);
    if (program) m_programs[key] = program;
    return program;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    auto it = m_programs.find(key);
    // Stored programs come first, so one added under a key that failed earlier, or under a
    // built-in key, is the one returned.
    if (it != m_programs.end()) return it->second.get();
    if (m_failedBuiltIns.count(key)) return nullptr;
    GLProgram* program = makeBuiltIn(key);
    if (!program) {
        TIN_LOGW("shader", "no program under the key \"%s\"; what draws with it draws nothing", key.c_str());
        // Unknown keys are recorded here as well as failed builds, so the warning appears once per
        // key rather than at each draw.
        m_failedBuiltIns.insert(key);
    }
    return program;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) {
        TIN_LOGW("shader", "not caching a null program under \"%s\"", key.c_str());
        return;
    }
    m_programs[key] = program;
}

void GLProgramCache::removeGLProgram(const std::string& key) {
    // Removing a built-in does not disable it: the next request for its key builds a new program,
    // while holders of the old one keep theirs.
    m_programs.erase(key);
}

void GLProgramCache::purge() {
    m_programs.clear();
    m_failedBuiltIns.clear();
}

}  // namespace tin
