#include "ui/number_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace karvelo {
namespace {

constexpr std::size_t kMaxSignificant = 18;
// Far beyond the range of a double, and small enough that adding the count
// of places of any text cannot overflow.
constexpr long long kExponentCap = 1'000'000'000;

bool is_leading_blank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n';
}
bool is_ignored(char ch) {
  return is_leading_blank(ch) || ch == '\r';
}
bool is_digit(char ch) {
  return ch >= '0' && ch <= '9';
}

int hex_value(char ch) {
  if (is_digit(ch)) return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// A converted value beyond the range of a double is held at the largest
// double of its sign; zero is always +0.
double finite_result(double value) {
  if (std::isinf(value)) return std::copysign(DBL_MAX, value);
  return value == 0 ? 0.0 : value;
}

// The hexadecimal digits of a whole number given in octal.
std::string octal_to_hex(const std::string& octal) {
  std::string bits;
  for (char ch : octal) {
    const int d = ch - '0';
    for (int b = 2; b >= 0; --b)
      bits += static_cast<char>('0' + ((d >> b) & 1));
  }
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    const int nibble = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 +
                       (bits[i + 3] - '0');
    hex += "0123456789abcdef"[nibble];
  }
  return hex;
}

// "&H..." (hexadecimal) or "&O..." / "&..." (octal) behind the "&": an
// unsigned whole number of any length, rounded to the nearest double.
double read_based(std::string_view text) {
  int base = 8;
  if (!text.empty() && (text[0] == 'H' || text[0] == 'h')) {
    base = 16;
    text.remove_prefix(1);
  } else if (!text.empty() && (text[0] == 'O' || text[0] == 'o')) {
    text.remove_prefix(1);
  }
  std::string digits;
  for (char ch : text) {
    const int d = hex_value(ch);
    if (d < 0 || d >= base) break;
    digits += ch;
  }
  if (digits.empty()) return 0;
  const std::string hex = base == 16 ? digits : octal_to_hex(digits);
  return finite_result(std::strtod(("0x" + hex).c_str(), nullptr));
}

// Reads a decimal number; blanks, tabs, line feeds and carriage returns are
// skipped wherever they stand.
class DecimalScanner {
 public:
  explicit DecimalScanner(std::string_view text) : text_(text) {}

  double read() {
    const bool negative = take_sign();
    read_mantissa();
    const long long exponent = read_exponent();
    if (digits_.empty()) return 0;  // no digit, or zeros only
    const long long power = std::clamp(places_ + exponent, -kExponentCap, kExponentCap);
    const std::string normalized = (negative ? "-" : "") + digits_ + "e" + std::to_string(power);
    return finite_result(std::strtod(normalized.c_str(), nullptr));
  }

 private:
  // The next character that is not skipped, or '\0' at the end.
  char peek() {
    while (pos_ < text_.size() && is_ignored(text_[pos_]))
      ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  bool take_sign() {
    const char ch = peek();
    if (ch != '+' && ch != '-') return false;
    ++pos_;
    return ch == '-';
  }

  // Up to 18 significant digits go into digits_; places_ is the power of
  // ten that scales them to the value read.
  void read_mantissa() {
    bool point = false;
    for (char ch = peek(); is_digit(ch) || (ch == '.' && !point); ch = peek()) {
      ++pos_;
      if (ch == '.') {
        point = true;
      } else if (digits_.empty() && ch == '0') {
        if (point) --places_;
      } else if (digits_.size() < kMaxSignificant) {
        digits_ += ch;
        if (point) --places_;
      } else if (!point) {
        ++places_;
      }
    }
  }

  // "E" or "D" in either case, an optional sign and digits; a letter alone
  // gives 0. Digits beyond any useful size saturate.
  long long read_exponent() {
    const char letter = peek();
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return 0;
    ++pos_;
    const bool negative = take_sign();
    long long exponent = 0;
    for (char ch = peek(); is_digit(ch); ch = peek()) {
      ++pos_;
      exponent = std::min(exponent * 10 + (ch - '0'), kExponentCap);
    }
    return negative ? -exponent : exponent;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string digits_;
  long long places_ = 0;
};

}  // namespace

double read_number(std::string_view text) {
  while (!text.empty() && is_leading_blank(text.front()))
    text.remove_prefix(1);
  if (!text.empty() && text.front() == '&') return read_based(text.substr(1));
  return DecimalScanner(text).read();
}

}  // namespace karvelo
