/*
 * Keeps the owner count inside the object and deletes it when the last owner lets go.
 * Autoreleasing passes the caller's count to the pool, which gives it back on clear(). The count
 * is not atomic, so one object must not be shared between threads.
 */
#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace tin {

Ref::~Ref() = default;

void Ref::retain() {
    TIN_ASSERT(m_refCount > 0, "retain of a released object");
    ++m_refCount;
}

void Ref::release() {
    TIN_ASSERT(m_refCount > 0, "release of a released object");
    if (m_refCount == 0) return;
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
    // Does not retain. Each entry stands for one release, so adding an object twice needs two
    // counts.
    m_objects.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing may destroy objects whose destructors autorelease others, so
    // take batches until the pool stays empty.
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(m_objects);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace tin
