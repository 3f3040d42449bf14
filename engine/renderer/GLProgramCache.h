#pragma once
// Programs by key. addGLProgram replaces the entry under a key (the old
// program is released; nodes that still use it keep it alive). The built-in
// quad programs are made on first request of their keys:
//
//   kPositionTextureColor           texture * vertex colour (sprites)
//   kPositionColor                  vertex colour only (colour layers)
//   kPositionTextureColorAlphaTest  as the first, discarding texels whose
//                                   alpha is not above "u_alphaValue"
//                                   (stencils of clipping nodes)
//
// Main thread, with the context current.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/renderer/GLProgram.h"

namespace tin {

class GLProgramCache {
public:
    static const char* const kPositionTextureColor;
    static const char* const kPositionColor;
    static const char* const kPositionTextureColorAlphaTest;

    static GLProgramCache* getInstance();

    // nullptr (with a logged reason) when there is no such program.
    GLProgram* getGLProgram(const std::string& key);
    // Retains `program`; replaces (and releases) any program under `key`.
    void addGLProgram(GLProgram* program, const std::string& key);
    void removeGLProgram(const std::string& key);
    // Releases every program (built-ins are made again on request).
    void purge();
    // A new context is current (GLResource::restoreAllInNewContext): a
    // built-in its driver would not build before is tried again on request.
    void forgetFailedBuiltIns() { m_failedBuiltIns.clear(); }
    size_t size() const { return m_programs.size(); }

private:
    GLProgramCache() = default;
    GLProgram* makeBuiltIn(const std::string& key);
    std::unordered_map<std::string, RefPtr<GLProgram>> m_programs;
    // Built-in programs the driver would not build: asked for again at every
    // draw, they are not rebuilt (nor logged) until purge() or a new context.
    std::unordered_set<std::string> m_failedBuiltIns;
};

}  // namespace tin
