#include "text/print_using.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace karvelo {
namespace {

constexpr int kSignificant = 16;

// A positive finite magnitude as its 16 significant decimal digits:
// value = d1.d2...d16 x 10^exponent, d1 not zero.
struct Digits16 {
  std::string digits;
  int exponent = 0;
};

// Adds one unit in the last place of a digit string; returns true when the
// carry runs out of the front ("999" becomes "000").
bool increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

// The significant digits of a positive magnitude in scientific notation
// with `precision` digits behind the first; stores the decimal exponent.
// to_chars is exact and, unlike printf, never follows the user's locale.
std::string printed_digits(double magnitude, int precision, int& exponent) {
  // Room on the stack for the usual 21 digits; the exact expansion needs more.
  char stack[64];
  std::string heap;
  char* first = stack;
  char* last = stack + sizeof stack;
  if (precision + 16 > static_cast<int>(sizeof stack)) {
    heap.resize(static_cast<std::size_t>(precision) + 16);
    first = heap.data();
    last = first + heap.size();
  }
  const auto result =
      std::to_chars(first, last, magnitude, std::chars_format::scientific, precision);
  char* e_at = std::find(first, result.ptr, 'e');
  const char* power = e_at + 1;
  if (*power == '+') ++power;
  std::from_chars(power, result.ptr, exponent);
  std::string digits(1, first[0]);
  if (precision > 0) digits.append(first + 2, e_at);
  return digits;
}

// |x| to 16 significant digits, a 17th digit of 5 or more rounding up. The
// decision is taken on the exact binary value: 21 correctly rounded digits
// settle it unless digits 17 to 21 read "50000", and then the exact
// expansion (never more than 767 significant digits) does.
Digits16 sixteen_digits(double magnitude) {
  Digits16 d;
  std::string digits = printed_digits(magnitude, 20, d.exponent);
  if (digits.compare(kSignificant, 5, "50000") == 0) {
    digits = printed_digits(magnitude, 770, d.exponent);
  }
  const bool round_up = digits[kSignificant] >= '5';
  digits.resize(kSignificant);
  if (round_up && increment(digits)) {
    digits[0] = '1';
    ++d.exponent;
  }
  d.digits = std::move(digits);
  return d;
}

std::string exponent_text(int exponent) {
  std::string magnitude = std::to_string(std::abs(exponent));
  if (magnitude.size() < 2) magnitude.insert(0, "0");
  return (exponent < 0 ? "-" : "+") + magnitude;
}

// Where the one numeric field of a template lies.
struct Field {
  std::string_view before;
  std::string_view after;
  int width = 0;     // integer positions
  int decimals = 0;  // positions behind the point
};

std::size_t count_hashes(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && text[end] == '#')
    ++end;
  return end - from;
}

// The field is the first run of "#"; a "." directly followed by "#" makes the
// run behind it the decimals. Everything else is literal text.
Field parse_template(std::string_view tmpl) {
  Field field;
  const std::size_t start = tmpl.find('#');
  if (start == std::string_view::npos) {
    field.before = tmpl;
    return field;
  }
  field.before = tmpl.substr(0, start);
  std::size_t end = start + count_hashes(tmpl, start);
  field.width = static_cast<int>(end - start);
  if (end + 1 < tmpl.size() && tmpl[end] == '.' && tmpl[end + 1] == '#') {
    const std::size_t decimals = count_hashes(tmpl, end + 1);
    field.decimals = static_cast<int>(decimals);
    end += 1 + decimals;
  }
  field.after = tmpl.substr(end);
  return field;
}

// The 16-digit magnitude rounded to `decimals` places, written as the
// digits of magnitude x 10^decimals without leading zeros ("" for zero).
std::string scaled_to_decimals(const Digits16& d, int decimals) {
  const int kept = d.exponent + 1 + decimals;
  if (kept < 0) return {};
  if (kept >= kSignificant) {
    return d.digits + std::string(static_cast<std::size_t>(kept - kSignificant), '0');
  }
  std::string scaled = d.digits.substr(0, static_cast<std::size_t>(kept));
  if (d.digits[static_cast<std::size_t>(kept)] >= '5' && increment(scaled)) {
    scaled.insert(scaled.begin(), '1');
  }
  return scaled;
}

// "%", the sign and a mantissa of as many digits as the field has, for
// values far too wide for the field. The exponent has three digits from 100.
std::string exponent_form(const Digits16& d, bool negative, int field_digits) {
  const int count = std::clamp(field_digits, 1, kSignificant);
  std::string mantissa = d.digits.substr(0, static_cast<std::size_t>(count));
  int exponent = d.exponent;
  if (count < kSignificant && d.digits[static_cast<std::size_t>(count)] >= '5' &&
      increment(mantissa)) {
    mantissa[0] = '1';
    ++exponent;
  }
  mantissa.append(static_cast<std::size_t>(std::max(field_digits - count, 0)), '0');
  std::string out = negative ? "%-" : "%";
  out += mantissa[0];
  if (mantissa.size() > 1) out.append(".").append(mantissa, 1);
  return out + "D" + exponent_text(exponent);
}

// scaled_to_decimals's digits straight from the binary value, where that is
// sure to give the same: with up to three decimals, |x| 10^decimals below
// 10^15 is exact in extended precision, and rounding |x| to 16 significant
// digits first moves it by under 10^-15 of itself, so a fraction farther
// than that from a half rounds the same either way. False where it is not
// sure (the 16 digits are then worked out).
bool scaled_directly(double magnitude, int decimals, std::string& out) {
  static_assert(std::numeric_limits<long double>::digits >= 64);
  static constexpr long double kScale[] = {1, 10, 100, 1000};
  if (decimals < 0 || decimals > 3) return false;
  const long double y = static_cast<long double>(magnitude) * kScale[decimals];
  if (!(y < 1e15L)) return false;
  const long double whole = std::floor(y);
  const long double fraction = y - whole;
  if (std::fabs(fraction - 0.5L) <= 2e-15L * y + 1e-300L) return false;
  const auto n = static_cast<unsigned long long>(whole) + (fraction > 0.5L ? 1 : 0);
  out.clear();
  if (n == 0) return true;
  char digits[24];
  out.assign(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
  return true;
}

// The field's text: right-aligned with blanks while it fits, the minus sign
// taking an integer position; behind "%" once it does not.
std::string format_field(const Field& field, double x, bool direct) {
  if (std::isnan(x)) return "%NAN";
  if (std::isinf(x)) return x < 0 ? "%-INF" : "%INF";
  const int w = field.width;
  const int dec = field.decimals;
  std::string scaled;
  if (x != 0 && !(direct && scaled_directly(std::fabs(x), dec, scaled)))
    scaled = scaled_to_decimals(sixteen_digits(std::fabs(x)), dec);
  const int s = x < 0 ? 1 : 0;  // a negative value rounded to 0 keeps its sign
  const int length = static_cast<int>(scaled.size());
  const int i = std::max(length - dec, 0);
  const int over = i + s - w;  // positions needed beyond the field
  if (over > 4) return exponent_form(sixteen_digits(std::fabs(x)), s == 1, w + dec);

  std::string out;
  if (over > 0) out += '%';
  if (over < 0) out.append(static_cast<std::size_t>(i > 0 ? -over : w - s - 1), ' ');
  if (s == 1) out += '-';
  if (i > 0) {
    out.append(scaled, 0, static_cast<std::size_t>(i));
  } else if (over < 0) {
    out += '0';
  }
  if (dec > 0) {
    out += '.';
    out.append(static_cast<std::size_t>(std::max(dec - length, 0)), '0');
    out.append(scaled, static_cast<std::size_t>(i));
  }
  return out;
}

std::string format_with(std::string_view tmpl, double x, bool direct) {
  const Field field = parse_template(tmpl);
  std::string out(field.before);
  if (field.width == 0) return out;
  out += format_field(field, x, direct);
  out += field.after;
  return out;
}

}  // namespace

std::string format_using(std::string_view tmpl, double x) {
  return format_with(tmpl, x, true);
}

std::string format_using_by_digits(std::string_view tmpl, double x) {
  return format_with(tmpl, x, false);
}

std::string format_free_number(double x) {
  if (std::isnan(x)) return " NAN ";
  std::string out = x < 0 ? "-" : " ";
  if (std::isinf(x)) return out + "INF ";
  if (x == 0) return out + "0 ";

  const Digits16 d = sixteen_digits(std::fabs(x));
  const std::string digits = d.digits.substr(0, d.digits.find_last_not_of('0') + 1);
  const int n = static_cast<int>(digits.size());
  const int e = d.exponent - (n - 1);  // |x| = digits x 10^e
  const int whole = n + e;             // digits before the point
  if (std::abs(e) <= kSignificant && whole <= kSignificant) {
    if (whole <= 0) {
      out.append(".").append(static_cast<std::size_t>(-whole), '0').append(digits);
    } else if (whole >= n) {
      out.append(digits).append(static_cast<std::size_t>(whole - n), '0');
    } else {
      out.append(digits, 0, static_cast<std::size_t>(whole))
          .append(".")
          .append(digits, static_cast<std::size_t>(whole));
    }
  } else {
    out += digits[0];
    if (n > 1) out.append(".").append(digits, 1);
    out.append("D").append(exponent_text(d.exponent));
  }
  return out + " ";
}

}  // namespace karvelo
