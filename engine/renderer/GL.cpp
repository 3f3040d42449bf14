/*
 * Helpers around glGetString and glGetError, for use with the context current: one looks up an
 * extension, the other two empty GL's error flags.
 */
#include "engine/renderer/GL.h"

#include <cstring>

#include "engine/base/Log.h"

namespace tin {

// Matches whole words only, so a name that merely begins a longer one is passed over; a null or
// empty name is never found.
bool hasGLExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all || !name || !*name) return false;
    size_t length = std::strlen(name);
    for (const char* p = all; (p = std::strstr(p, name)) != nullptr; p += length) {
        bool startsWord = p == all || p[-1] == ' ';
        bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

namespace {

// A lost context keeps reporting errors; a bounded loop never hangs.
constexpr int kMaxErrorsRead = 16;

}  // namespace

// GL can hold several error flags and glGetError clears one per call, so reading goes on until
// none is left or the bound is reached. Each is logged; the first is returned.
GLenum checkGLError(const char* where) {
    GLenum first = GL_NO_ERROR;
    for (int i = 0; i < kMaxErrorsRead; ++i) {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        if (first == GL_NO_ERROR) first = error;
        TIN_LOGE("gl", "OpenGL error 0x%04X in %s", error, where);
    }
    return first;
}

void discardStaleGLErrors(const char* before) {
    for (int i = 0; i < kMaxErrorsRead; ++i) {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        TIN_LOGW("gl", "OpenGL error 0x%04X left by an earlier call, before %s", error, before);
    }
}

}  // namespace tin
