#pragma once
// A host's loss of the GL context, as a phone does it when the app goes to
// the background: while the old context is still current its objects keep
// what no source gives back (one texture may fail to), a new context
// becomes the Director's and every object is made again in it. Two headless contexts take turns, so a test
// ends on the shared one the other tests use.
#include "engine/app/Director.h"
#include "engine/platform/GLContext.h"
#include "engine/renderer/GLResource.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "support/GLTestContext.h"

namespace colouring {

class ContextSwitch {
public:
    explicit ContextSwitch(tin::GLContext* shared) : m_shared(shared) {}
    ~ContextSwitch() {
        if (m_onOther) lose();
    }

    // With `forgotten`, that texture's texels were not read back first (its
    // read-back failed): it comes back blank.
    void lose(tin::Texture2D* forgotten = nullptr) {
        tin::GLResource::saveAllBeforeContextLoss();
        if (forgotten) forgotten->dropSavedContents();
        switchContexts();
    }
    // The host sees a new context without a pause first: nothing was read
    // back, only what has a source of its own comes back.
    void loseWithoutPause() { switchContexts(); }

private:
    void switchContexts() {
        tin::GLContext* next = m_onOther ? m_shared : other();
        tin::Director::getInstance()->setGLContext(next);
        tin::GLResource::restoreAllInNewContext();
        tin::Renderer::getInstance()->initGL(*next);
        m_onOther = !m_onOther;
    }

    // It lives as long as the process (tearing one down ends the display).
    tin::GLContext* other() {
        static tin::GLContext* made = [this] {
            tin::GLContext* context =
                tin::GLContext::createHeadless(tin::test::kTestScreenWidth, tin::test::kTestScreenHeight)
                    .release();
            m_shared->makeCurrent();  // making it made it current
            return context;
        }();
        return made;
    }

    tin::GLContext* m_shared;
    bool m_onOther = false;
};

}  // namespace colouring
