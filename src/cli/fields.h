// The writers of records (text/record.h), one for each format: the text
// (the record's display lines), CSV (RFC 4180: a header row of the fields'
// names, then a row of their values, groups flattened in place) and JSON
// (an object of the fields, indented by two). Numbers are written in plain
// decimal with the fewest digits that read back as the same double,
// yes/no values as true and false; an absent field is an empty CSV cell
// and no JSON key. Each has a streaming form for a long list: the CSV's
// header once and then a row as each record is made, and the JSON's
// document written field by field and a list item by item, so that no
// long output is ever held whole.
#ifndef KARVELO_CLI_FIELDS_H_
#define KARVELO_CLI_FIELDS_H_

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "text/record.h"

namespace karvelo::cli {

// The fewest digits in plain decimal that read back as the same double.
std::string number(double x);

// A number as the JSON writes it: an integer where the field is whole,
// else the shortest digits that read back with a decimal point ("15.0"),
// in plain decimal.
std::string json_number(double x, bool whole = false);

// `json` as the library writes a document (indented by two, ended by a
// newline) with its exponents written out in plain decimal: the bytes the
// JSON writer gives for the same values, for checking either against the
// other.
std::string json_document(const nlohmann::ordered_json& json);

// Composed lines (the degree sign as the byte kDegreeSign) as text, each
// ended by a newline, the sign shown as `degree`.
std::string lines_text(const std::vector<std::string>& lines, std::string_view degree);

// A CSV text field, quoted, inner quotes doubled (RFC 4180).
std::string csv_quoted(std::string_view text);

// The names as a CSV header row, and the values as a row (empty cells for
// fields without a value); each ended by CR LF. A group's fields stand in
// its place; a list has no CSV cells.
std::string fields_csv_header(const std::vector<Field>& fields);
std::string fields_csv_row(const std::vector<Field>& fields);
void append_csv_row(std::string& out, const std::vector<Field>& fields);
// A list's items (groups) as a table: the first one's names, then a row each.
std::string fields_csv_rows(const std::vector<Field>& items);

// The fields as one JSON document: an object, ended by a newline; and
// any value (a group, a list) as a document.
std::string fields_document(const std::vector<Field>& fields);
std::string json_value(const Field& value);
// A value as it stands `depth` levels into a document (its lines after the
// first indented to that depth), without a newline after it.
std::string json_text(const Field& value, int depth);

// A record in a format: its lines as text, its fields as a CSV header and
// one row, or as a JSON document.
std::string record_output(const Record& record, Format format, const TextStyle& style);

// A JSON document written as it is made: the top-level fields in order,
// and a list whose items are written one by one, each as soon as it is
// made, as the whole document would be written.
class JsonStream {
 public:
  explicit JsonStream(std::ostream& out) : out_(out) {}
  void field(const Field& f);
  void fields(const std::vector<Field>& fields);
  void begin_list(std::string_view name);
  // An object of `fields`, or a value, as the list's next item.
  void item(const std::vector<Field>& fields);
  void item(const Field& value);
  void end_list();
  // Closes the document, with its newline.
  void end();

 private:
  void key(std::string_view name);
  std::ostream& out_;
  bool any_field_ = false;
  bool any_item_ = false;
};

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_FIELDS_H_
