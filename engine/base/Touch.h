#pragma once
// One finger on the screen. Locations are in design units with the origin at
// the bottom left of the design area (the coordinates nodes use).
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace tin {

class Touch : public Ref {
public:
    Touch(int id, const Vec2& location)
        : m_id(id), m_location(location), m_previous(location), m_start(location) {}

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    // Where the finger first touched down.
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }

    // The input layer moves the finger; the previous location becomes the
    // last one.
    void moveTo(const Vec2& location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

}  // namespace tin
