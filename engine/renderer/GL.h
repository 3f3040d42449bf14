#pragma once
// The one place that pulls in the GL ES 2.0 headers: engine code includes
// this instead of the system headers so that every back end (Mesa, Android,
// a future WebGL build) sees the same declarations.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace tin {

// True when the current context's extension string lists `name`.
bool hasGLExtension(const char* name);

// Logs every pending GL error as "OpenGL error 0x%04X in <where>" and
// returns the first one (GL_NO_ERROR when there was none).
GLenum checkGLError(const char* where);

// Takes every error still pending from earlier calls off the queue (logged as
// a warning naming `before`), so the checkGLError that follows an operation
// reports that operation's errors only.
void discardStaleGLErrors(const char* before);

}  // namespace tin
