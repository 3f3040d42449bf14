#pragma once
// The Java host's picker of page images (com.common.android.game.PageImagePicker).
// The game's "pick a page image" opens the device's picker through it; the
// picked file comes back on the picker's reader thread as a Java stream,
// which is read here to its end and handed to the game's import on the main
// loop. Nothing here blocks the game's thread.
#include <jni.h>

#include <string>

namespace tin {

// The picker of the activity made last (a global reference is kept, the one
// before it released). Any thread.
void setPagePicker(JNIEnv* env, jobject picker);
// Asks the picker to open the device's picker; false (logged) without one.
bool openPagePicker();
// Reads `stream` (a java.io.InputStream) to its end, on the calling thread
// (never the game's), and posts the import of its bytes to the main loop; a
// stream longer than the import reads posts the refusal instead. When the
// stream throws, the exception is left pending for the Java caller and
// nothing is posted.
void importPageImageStream(JNIEnv* env, jobject stream, const std::string& name);
// The picked file could not be opened or read (`why`: the Java exception's
// words); its refusal is posted to the main loop.
void refusePageImage(const std::string& name, const std::string& why);

}  // namespace tin
