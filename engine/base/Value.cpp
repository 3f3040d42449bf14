/*
 * Stores one dynamically typed value and converts it on request. The type tag decides which field
 * counts: scalars and strings sit inline, while lists and maps live on the heap behind owning
 * pointers. Copies are deep, so no two values share a container. Reading as another type falls
 * back to false, zero or empty, whereas mutable container access changes the value itself.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace tin {

namespace {
// The const container accessors return references to these when there is nothing to show, so they
// need to outlive the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Reals outside the 64-bit range (or NaN) come from outside files; casting
// them directly is undefined, so they saturate (NaN reads as 0).
long long saturatingInt64(double d) {
    if (std::isnan(d)) return 0;
    // The literal rounds to 2^63, one more than the largest long long, hence >= here. Values in
    // range lose their fraction towards zero: -2.7 gives -2.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(d);
}

std::string formatDouble(double d) {
    std::ostringstream out;
    out.precision(17);
    out << d;
    return out.str();
}
}  // namespace

Value::Value(ValueVector v) : m_type(Type::Vector), m_vector(new ValueVector(std::move(v))) {}
Value::Value(ValueMap v) : m_type(Type::Map), m_map(new ValueMap(std::move(v))) {}

Value::Value(const Value& o)
    : m_type(o.m_type), m_bool(o.m_bool), m_int(o.m_int), m_double(o.m_double), m_string(o.m_string) {
    if (o.m_vector) m_vector.reset(new ValueVector(*o.m_vector));
    if (o.m_map) m_map.reset(new ValueMap(*o.m_map));
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // The copy is complete before the old contents go, so a value can be assigned from an
        // element of its own list or map, and a failed allocation leaves it unchanged.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

bool Value::asBool() const {
    switch (m_type) {
        case Type::Bool:
            return m_bool;
        case Type::Integer:
            return m_int != 0;
        case Type::Float:
        case Type::Double:
            return m_double != 0.0;
        case Type::String:
            // The two words match exactly, case included; other text counts by its leading number,
            // so "2.5" is true while "0" and "yes" are false.
            return m_string == "true" || m_string == "YES" || std::atof(m_string.c_str()) != 0;
        default:
            return false;
    }
}

long long Value::asInt64() const {
    switch (m_type) {
        case Type::Bool:
            return m_bool ? 1 : 0;
        case Type::Integer:
            return m_int;
        case Type::Float:
        case Type::Double:
            return saturatingInt64(m_double);
        case Type::String:
            // Parsing stops at the first character that doesn't fit: "12.9" gives 12 and "abc"
            // gives 0.
            return std::atoll(m_string.c_str());
        default:
            return 0;
    }
}

int Value::asInt() const {
    return static_cast<int>(asInt64());
}

double Value::asDouble() const {
    switch (m_type) {
        case Type::Bool:
            return m_bool ? 1.0 : 0.0;
        case Type::Integer:
            // Integers beyond 2^53 may be rounded to the nearest double.
            return static_cast<double>(m_int);
        case Type::Float:
        case Type::Double:
            return m_double;
        case Type::String:
            return std::atof(m_string.c_str());
        default:
            return 0.0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

std::string Value::asString() const {
    switch (m_type) {
        case Type::Bool:
            return m_bool ? "true" : "false";
        case Type::Integer:
            return std::to_string(m_int);
        case Type::Float:
        case Type::Double:
            return formatDouble(m_double);
        case Type::String:
            return m_string;
        default:
            return "";
    }
}

const ValueVector& Value::asValueVector() const {
    return m_vector ? *m_vector : kEmptyVector;
}
// Turns a value of another type into an empty list, discarding what it held, so that the caller
// can append straight away. Code that merely inspects a value should go through the const
// overload.
ValueVector& Value::asValueVector() {
    if (!m_vector) {
        *this = Value(ValueVector());
    }
    return *m_vector;
}
const ValueMap& Value::asValueMap() const {
    return m_map ? *m_map : kEmptyMap;
}
ValueMap& Value::asValueMap() {
    if (!m_map) {
        *this = Value(ValueMap());
    }
    return *m_map;
}

bool Value::operator==(const Value& o) const {
    // No conversion takes place: Integer 1 differs from Double 1.0, and Float 0.5 from Double 0.5.
    if (m_type != o.m_type) return false;
    switch (m_type) {
        case Type::None:
            return true;
        case Type::Bool:
            return m_bool == o.m_bool;
        case Type::Integer:
            return m_int == o.m_int;
        case Type::Float:
        case Type::Double:
            return m_double == o.m_double;
        case Type::String:
            return m_string == o.m_string;
        case Type::Vector:
            // These are the const overloads, so comparing doesn't alter either side. Elements are
            // compared with this same operator, down through nested containers.
            return asValueVector() == o.asValueVector();
        case Type::Map:
            return asValueMap() == o.asValueMap();
    }
    return false;
}

}  // namespace tin
