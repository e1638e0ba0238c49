// A computed result walked once into a record: ordered named fields, each
// a number (with its unit where it has one), a displayed string, a flag,
// JSON's null or nothing at all; groups of fields; lists of values and of
// groups; and the display lines. The text, CSV and JSON of every command
// and the drawings' captions are renderings of records, so that each value
// has one text wherever it is shown.
//
// Texts in a record are as written out (UTF-8, the degree sign included);
// the display lines are composed lines (the degree sign as kDegreeSign),
// shown as the text view's style asks.
#ifndef KARVELO_TEXT_RECORD_H_
#define KARVELO_TEXT_RECORD_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvelo {

// A named field. A leaf holds at most one of a number, a text or a flag;
// a leaf with none is absent (an empty CSV cell, no JSON key) unless it is
// `null` (an empty CSV cell, a JSON null). A group holds named fields (a
// JSON object); a list holds unnamed fields (a JSON array of leaves or of
// groups). A braced field takes its value by type ({"lat", 41.5},
// {"lat_name", "N"}, {"contrary", false}, {"number", 38}: a whole number
// is written without a decimal point in JSON).
struct Field {
  enum class Kind { leaf, group, list };
  static constexpr unsigned char kCsvView = 1, kJsonView = 2, kEveryView = 3;

  explicit Field(std::string n) : name(std::move(n)) {}
  Field(std::string n, double x) : name(std::move(n)), number(x) {}
  Field(std::string n, int x) : name(std::move(n)), number(x), whole(true) {}
  Field(std::string n, long x) : name(std::move(n)), number(double(x)), whole(true) {}
  Field(std::string n, unsigned long x) : name(std::move(n)), number(double(x)), whole(true) {}
  Field(std::string n, std::string s) : name(std::move(n)), text(std::move(s)) {}
  Field(std::string n, const char* s) : name(std::move(n)), text(s) {}
  Field(std::string n, bool b) : name(std::move(n)), flag(b) {}

  std::string name;
  Kind kind = Kind::leaf;
  std::optional<double> number;
  bool whole = false;  // written as an integer
  // "deg", "nm", "min", ... where the number has one; the CSV's and the
  // JSON's names carry it for the reader ("intercept_nm").
  const char* unit = nullptr;
  std::optional<std::string> text;
  bool word = false;  // a keyword or a time: its CSV cell unquoted
  std::optional<bool> flag;
  bool null = false;
  std::vector<Field> items;  // a group's fields, or a list's items
  // The CSV's name where it is not `name`: the flat name of a field that
  // the JSON shows inside a group (see `within`).
  const char* flat = nullptr;
  // The JSON shows the field inside an object of this name, gathered with
  // every other field of the record `within` it at the place of the first.
  const char* within = nullptr;
  // The formats that show the field: a record serving both a CSV row and a
  // JSON object may carry a field for one of them only.
  unsigned char views = kEveryView;

  bool has_value() const { return number || text || flag || null || kind != Kind::leaf; }
  std::string_view csv_name() const { return flat ? std::string_view(flat) : name; }
};

// The fields that take a value that may be missing: absent where it is.
Field number_field(std::string name, const std::optional<double>& value, double scale = 1);
Field text_field(std::string name, std::optional<std::string> value);
Field flag_field(std::string name, std::optional<bool> value);
// A field of JSON null where the value is missing.
Field number_or_null(std::string name, const std::optional<double>& value);
Field null_field(std::string name);
// A group of named fields, and a list of items (their names unused).
Field group_field(std::string name, std::vector<Field> fields);
Field list_field(std::string name, std::vector<Field> items);
// A list of texts: composed lines given as UTF-8 ("lines"), or texts as
// they are.
Field lines_field(const std::vector<std::string>& composed_lines, std::string name = "lines");
Field texts_field(std::string name, const std::vector<std::string>& texts);
// The text as a keyword (or a time), written in CSV without quotes.
Field word(Field f);
// The field shown only in the CSV, or only in the JSON.
Field csv_only(Field f);
Field json_only(Field f);

// The field of that name among `fields` (the first), or none; and its
// text, or "" where it has none.
const Field* find_field(const std::vector<Field>& fields, std::string_view name);
std::string field_text(const std::vector<Field>& fields, std::string_view name);

// A result's record: its fields and the lines its text view shows.
struct Record {
  std::vector<Field> fields;
  std::vector<std::string> lines;

  // The field of that name (the first), or none.
  const Field* find(std::string_view name) const;
};

}  // namespace karvelo

#endif  // KARVELO_TEXT_RECORD_H_
