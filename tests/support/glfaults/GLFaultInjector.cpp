// A GL driver that fails on purpose, for the tests: preloaded in front of the
// real libGLESv2 (LD_PRELOAD), it passes every call through until the fault
// it was told about is due, then fails the way a phone's driver does.
//
//   TINTARO_GL_FAULT=KIND[@AFTER][:always]
//
//   texture      glTexImage2D uploads nothing and glGetError reports
//                GL_OUT_OF_MEMORY
//   framebuffer  glCheckFramebufferStatus reports an incomplete attachment
//   readpixels   glReadPixels reads nothing and glGetError reports
//                GL_OUT_OF_MEMORY
//   compile      glCompileShader leaves the shader uncompiled, with a log
//   link         glLinkProgram leaves the program unlinked, with a log
//   lost         the context is lost: every later call does nothing, every
//                glGetError reports GL_CONTEXT_LOST, queries report failure
//   lost-at-readpixels
//                the same, from a glReadPixels on (it reads nothing)
//
// AFTER is how many calls of the kind's function succeed first (for `lost`,
// of any GL function; for `lost-at-readpixels`, of glReadPixels, so that
// the loss comes at the same moment of a session however many GL calls its
// frames make); the fault then strikes once, or on every later call with
// `:always` (a lost context is lost for good). Each fault is announced on
// stderr as "glfaults: KIND fault at call N".
//
// Tests that load the library can also choose the fault at run time with
// tinGLFaultSet(choice) (the same syntax; an empty one clears it).
#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

enum class Kind { None, Texture, Framebuffer, ReadPixels, Compile, Link, Lost, LostAtReadPixels };

constexpr GLenum kContextLost = 0x0507;  // GL_CONTEXT_LOST (KHR_robustness)
constexpr const char* kInjectedLog = "injected fault: the driver ran out of resources";

struct Fault {
    Kind kind = Kind::None;
    long after = 0;
    bool always = false;
    long calls = 0;  // calls of the kind's function seen so far
    bool lost = false;
    GLenum pendingError = GL_NO_ERROR;
    std::set<GLuint> brokenShaders;
    std::set<GLuint> brokenPrograms;
};

Fault& fault() {
    static Fault state;
    return state;
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Texture:
            return "texture";
        case Kind::Framebuffer:
            return "framebuffer";
        case Kind::ReadPixels:
            return "readpixels";
        case Kind::Compile:
            return "compile";
        case Kind::Link:
            return "link";
        case Kind::Lost:
            return "lost";
        case Kind::LostAtReadPixels:
            return "lost-at-readpixels";
        case Kind::None:
            break;
    }
    return "none";
}

bool parseChoice(const char* choice, Fault& out) {
    out = Fault();
    if (!choice || !*choice) return true;
    std::string text(choice);
    std::string mode;
    if (size_t colon = text.find(':'); colon != std::string::npos) {
        mode = text.substr(colon + 1);
        text.resize(colon);
    }
    if (size_t at = text.find('@'); at != std::string::npos) {
        char* end = nullptr;
        out.after = std::strtol(text.c_str() + at + 1, &end, 10);
        if (!end || *end || out.after < 0) return false;
        text.resize(at);
    }
    for (Kind kind : {Kind::Texture, Kind::Framebuffer, Kind::ReadPixels, Kind::Compile, Kind::Link,
                      Kind::Lost, Kind::LostAtReadPixels}) {
        if (text == kindName(kind)) out.kind = kind;
    }
    if (out.kind == Kind::None || (!mode.empty() && mode != "always" && mode != "once")) return false;
    out.always = mode == "always" || out.kind == Kind::Lost || out.kind == Kind::LostAtReadPixels;
    return true;
}

void configureFromEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        const char* choice = std::getenv("TINTARO_GL_FAULT");
        if (!parseChoice(choice, fault())) {
            std::fprintf(stderr, "glfaults: cannot read TINTARO_GL_FAULT=\"%s\"; no fault injected\n",
                         choice);
            fault() = Fault();
        }
    });
}

// Counts one call of the kind's function; true when this call must fail.
bool strikes(Kind kind) {
    configureFromEnvironment();
    Fault& f = fault();
    if (f.kind != kind) return false;
    long call = f.calls++;
    bool due = f.always ? call >= f.after : call == f.after;
    if (due) std::fprintf(stderr, "glfaults: %s fault at call %ld\n", kindName(kind), call);
    return due;
}

// Every call passes here first: true when the context is gone.
bool contextLost() {
    if (fault().lost) return true;
    if (!strikes(Kind::Lost)) return false;
    fault().lost = true;
    return true;
}

template <typename Fn>
Fn real(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "glfaults: the real %s is missing\n", name);
        std::abort();
    }
    return reinterpret_cast<Fn>(symbol);
}

}  // namespace

#define TIN_REAL(name) static auto real_##name = real<decltype(&name)>(#name)

// Calls whose only effect is on the context: skipped once it is lost.
#define TIN_PASS_VOID(name, params, args) \
    extern "C" void name params {         \
        TIN_REAL(name);                   \
        if (contextLost()) return;        \
        real_##name args;                 \
    }

// How many calls of the chosen kind's function the run made: what a test
// needs to aim a fault at a later place.
__attribute__((destructor)) static void reportCalls() {
    const Fault& f = fault();
    if (f.kind != Kind::None)
        std::fprintf(stderr, "glfaults: %ld %s calls in all\n", f.calls, kindName(f.kind));
}

extern "C" bool tinGLFaultSet(const char* choice) {
    configureFromEnvironment();
    Fault parsed;
    if (!parseChoice(choice, parsed)) return false;
    fault() = parsed;
    return true;
}

TIN_PASS_VOID(glActiveTexture, (GLenum texture), (texture))
TIN_PASS_VOID(glAttachShader, (GLuint program, GLuint shader), (program, shader))
TIN_PASS_VOID(glBindAttribLocation, (GLuint program, GLuint index, const GLchar* name),
              (program, index, name))
TIN_PASS_VOID(glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
TIN_PASS_VOID(glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
TIN_PASS_VOID(glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))
TIN_PASS_VOID(glBindTexture, (GLenum target, GLuint texture), (target, texture))
TIN_PASS_VOID(glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
TIN_PASS_VOID(glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
              (target, size, data, usage))
TIN_PASS_VOID(glClear, (GLbitfield mask), (mask))
TIN_PASS_VOID(glClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
TIN_PASS_VOID(glClearDepthf, (GLfloat d), (d))
TIN_PASS_VOID(glClearStencil, (GLint s), (s))
TIN_PASS_VOID(glColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a))
TIN_PASS_VOID(glDeleteFramebuffers, (GLsizei n, const GLuint* names), (n, names))
TIN_PASS_VOID(glDeleteProgram, (GLuint program), (program))
TIN_PASS_VOID(glDeleteRenderbuffers, (GLsizei n, const GLuint* names), (n, names))
TIN_PASS_VOID(glDeleteShader, (GLuint shader), (shader))
TIN_PASS_VOID(glDeleteTextures, (GLsizei n, const GLuint* names), (n, names))
TIN_PASS_VOID(glDisable, (GLenum cap), (cap))
TIN_PASS_VOID(glDisableVertexAttribArray, (GLuint index), (index))
TIN_PASS_VOID(glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),
              (mode, count, type, indices))
TIN_PASS_VOID(glEnable, (GLenum cap), (cap))
TIN_PASS_VOID(glEnableVertexAttribArray, (GLuint index), (index))
TIN_PASS_VOID(glFlush, (void), ())
TIN_PASS_VOID(glFramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum rbTarget, GLuint rb),
              (target, attachment, rbTarget, rb))
TIN_PASS_VOID(glFramebufferTexture2D,
              (GLenum target, GLenum attachment, GLenum texTarget, GLuint texture, GLint level),
              (target, attachment, texTarget, texture, level))
TIN_PASS_VOID(glGetActiveUniform,
              (GLuint program, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type,
               GLchar* name),
              (program, index, bufSize, length, size, type, name))
TIN_PASS_VOID(glGetIntegerv, (GLenum pname, GLint* data), (pname, data))
TIN_PASS_VOID(glPixelStorei, (GLenum pname, GLint param), (pname, param))
TIN_PASS_VOID(glRenderbufferStorage, (GLenum target, GLenum format, GLsizei width, GLsizei height),
              (target, format, width, height))
TIN_PASS_VOID(glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
TIN_PASS_VOID(glShaderSource,
              (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),
              (shader, count, string, length))
TIN_PASS_VOID(glStencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))
TIN_PASS_VOID(glStencilMask, (GLuint mask), (mask))
TIN_PASS_VOID(glStencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))
TIN_PASS_VOID(glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
TIN_PASS_VOID(glTexSubImage2D,
              (GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
               GLenum type, const void* pixels),
              (target, level, x, y, width, height, format, type, pixels))
TIN_PASS_VOID(glUniform1f, (GLint location, GLfloat v0), (location, v0))
TIN_PASS_VOID(glUniform1i, (GLint location, GLint v0), (location, v0))
TIN_PASS_VOID(glUniform2fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
TIN_PASS_VOID(glUniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
TIN_PASS_VOID(glUniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
              (location, count, transpose, value))
TIN_PASS_VOID(glUseProgram, (GLuint program), (program))
TIN_PASS_VOID(glVertexAttribPointer,
              (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
               const void* pointer),
              (index, size, type, normalized, stride, pointer))
TIN_PASS_VOID(glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

// Object names: a lost context makes none.
#define TIN_GEN(name)                                          \
    extern "C" void name(GLsizei n, GLuint* names) {           \
        TIN_REAL(name);                                        \
        if (!contextLost()) return real_##name(n, names);      \
        for (GLsizei i = 0; names && i < n; ++i) names[i] = 0; \
    }
TIN_GEN(glGenBuffers)
TIN_GEN(glGenFramebuffers)
TIN_GEN(glGenRenderbuffers)
TIN_GEN(glGenTextures)

extern "C" GLenum glGetError(void) {
    TIN_REAL(glGetError);
    if (contextLost()) return kContextLost;
    if (GLenum injected = fault().pendingError; injected != GL_NO_ERROR) {
        fault().pendingError = GL_NO_ERROR;
        return injected;
    }
    return real_glGetError();
}

extern "C" const GLubyte* glGetString(GLenum name) {
    TIN_REAL(glGetString);
    return contextLost() ? nullptr : real_glGetString(name);
}

extern "C" GLuint glCreateShader(GLenum type) {
    TIN_REAL(glCreateShader);
    return contextLost() ? 0 : real_glCreateShader(type);
}

extern "C" GLuint glCreateProgram(void) {
    TIN_REAL(glCreateProgram);
    return contextLost() ? 0 : real_glCreateProgram();
}

extern "C" GLint glGetUniformLocation(GLuint program, const GLchar* name) {
    TIN_REAL(glGetUniformLocation);
    return contextLost() ? -1 : real_glGetUniformLocation(program, name);
}

extern "C" GLenum glCheckFramebufferStatus(GLenum target) {
    TIN_REAL(glCheckFramebufferStatus);
    if (contextLost()) return 0;
    if (strikes(Kind::Framebuffer)) return GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT;
    return real_glCheckFramebufferStatus(target);
}

extern "C" void glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void* pixels) {
    TIN_REAL(glTexImage2D);
    if (contextLost()) return;
    if (strikes(Kind::Texture)) {
        fault().pendingError = GL_OUT_OF_MEMORY;
        return;
    }
    real_glTexImage2D(target, level, internalformat, width, height, border, format, type, pixels);
}

extern "C" void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                             void* pixels) {
    TIN_REAL(glReadPixels);
    if (!fault().lost && strikes(Kind::LostAtReadPixels)) fault().lost = true;
    if (contextLost()) return;
    if (strikes(Kind::ReadPixels)) {
        fault().pendingError = GL_OUT_OF_MEMORY;
        return;
    }
    real_glReadPixels(x, y, width, height, format, type, pixels);
}

extern "C" void glCompileShader(GLuint shader) {
    TIN_REAL(glCompileShader);
    if (contextLost()) return;
    if (strikes(Kind::Compile)) {
        fault().brokenShaders.insert(shader);
        return;
    }
    fault().brokenShaders.erase(shader);
    real_glCompileShader(shader);
}

extern "C" void glLinkProgram(GLuint program) {
    TIN_REAL(glLinkProgram);
    if (contextLost()) return;
    if (strikes(Kind::Link)) {
        fault().brokenPrograms.insert(program);
        return;
    }
    fault().brokenPrograms.erase(program);
    real_glLinkProgram(program);
}

namespace {

// The status and log queries of an object the fault left broken.
bool answerForBroken(bool broken, GLenum pname, GLenum statusName, GLint* params) {
    if (!broken || !params) return false;
    if (pname == statusName) {
        *params = GL_FALSE;
        return true;
    }
    if (pname == GL_INFO_LOG_LENGTH) {
        *params = static_cast<GLint>(std::strlen(kInjectedLog) + 1);
        return true;
    }
    return false;
}

void copyInjectedLog(GLsizei bufSize, GLsizei* length, GLchar* log) {
    if (bufSize <= 0 || !log) return;
    size_t n = std::strlen(kInjectedLog);
    if (n > static_cast<size_t>(bufSize - 1)) n = static_cast<size_t>(bufSize - 1);
    std::memcpy(log, kInjectedLog, n);
    log[n] = '\0';
    if (length) *length = static_cast<GLsizei>(n);
}

}  // namespace

extern "C" void glGetShaderiv(GLuint shader, GLenum pname, GLint* params) {
    TIN_REAL(glGetShaderiv);
    if (contextLost()) {
        if (params) *params = 0;
        return;
    }
    if (answerForBroken(fault().brokenShaders.count(shader) > 0, pname, GL_COMPILE_STATUS, params)) return;
    real_glGetShaderiv(shader, pname, params);
}

extern "C" void glGetProgramiv(GLuint program, GLenum pname, GLint* params) {
    TIN_REAL(glGetProgramiv);
    if (contextLost()) {
        if (params) *params = 0;
        return;
    }
    if (answerForBroken(fault().brokenPrograms.count(program) > 0, pname, GL_LINK_STATUS, params)) return;
    real_glGetProgramiv(program, pname, params);
}

extern "C" void glGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* log) {
    TIN_REAL(glGetShaderInfoLog);
    if (contextLost()) return copyInjectedLog(bufSize, length, log);
    if (fault().brokenShaders.count(shader)) return copyInjectedLog(bufSize, length, log);
    real_glGetShaderInfoLog(shader, bufSize, length, log);
}

extern "C" void glGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* log) {
    TIN_REAL(glGetProgramInfoLog);
    if (contextLost()) return copyInjectedLog(bufSize, length, log);
    if (fault().brokenPrograms.count(program)) return copyInjectedLog(bufSize, length, log);
    real_glGetProgramInfoLog(program, bufSize, length, log);
}
