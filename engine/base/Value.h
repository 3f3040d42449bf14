#pragma once
// A dynamically typed value: what property lists and configuration files
// read into. Maps keep their keys sorted so that written files are stable.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tin {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { None, Bool, Integer, Float, Double, String, Vector, Map };

    Value() = default;
    explicit Value(bool v) : m_type(Type::Bool), m_bool(v) {}
    explicit Value(int v) : m_type(Type::Integer), m_int(v) {}
    explicit Value(long long v) : m_type(Type::Integer), m_int(v) {}
    explicit Value(float v) : m_type(Type::Float), m_double(v) {}
    explicit Value(double v) : m_type(Type::Double), m_double(v) {}
    explicit Value(const char* v) : m_type(Type::String), m_string(v ? v : "") {}
    explicit Value(std::string v) : m_type(Type::String), m_string(std::move(v)) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Value(const Value& o);
    Value(Value&& o) noexcept = default;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept = default;
    ~Value() = default;

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::None; }

    // Conversions are lenient, as property-list readers expect: a string
    // "12" reads as 12, a number as its decimal text, "true" as true.
    bool asBool() const;
    int asInt() const;
    long long asInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Typed access to containers (an empty one when the type differs).
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    Type m_type = Type::None;
    bool m_bool = false;
    long long m_int = 0;
    double m_double = 0;
    std::string m_string;
    std::unique_ptr<ValueVector> m_vector;
    std::unique_ptr<ValueMap> m_map;
};

}  // namespace tin
