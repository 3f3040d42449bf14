#pragma once
// Intrusive reference counting for every engine object.
//
// Objects are born with a count of 1. `create()` functions hand them out
// autoreleased: the pool releases them when the frame's pool is drained, so
// an object nobody retained by then goes away. Containers (a node's children,
// caches) retain what they hold.
#include <cstddef>
#include <vector>

namespace tin {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Puts the object into the current autorelease pool; returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_refCount; }

protected:
    Ref() = default;

private:
    unsigned m_refCount = 1;
};

// The pool of objects to release at the end of the current frame. The
// Director drains it once per frame; tests drain it by hand. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    // Releases every pooled object once (objects pooled while draining are
    // released in the same drain).
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

// Two-phase construction: constructs T, runs `init(object)` and hands the
// object out autoreleased; when init answers false, deletes it and answers null.
template <typename T, typename Init>
T* createInitialised(Init&& init) {
    T* object = new T();
    if (init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same through T::init(args...).
template <typename T, typename... Args>
T* createAndInit(Args&&... args) {
    return createInitialised<T>([&](T* object) { return object->init(static_cast<Args&&>(args)...); });
}

template <typename T>
void safeRetain(T* p) {
    if (p) p->retain();
}
template <typename T>
void safeRelease(T*& p) {
    if (p) p->release();
    p = nullptr;
}

// Owning smart pointer for a Ref (retains on assignment, releases on reset).
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_p(p) { safeRetain(m_p); }  // NOLINT(google-explicit-constructor)
    RefPtr(const RefPtr& o) : m_p(o.m_p) { safeRetain(m_p); }
    RefPtr(RefPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    ~RefPtr() { safeRelease(m_p); }
    RefPtr& operator=(const RefPtr& o) {
        reset(o.m_p);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            safeRelease(m_p);
            m_p = o.m_p;
            o.m_p = nullptr;
        }
        return *this;
    }
    void reset(T* p = nullptr) {
        safeRetain(p);
        safeRelease(m_p);
        m_p = p;
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

}  // namespace tin
