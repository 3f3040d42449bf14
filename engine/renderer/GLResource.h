#pragma once
// Objects that own GL names, and what happens to them when the context goes
// away under the game. A platform whose context can be destroyed while the
// game lives on (an Android device drops it on many phones when the app goes
// to the background) calls:
//
//   saveAllBeforeContextLoss()   while the old context is still current:
//                                whatever cannot be made again from a
//                                source (a render target's painting, a
//                                texture uploaded from memory) is read back;
//   restoreAllInNewContext()     once a new context is current: every
//                                object makes its names again, from its
//                                source or from what was read back. The
//                                names of the old context are forgotten,
//                                never deleted (in the new context the same
//                                numbers may already name other objects);
//                                a built-in program that failed to build
//                                in the old context is tried again.
//
// Textures and programs are restored before render targets, which attach
// their textures again. Main thread, like every GL object.
#include <cstddef>

namespace tin {

class GLResource {
public:
    enum class Stage { Plain, Attaching };

    explicit GLResource(Stage stage = Stage::Plain);
    virtual ~GLResource();
    GLResource(const GLResource&) = delete;
    GLResource& operator=(const GLResource&) = delete;

    // The old context is still current: keep what no source can give back.
    virtual void saveBeforeContextLoss() {}
    // A new context is current; make the object's names again.
    virtual void restoreInNewContext() = 0;
    // Drops what saveBeforeContextLoss kept (the context survived after all).
    virtual void dropSavedContents() {}

    static void saveAllBeforeContextLoss();
    static void restoreAllInNewContext();
    static void dropAllSavedContents();
    static size_t liveCount();

private:
    Stage m_stage;
};

}  // namespace tin
