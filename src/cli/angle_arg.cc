/*
 * Reads angles and minutes of arc typed on the command line and either returns checked numbers or
 * throws a UsageError built by refuse. Both parsers walk the text once with a Scanner, whose takes
 * consume what matches and otherwise leave the position alone, so optional parts can simply be
 * tried in order. Text left over at the end is refused. Signs and name letters are taken apart
 * from the digits, so limits are compared with magnitudes.
 */
#include "cli/angle_arg.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "core/answers.h"
#include "core/extended.h"

namespace karvelo::cli {
namespace {

// Reads the text left to right; every step either takes what it expects or
// leaves the position where it was.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool done() const { return at_ == text_.size(); }
  // A number taken so far had more digits than a double holds.
  bool too_large() const { return too_large_; }
  // Near the end substr returns only what is left, so a longer s fails to match instead of reading
  // past the text. An empty s would match without moving.
  bool take(std::string_view s) {
    if (text_.substr(at_, s.size()) != s) return false;
    at_ += s.size();
    return true;
  }
  bool take_blanks() {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] == ' ')
      ++at_;
    return at_ > start;
  }
  // A name letter, upper-cased, or nothing.
  std::optional<char> take_letter() {
    // Another letter is left in place, so the caller's done() check later refuses the text. The
    // cast is needed because isalpha is undefined for a negative char.
    if (done() || !std::isalpha(static_cast<unsigned char>(text_[at_]))) return std::nullopt;
    const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_])));
    if (ch != 'N' && ch != 'S' && ch != 'E' && ch != 'W') return std::nullopt;
    ++at_;
    return ch;
  }
  // Digits with an optional fraction; `whole` tells whether there was none.
  std::optional<double> take_number(bool& whole) {
    const std::size_t start = at_;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
      ++at_;
    const std::size_t digits = at_ - start;
    whole = true;
    if (at_ < text_.size() && text_[at_] == '.') {
      whole = false;
      ++at_;
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
        ++at_;
    }
    // A number needs at least one digit: "5." and ".5" pass, while "." alone puts the position
    // back.
    if (digits == 0 && at_ - start < 2) {
      at_ = start;
      return std::nullopt;
    }
    double value = 0;
    // from_chars leaves value unchanged when the result is out of range, so that case is settled
    // below: 1 followed by 400 zeros sets too_large_, while 0. followed by 400 zeros and a 1 reads
    // as 0.
    const std::from_chars_result read =
        std::from_chars(text_.data() + start, text_.data() + at_, value);
    if (read.ec == std::errc::result_out_of_range) {
      // Beyond a double either way: too large when a whole part is not 0,
      // else a fraction too small to hold, which is 0.
      const std::string_view whole_part = text_.substr(start, digits);
      too_large_ = too_large_ || whole_part.find_first_not_of('0') != std::string_view::npos;
      value = 0;
    }
    return value;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  // Stays set once raised, so one check after the last number covers degrees and minutes alike.
  bool too_large_ = false;
};

[[noreturn]] void refuse(std::string_view argument, std::string_view text, std::string_view why,
                         const char* expected, const char* example) {
  throw UsageError(std::string(argument) + " '" + std::string(text) + "': " + std::string(why) +
                   "; expected " + expected + ", e.g. " + std::string(argument) + " " + example);
}

// With max 90, signed values and letters "NS" the range reads "from -90 to 90 degrees or with a
// name letter N or S". The cast drops any fraction of max. letters must not be null; an empty
// string means none are accepted.
std::string expected_angle(const AngleKind& kind) {
  const std::string max = std::to_string(static_cast<int>(kind.max));
  std::string out = std::string(kind.what) + " from " + (kind.signed_value ? "-" + max : "0") +
                    " to " + max + " degrees";
  if (*kind.letters) {
    out += " or with a name letter ";
    out += kind.letters[0];
    out += " or ";
    out += kind.letters[1];
  }
  return out;
}

bool is_separator(Scanner& s, std::string_view local_degree) {
  // The emptiness test matters: taking an empty local_degree would succeed and count as a
  // separator that isn't there.
  return s.take("\u00B0") || (!local_degree.empty() && s.take(local_degree)) || s.take("d") ||
         s.take("D") || s.take(":") || s.take_blanks();
}

}  // namespace

AngleArg parse_angle(std::string_view text, const AngleKind& kind, std::string_view argument,
                     std::string_view local_degree) {
  const std::string expected = expected_angle(kind);
  auto fail = [&](std::string_view why) {
    refuse(argument, text, why, expected.c_str(), kind.example);
  };
  Scanner s(text);
  AngleArg angle;
  bool minus = s.take("-");
  if (!minus) s.take("+");
  std::optional<char> letter = s.take_letter();
  if (letter) s.take_blanks();
  bool whole = true;
  const std::optional<double> first = s.take_number(whole);
  if (!first) fail("not an angle");
  double degrees = *first;
  double minutes = 0;
  bool has_minutes = false;
  // A separator need not bring minutes: in "41.5 N" the blank is taken, no number follows, and the
  // letter is read further down. Only when minutes do follow must the degrees be whole.
  if (!s.done() && is_separator(s, local_degree)) {
    bool minutes_whole = true;
    if (const std::optional<double> m = s.take_number(minutes_whole)) {
      if (!whole) fail("the degrees must be whole when minutes follow");
      minutes = *m;
      has_minutes = true;
      if (!s.take("'")) s.take("m");
    }
  }
  s.take_blanks();
  // Tried only when no letter led, so "N41N" keeps its last letter and fails the done() check.
  if (!letter) letter = s.take_letter();
  if (!s.done()) fail("not an angle");
  // Must come before the values are used, since a number too large was stored as 0 and would pass
  // the range checks.
  if (s.too_large()) fail("out of range");
  if (has_minutes && minutes >= 60) fail("the minutes must be below 60");
  if (letter) {
    if (!*kind.letters) fail("this takes no name letter");
    const char positive = kind.letters[0];
    const char negative = kind.letters[1];
    if (*letter != positive && *letter != negative) fail("the name letter does not fit");
    if (minus) fail("a minus sign and a name letter together");
    angle.letter = std::string(1, *letter);
    angle.negative = *letter == negative;
  } else {
    angle.negative = minus;
  }
  if (minus && !kind.signed_value) fail("a minus sign is not allowed here");
  angle.degrees = angle_magnitude(degrees, minutes);
  // Without typed minutes they come from the fraction of the degrees: 41.5 gives 0.5 * 60 = 30.
  angle.minutes = has_minutes ? minutes : stored((Ext(degrees) - truncl(degrees)) * 60);
  if (!(angle.degrees <= kind.max)) fail("out of range");
  return angle;
}

// Takes a bare number with an optional sign; a unit mark after it is refused. max itself is
// accepted, and with signed_value so is -max.
double parse_minutes(std::string_view text, double max, bool signed_value,
                     std::string_view argument, const char* example) {
  const std::string range = std::to_string(static_cast<int>(max));
  const std::string expected_text =
      "minutes of arc from " + (signed_value ? "-" + range : std::string("0")) + " to " + range;
  Scanner s(text);
  const bool minus = s.take("-");
  if (!minus) s.take("+");
  bool whole = true;
  const std::optional<double> value = s.take_number(whole);
  if (!value || !s.done()) refuse(argument, text, "not a number", expected_text.c_str(), example);
  if (s.too_large()) refuse(argument, text, "out of range", expected_text.c_str(), example);
  if (minus && !signed_value)
    refuse(argument, text, "a minus sign is not allowed here", expected_text.c_str(), example);
  if (*value > max) refuse(argument, text, "out of range", expected_text.c_str(), example);
  return minus ? -*value : *value;
}

}  // namespace karvelo::cli
