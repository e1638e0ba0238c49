// Records of named fields, for the commands whose CSV and JSON carry one
// value per name: numbers in plain decimal with the fewest digits that read
// back as the same double, the displayed strings beside them, yes/no
// values as true and false. A field may be empty where the value does not
// apply: an empty CSV cell, no JSON key.
#ifndef KARVELO_CLI_FIELDS_H_
#define KARVELO_CLI_FIELDS_H_

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvelo::cli {

// A named field of a record: a number, a displayed string or a flag, or
// none of them where the record has no such value. A record written out as
// a braced list takes each value by its type ({"lat", 41.5},
// {"lat_name", "N"}, {"contrary", false}); the *_field helpers take a value
// that may be missing.
struct Field {
  explicit Field(const char* n) : name(n) {}
  Field(const char* n, double x) : name(n), number(x) {}
  Field(const char* n, std::string s) : name(n), text(std::move(s)) {}
  Field(const char* n, const char* s) : name(n), text(s) {}
  Field(const char* n, bool b) : name(n), flag(b) {}

  const char* name;
  std::optional<double> number;
  std::optional<std::string> text;
  std::optional<bool> flag;
};

Field number_field(const char* name, const std::optional<double>& value, double scale = 1);
Field text_field(const char* name, std::optional<std::string> value);
Field flag_field(const char* name, std::optional<bool> value);

// The fewest digits in plain decimal that read back as the same double.
std::string number(double x);

// `json` as a document, indented by two and ended by a newline, with every
// number in plain decimal: the library writes small and large doubles in
// exponent form, which the command line's output never uses.
std::string json_document(const nlohmann::ordered_json& json);

// Composed lines (the degree sign as the byte kDegreeSign): as text, each
// ended by a newline, the sign shown as `degree`; and as the JSON array of
// the lines in UTF-8 that the documents carry under "lines".
std::string lines_text(const std::vector<std::string>& lines, std::string_view degree);
nlohmann::ordered_json lines_json(const std::vector<std::string>& lines);

// A CSV text field, quoted, inner quotes doubled (RFC 4180).
std::string csv_quoted(std::string_view text);

// The fields that hold a value, as the keys of one JSON object in order.
nlohmann::ordered_json fields_json(const std::vector<Field>& fields);

// The names as a CSV header row, and the values as a row (empty cells for
// fields without a value); each ended by CR LF.
std::string fields_csv_header(const std::vector<Field>& fields);
std::string fields_csv_row(const std::vector<Field>& fields);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_FIELDS_H_
