#include "cli/fields.h"

#include <charconv>

namespace karvelo::cli {

Field number_field(const char* name, const std::optional<double>& value, double scale) {
  Field f(name);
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
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string csv_quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

nlohmann::ordered_json fields_json(const std::vector<Field>& fields) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const Field& f : fields) {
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
    if (i) out += ',';
    if (fields[i].number) out += number(*fields[i].number);
    if (fields[i].text) out += csv_quoted(*fields[i].text);
    if (fields[i].flag) out += *fields[i].flag ? "true" : "false";
  }
  return out + "\r\n";
}

}  // namespace karvelo::cli
