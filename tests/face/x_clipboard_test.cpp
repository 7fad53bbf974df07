#include "face/x_clipboard.h"

#include "engine/unicode_digits.h"
#include "support/key_press.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The system's locale is the one the program runs under: set here, put back after.
class SystemLocale {
public:
  explicit SystemLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
  ~SystemLocale() { QLocale::setDefault(m_before); }
  SystemLocale(const SystemLocale&) = delete;
  SystemLocale& operator=(const SystemLocale&) = delete;

private:
  QLocale m_before;
};

std::optional<double> PastedText(const char* text) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
  return XClipboard::Pasted();
}

// Numbers as other programs write them under the user's locale: with the
// locale's own grouping, wherever it puts its separator, and its own digits.
TEST(XClipboard, PasteReadsTheSystemLocalesOwnNumbers) {
  ResetEngine();
  const struct {
    const char* locale;
    const char* text;
    std::optional<double> value;
  } rows[] = {
      {"en_IN", "12,34,567.5", 1234567.5},
      {"en_IN", "1,00,000", 100000},
      {"en_IN", "-9,87,65,43,210", -9876543210},
      {"en_IN", "12,3,456", std::nullopt},
      {"hi_IN", "\u0967,\u0968\u0969,\u096A\u096B\u096C", 123456},                                // Devanagari digits
      {"ar_EG", "\u0661\u066B\u0665", 1.5},                                                       // ١٫٥
      {"ar_EG", "\u0661\u0662\u0663", 123},                                                       // ١٢٣
      {"ar_EG", "\u0661\u066C\u0662\u0663\u0664\u066C\u0665\u0666\u0667\u066B\u0665", 1234567.5}, // ١٬٢٣٤٬٥٦٧٫٥
      {"de_DE", "1.234.567,5", 1234567.5},
      {"de_CH", "1\u2019234\u2019567.5", 1234567.5},
      {"en_US", "\uFF11\uFF12\uFF13.5", 123.5}, // full-width digits
  };
  for (const auto& row : rows) {
    const SystemLocale locale(row.locale);
    EXPECT_EQ(PastedText(row.text), row.value) << row.locale << " " << row.text;
  }
}

// The engine's table holds the decimal digits of Unicode 14, each with its
// value, and nothing else. Qt's data agrees on every code point Unicode 14
// assigned, whichever later Unicode it follows; digits that came after 14
// are not the table's.
TEST(XClipboard, EveryUnicode14DecimalDigitIsItsValue) {
  ASSERT_GE(QChar::currentUnicodeVersion(), QChar::Unicode_14_0) << "Qt's Unicode is older than the table's";
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const QChar::UnicodeVersion since = QChar::unicodeVersion(c);
    const bool inUnicode14 = since != QChar::Unicode_Unassigned && since <= QChar::Unicode_14_0;
    const bool digit = inUnicode14 && QChar::category(c) == QChar::Number_DecimalDigit;
    ASSERT_EQ(UnicodeDigits::Value(c), digit ? QChar::digitValue(c) : -1) << std::hex << static_cast<unsigned>(c);
  }
}

} // namespace
