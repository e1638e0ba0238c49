/*
 * Turns records into CSV and JSON text. The three *_field builders carry a possibly missing value
 * into a Field, and the fields_* functions walk the vector in order, so a header and a row made
 * from the same list line up cell by cell. CSV cells get their plain decimals straight from
 * number(); a JSON value gets them later, when json_document rewrites the dumped text.
 */
#include "cli/fields.h"

#include <charconv>
#include <cstdlib>

#include "text/characters.h"

namespace karvelo::cli {

Field number_field(const char* name, const std::optional<double>& value, double scale) {
  Field f(name);
  // The scale touches only a value that is there; a missing one stays missing and does not become
  // 0.
  if (value) f.number = *value * scale;
  return f;
}

Field text_field(const char* name, std::optional<std::string> value) {
  Field f(name);
  f.text = std::move(value);
  return f;
}

Field flag_field(const char* name, std::optional<bool> value) {
  Field f(name);
  f.flag = value;
  return f;
}

std::string number(double x) {
  // Fixed notation can be long: the largest doubles take 309 digits, and the smallest start with
  // over 300 zeros after the point.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string json_document(const nlohmann::ordered_json& json) {
  const std::string dumped = json.dump(2);
  std::string out;
  out.reserve(dumped.size() + 1);
  bool in_string = false;
  for (std::size_t i = 0; i < dumped.size(); ++i) {
    const char ch = dumped[i];
    if (in_string) {
      out += ch;
      if (ch == '\\') {
        // An escape takes its next character along, so the quote in \" does not end the string.
        out += dumped[++i];
      } else if (ch == '"') {
        in_string = false;
      }
    } else if (ch == '"') {
      in_string = true;
      out += ch;
    } else if (ch == '-' || (ch >= '0' && ch <= '9')) {
      // Outside strings a digit or minus can only start a number. 1e-07 becomes 0.0000001; a token
      // without an exponent is copied untouched, so large integers lose no digits by passing
      // through a double.
      std::size_t end = i;
      bool exponent = false;
      while (end < dumped.size() &&
             std::string_view("+-.0123456789eE").find(dumped[end]) != std::string_view::npos) {
        exponent = exponent || dumped[end] == 'e' || dumped[end] == 'E';
        ++end;
      }
      const std::string token = dumped.substr(i, end - i);
      out += exponent ? number(std::strtod(token.c_str(), nullptr)) : token;
      // The loop's ++i then lands on the first character after the number.
      i = end - 1;
    } else {
      out += ch;
    }
  }
  return out + "\n";
}

std::string lines_text(const std::vector<std::string>& lines, std::string_view degree) {
  std::string out;
  for (const std::string& line : lines) {
    out += with_degree(line, degree);
    out += '\n';
  }
  return out;
}

nlohmann::ordered_json lines_json(const std::vector<std::string>& lines) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  // dump() throws by default on strings that are not UTF-8, hence the conversion here.
  for (const std::string& line : lines)
    array.push_back(to_utf8(line));
  return array;
}

std::string csv_quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    // N"E comes out as "N""E".
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

nlohmann::ordered_json fields_json(const std::vector<Field>& fields) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const Field& f : fields) {
    // A repeated name keeps its first place but takes the later value.
    if (f.number) j[f.name] = *f.number;
    if (f.text) j[f.name] = *f.text;
    if (f.flag) j[f.name] = *f.flag;
  }
  return j;
}

std::string fields_csv_header(const std::vector<Field>& fields) {
  std::string out;
  for (const Field& f : fields) {
    if (!out.empty()) out += ',';
    out += f.name;
  }
  return out + "\r\n";
}

std::string fields_csv_row(const std::vector<Field>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Tests the index, not out: an empty first cell still needs its comma, as in ",2".
    if (i) out += ',';
    if (fields[i].number) out += number(*fields[i].number);
    if (fields[i].text) out += csv_quoted(*fields[i].text);
    if (fields[i].flag) out += *fields[i].flag ? "true" : "false";
  }
  return out + "\r\n";
}

}  // namespace karvelo::cli
