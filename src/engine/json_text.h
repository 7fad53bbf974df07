#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A small JSON reader and writer that keeps the members of an object in their
// order: the state files and memory files are written member by member in a
// fixed order, and read in the order they stand.
namespace JsonText {

class Value;
struct Member;
using Array = std::vector<Value>;
using Object = std::vector<Member>;

class Value {
public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : m_data(b) {}
  Value(double d) : m_data(d) {}
  Value(int i) : m_data(static_cast<double>(i)) {}
  Value(long long i) : m_data(static_cast<double>(i)) {}
  Value(long i) : m_data(static_cast<double>(i)) {}
  Value(std::string s) : m_data(std::move(s)) {}
  Value(const char* s) : m_data(std::string(s)) {}
  Value(Array a) : m_data(std::make_shared<Array>(std::move(a))) {}
  Value(Object o) : m_data(std::make_shared<Object>(std::move(o))) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
  bool isBool() const { return std::holds_alternative<bool>(m_data); }
  bool isNumber() const { return std::holds_alternative<double>(m_data); }
  bool isString() const { return std::holds_alternative<std::string>(m_data); }
  bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(m_data); }
  bool isObject() const { return std::holds_alternative<std::shared_ptr<Object>>(m_data); }

  // Lenient reads: a value of another type converts where that makes sense
  // ("true"/"false" texts, numbers in text, booleans as 0/1), else the fallback.
  bool toBool(bool fallback = false) const;
  double toDouble(double fallback = 0) const;
  long long toInt(long long fallback = 0) const; // truncated toward zero, saturated
  std::string toString(const std::string& fallback = "") const;

  const Array& array() const;   // empty unless an array
  const Object& object() const; // empty unless an object
  // The first member of that name, or null when absent or not an object.
  const Value* find(std::string_view name) const;

private:
  friend std::string Write(const Value&);
  std::variant<std::monostate, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>> m_data;
};

struct Member {
  std::string name;
  Value value;
};

// Parses one JSON value (surrounding white space and leading UTF-8
// byte-order marks allowed); nothing on any syntax error, bad escape, invalid
// UTF-16 surrogate or nesting deeper than 64.
std::optional<Value> Parse(std::string_view text);

// Compact text: no white space between tokens, members in their order, doubles
// in their shortest form that reads back exactly, whole numbers without a point.
// A number is written as a key could make it: an infinity as the overflow
// value +-9.999999999E+99, NaN as 0; the text never holds null for a number.
std::string Write(const Value& value);

} // namespace JsonText
