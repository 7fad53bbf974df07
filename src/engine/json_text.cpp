/*
 * Reads JSON text into Value trees and writes them back compactly. Parser is a recursive-descent
 * reader over one string_view with a single position, m_pos. Each parse function starts at its
 * opening character and moves m_pos forward. The first failure returns nothing, and that passes up
 * through every caller to document(). Objects are vectors of members, so order and duplicate names
 * are kept. Writing visits the variant, with writeNumber and writeString handling numbers and
 * escapes. The Value accessors read leniently, converting between types or returning the caller's
 * fallback.
 */
#include "engine/json_text.h"

#include "engine/byte_order_mark.h"
#include "engine/stored_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace JsonText {
namespace {

// The top level parses at depth 0 and each container adds one, so a value inside 65 nested
// containers is rejected, which bounds the recursion.
constexpr int kMaxDepth = 64;

// Static empties let array() and object() return a reference even for a value of another type.
const Array kNoArray;
const Object kNoObject;

class Parser {
public:
  explicit Parser(std::string_view text) : m_text(text) {}

  // The whole text must be used: "1 2" fails because m_pos stops before the "2".
  std::optional<Value> document() {
    auto value = parseValue(0);
    skipSpace();
    if (!value || m_pos != m_text.size())
      return std::nullopt;
    return value;
  }

private:
  void skipSpace() {
    while (m_pos < m_text.size() &&
           (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
      ++m_pos;
  }

  // Advances only on an exact match; near the end substr gives a shorter text, which never
  // matches.
  bool consume(std::string_view word) {
    if (m_text.substr(m_pos, word.size()) != word)
      return false;
    m_pos += word.size();
    return true;
  }

  std::optional<Value> parseValue(int depth) {
    if (depth > kMaxDepth)
      return std::nullopt;
    skipSpace();
    if (m_pos >= m_text.size())
      return std::nullopt;
    // Any other first character is tried as a number, and parseNumber rejects it when no digit
    // follows.
    switch (m_text[m_pos]) {
    case '{':
      return parseObject(depth);
    case '[':
      return parseArray(depth);
    case '"': {
      auto s = parseString();
      return s ? std::optional<Value>(Value(std::move(*s))) : std::nullopt;
    }
    case 't':
      return consume("true") ? std::optional<Value>(Value(true)) : std::nullopt;
    case 'f':
      return consume("false") ? std::optional<Value>(Value(false)) : std::nullopt;
    case 'n':
      return consume("null") ? std::optional<Value>(Value(nullptr)) : std::nullopt;
    default:
      return parseNumber();
    }
  }

  std::optional<Value> parseObject(int depth) {
    ++m_pos;
    Object members;
    skipSpace();
    // An empty object is accepted. A trailing comma, as in {"a":1,}, fails because the loop then
    // needs a quote.
    if (consume("}"))
      return Value(std::move(members));
    while (true) {
      skipSpace();
      if (m_pos >= m_text.size() || m_text[m_pos] != '"')
        return std::nullopt;
      auto name = parseString();
      skipSpace();
      if (!name || !consume(":"))
        return std::nullopt;
      auto value = parseValue(depth + 1);
      if (!value)
        return std::nullopt;
      members.push_back({std::move(*name), std::move(*value)});
      skipSpace();
      if (consume("}"))
        return Value(std::move(members));
      if (!consume(","))
        return std::nullopt;
    }
  }

  // A trailing comma, as in [1,], fails because parseValue sends the ']' to parseNumber, which
  // finds no digit.
  std::optional<Value> parseArray(int depth) {
    ++m_pos;
    Array items;
    skipSpace();
    if (consume("]"))
      return Value(std::move(items));
    while (true) {
      auto value = parseValue(depth + 1);
      if (!value)
        return std::nullopt;
      items.push_back(std::move(*value));
      skipSpace();
      if (consume("]"))
        return Value(std::move(items));
      if (!consume(","))
        return std::nullopt;
    }
  }

  std::optional<Value> parseNumber() {
    // JSON's grammar: -? (0 | [1-9][0-9]*) (.[0-9]+)? ([eE][+-]?[0-9]+)?
    const std::size_t start = m_pos;
    auto digits = [&] {
      const std::size_t from = m_pos;
      while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
        ++m_pos;
      return m_pos - from;
    };
    consume("-");
    const std::size_t intStart = m_pos;
    const std::size_t intDigits = digits();
    // A leading zero before more digits is rejected, so "01" fails while "0" and "0.5" pass; "+1"
    // fails here too, having no digit.
    if (intDigits == 0 || (intDigits > 1 && m_text[intStart] == '0'))
      return std::nullopt;
    // A point needs a digit after it: "1." fails.
    if (consume(".") && digits() == 0)
      return std::nullopt;
    if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
      ++m_pos;
      if (!consume("+"))
        consume("-");
      if (digits() == 0)
        return std::nullopt;
    }
    double value = 0;
    // from_chars reads exactly the span validated above, its minus sign included.
    const auto result = std::from_chars(m_text.data() + start, m_text.data() + m_pos, value);
    if (result.ec == std::errc::result_out_of_range)
      value = outOfRange(m_text.substr(start, m_pos - start));
    else if (result.ec != std::errc())
      return std::nullopt;
    return Value(value);
  }

  // A number beyond the doubles: a tiny one (a negative exponent or a zero
  // integer part) is a signed zero, a huge one the largest double.
  static double outOfRange(std::string_view number) {
    const bool negative = number.front() == '-';
    const auto digits = number.substr(negative ? 1 : 0);
    const auto e = digits.find_first_of("eE");
    // "1e-400" counts as tiny and gives 0.0, "-1e400" gives minus the largest double and
    // "0.0e-999" gives 0.0.
    const bool tiny = digits.front() == '0' || (e != std::string_view::npos && digits.substr(e + 1).starts_with('-'));
    const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::max();
    return negative ? -magnitude : magnitude;
  }

  // Needs exactly four hex digits of either case, e.g. "00e9" gives 0xE9; a shorter run or a sign
  // fails.
  std::optional<unsigned> hex4() {
    if (m_pos + 4 > m_text.size())
      return std::nullopt;
    unsigned code = 0;
    const auto result = std::from_chars(m_text.data() + m_pos, m_text.data() + m_pos + 4, code, 16);
    if (result.ec != std::errc() || result.ptr != m_text.data() + m_pos + 4)
      return std::nullopt;
    m_pos += 4;
    return code;
  }

  // Encodes a code point as UTF-8 of 1 to 4 bytes; 0xE9 gives 0xC3 0xA9.
  static void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::optional<std::string> parseString() {
    ++m_pos;
    std::string out;
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos++];
      if (c == '"')
        return out;
      // Raw control characters are rejected inside a string; bytes from 0x80 up are copied
      // unchanged.
      if (static_cast<unsigned char>(c) < 0x20)
        return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (m_pos >= m_text.size())
        return std::nullopt;
      const char e = m_text[m_pos++];
      switch (e) {
      case '"':
      case '\\':
      case '/':
        out += e;
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        auto code = hex4();
        if (!code || (*code >= 0xDC00 && *code <= 0xDFFF))
          return std::nullopt;
        if (*code >= 0xD800 && *code <= 0xDBFF) {
          if (!consume("\\u"))
            return std::nullopt;
          auto low = hex4();
          if (!low || *low < 0xDC00 || *low > 0xDFFF)
            return std::nullopt;
          code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
        }
        appendUtf8(out, *code);
        break;
      }
      default:
        return std::nullopt;
      }
    }
    // The text ended before the closing quote.
    return std::nullopt;
  }

  std::string_view m_text;
  std::size_t m_pos = 0;
};

void writeString(std::string& out, const std::string& s) {
  out += '"';
  for (const char c : s) {
    switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      if (static_cast<unsigned char>(c) < 0x20) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[(c >> 4) & 0xF];
        out += kHex[c & 0xF];
      } else {
        out += c;
      }
    }
  }
  out += '"';
}

void writeNumber(std::string& out, double d) {
  // JSON has no infinities and no NaN: the files hold only values a key can make.
  if (std::isnan(d))
    d = 0;
  d = Global_Methods::clampOverflow(d);
  std::array<char, 64> buf;
  // Negative zero keeps its sign: "-0" reads back as -0.0.
  const bool whole = d == std::trunc(d) && std::fabs(d) < 1e15 && !(d == 0 && std::signbit(d));
  const auto result = whole ? std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<long long>(d))
                            : std::to_chars(buf.data(), buf.data() + buf.size(), d);
  out.append(buf.data(), result.ptr);
}

} // namespace

// A number is true when nonzero, and a string only in the three listed spellings. Null, arrays,
// objects and other strings give the fallback.
bool Value::toBool(bool fallback) const {
  if (isBool())
    return std::get<bool>(m_data);
  if (isNumber())
    return std::get<double>(m_data) != 0;
  if (isString()) {
    const auto& s = std::get<std::string>(m_data);
    if (s == "true" || s == "True" || s == "TRUE")
      return true;
    if (s == "false" || s == "False" || s == "FALSE")
      return false;
  }
  return fallback;
}

// A string must be a finite number from its first character to its last, so "12abc", " 5", "+5"
// and "inf" give the fallback.
double Value::toDouble(double fallback) const {
  if (isNumber())
    return std::get<double>(m_data);
  if (isBool())
    return std::get<bool>(m_data) ? 1 : 0;
  if (isString()) {
    const auto& s = std::get<std::string>(m_data);
    double value = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (result.ec == std::errc() && result.ptr == s.data() + s.size() && std::isfinite(value))
      return value;
  }
  return fallback;
}

// NaN marks a failed read, so a non-numeric value, or a stored NaN, gives the fallback. The
// ±9.2e18 bound stays inside long long before the cast, and the cast truncates: 1e19 gives
// 9200000000000000000, and -2.7 gives -2.
long long Value::toInt(long long fallback) const {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double d = toDouble(nan);
  if (std::isnan(d))
    return fallback;
  constexpr double kLimit = 9.2e18;
  if (d >= kLimit)
    return static_cast<long long>(kLimit);
  if (d <= -kLimit)
    return -static_cast<long long>(kLimit);
  return static_cast<long long>(d);
}

// Numbers and booleans give their JSON text, e.g. 3.0 gives "3" and true gives "true".
std::string Value::toString(const std::string& fallback) const {
  if (isString())
    return std::get<std::string>(m_data);
  if (isNumber() || isBool())
    return Write(*this);
  return fallback;
}

const Array& Value::array() const { return isArray() ? *std::get<std::shared_ptr<Array>>(m_data) : kNoArray; }

const Object& Value::object() const { return isObject() ? *std::get<std::shared_ptr<Object>>(m_data) : kNoObject; }

// A linear search that returns the first member of that name; a non-object searches the empty
// kNoObject and returns nullptr.
const Value* Value::find(std::string_view name) const {
  for (const auto& member : object())
    if (member.name == name)
      return &member.value;
  return nullptr;
}

std::optional<Value> Parse(std::string_view text) { return Parser(ByteOrderMark::Stripped(text)).document(); }

std::string Write(const Value& value) {
  std::string out;
  // Recurses into arrays and objects, with commas and no white space. A parsed null is the
  // monostate and is written as "null".
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          out += "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, double>) {
          writeNumber(out, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          writeString(out, v);
        } else if constexpr (std::is_same_v<T, std::shared_ptr<Array>>) {
          out += '[';
          for (std::size_t i = 0; i < v->size(); ++i)
            out += (i ? "," : "") + Write((*v)[i]);
          out += ']';
        } else {
          out += '{';
          for (std::size_t i = 0; i < v->size(); ++i) {
            if (i)
              out += ',';
            writeString(out, (*v)[i].name);
            out += ':';
            out += Write((*v)[i].value);
          }
          out += '}';
        }
      },
      value.m_data);
  return out;
}

} // namespace JsonText
