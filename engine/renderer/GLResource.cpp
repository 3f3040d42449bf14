#include "engine/renderer/GLResource.h"

#include <unordered_set>
#include <vector>

#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLStateCache.h"

namespace tin {

namespace {

// Never destroyed: objects held by other statics may go at exit after it.
std::unordered_set<GLResource*>& live() {
    static auto* objects = new std::unordered_set<GLResource*>();
    return *objects;
}

// A restore may create or release objects of its own (a render target
// restoring its texture); work on a copy and skip those gone meanwhile.
template <typename Step>
void forEachLive(Step step) {
    std::vector<GLResource*> objects(live().begin(), live().end());
    for (GLResource* object : objects) {
        if (live().count(object)) step(object);
    }
}

}  // namespace

GLResource::GLResource(Stage stage) : m_stage(stage) {
    live().insert(this);
}

GLResource::~GLResource() {
    live().erase(this);
}

void GLResource::saveAllBeforeContextLoss() {
    forEachLive([](GLResource* object) { object->saveBeforeContextLoss(); });
}

void GLResource::restoreAllInNewContext() {
    // GL names the cache remembers belong to the old context.
    GLStateCache::getInstance()->resetForNewContext(GLStateCache::getInstance()->getDefaultFramebuffer());
    // A built-in program the old context's driver would not build may build in this one.
    GLProgramCache::getInstance()->forgetFailedBuiltIns();
    for (Stage stage : {Stage::Plain, Stage::Attaching}) {
        forEachLive([stage](GLResource* object) {
            if (object->m_stage == stage) object->restoreInNewContext();
        });
    }
}

void GLResource::dropAllSavedContents() {
    forEachLive([](GLResource* object) { object->dropSavedContents(); });
}

size_t GLResource::liveCount() {
    return live().size();
}

}  // namespace tin
