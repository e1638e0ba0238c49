// Numbers through print-using templates, and the free number format in
// which prompts show a current value.
#ifndef KARVELO_TEXT_PRINT_USING_H_
#define KARVELO_TEXT_PRINT_USING_H_

#include <string>
#include <string_view>

namespace karvelo {

// Formats `x` through a template such as "###.#" or "0#": "#" is a digit
// position, a "." between digit positions the decimal point, everything else
// (a leading "0" included) literal text. The value is taken to 16
// significant digits and rounded half away from zero to the field; a value
// too wide for the field is shown behind a "%", and one more than four
// positions too wide as "%" and a mantissa of the field's digit count in
// "D" exponent form ("%1.000D+20" for "###.#"). Infinities and NaN take the
// field's place as "%INF", "%-INF" and "%NAN", with the literal text around
// them as usual. A template without "#" gives its text alone. The result
// never ends a line.
std::string format_using(std::string_view tmpl, double x);

// format_using with the 16 digits always worked out in full, where
// format_using reads the rounded field from the binary value whenever that
// is sure to give the same: the same text, for checking either against the
// other.
std::string format_using_by_digits(std::string_view tmpl, double x);

// The free number format: a sign position ("-" or a blank), the value to at
// most 16 significant digits without a leading zero (".5"), or in "D"
// exponent form when plain notation would need more, then one blank.
// Examples: " 30 ", "-12.25 ", " .5 ", " 1D+16 ". Infinities and NaN read
// " INF ", "-INF " and " NAN ".
std::string format_free_number(double x);

}  // namespace karvelo

#endif  // KARVELO_TEXT_PRINT_USING_H_
