/*
 * Writes trees of Field values as JSON or CSV, and plain lines as text. For JSON, append_object
 * and append_json call each other down through groups and lists; for CSV, a pair of walkers
 * flattens groups into columns. The helpers append to the caller's string, so nested values need
 * no strings of their own. Finite numbers come out without exponents in both formats. JsonStream
 * writes the same JSON layout piece by piece to a stream: begin_list comes before its items,
 * end_list after them, and end last.
 */
#include "cli/fields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "text/characters.h"

namespace karvelo::cli {
namespace {

void append_quoted_json(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char ch : text) {
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20) {
          out += "\\u00";
          out += kHex[(ch >> 4) & 15];
          out += kHex[ch & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void append_indent(std::string& out, int depth) {
  out.append(static_cast<std::size_t>(2 * depth), ' ');
}

void append_number(std::string& out, double x) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
  out.append(buffer, result.ptr);
}

// json_number's digits appended, without a string of their own.
void append_json_number(std::string& out, double x, bool whole) {
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  char buffer[64];
  // A whole number drops its decimal point: 37 is written 37, where the route below gives 37.0.
  // The cast cuts off a fraction, and x must fit a long long.
  if (whole) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(x));
    out.append(buffer, result.ptr);
    return;
  }
  const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, x);
  const std::string_view shortest(buffer, static_cast<std::size_t>(end - buffer));
  // The shortest form turns to an exponent for very small and very large values: 0.00001 arrives
  // as 1e-05 and is written again in fixed notation.
  if (shortest.find_first_of("eE") != std::string_view::npos) {
    append_number(out, x);
  } else {
    out += shortest;
  }
}

void append_json(std::string& out, const Field& f, int depth);

// A group's fields as an object, those `within` one name gathered into an
// object at the place of the first.
void append_object(std::string& out, const std::vector<Field>& fields, int depth) {
  bool any = false;
  std::vector<const char*> gathered;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    if (!f.has_value() || !(f.views & Field::kJsonView)) continue;
    // Fields a, b within x, c, d within x give a, then x holding b and d, then c. Names are
    // compared as text, since equal names may be different pointers.
    if (f.within) {
      bool seen = false;
      for (const char* g : gathered)
        seen = seen || std::string_view(g) == f.within;
      if (seen) continue;
      gathered.push_back(f.within);
    }
    out += any ? ",\n" : "{\n";
    any = true;
    append_indent(out, depth + 1);
    if (!f.within) {
      append_quoted_json(out, f.name);
      out += ": ";
      append_json(out, f, depth + 1);
      continue;
    }
    append_quoted_json(out, f.within);
    out += ": ";
    std::vector<Field> inner;
    for (std::size_t j = i; j < fields.size(); ++j) {
      if (fields[j].within && std::string_view(fields[j].within) == f.within &&
          (fields[j].views & Field::kJsonView)) {
        inner.push_back(fields[j]);
        // Cleared so that the recursive call writes the field under its own name; left set, it
        // would be gathered again without end.
        inner.back().within = nullptr;
      }
    }
    append_object(out, inner, depth + 1);
  }
  if (!any) {
    out += "{}";
    return;
  }
  out += '\n';
  append_indent(out, depth);
  out += '}';
}

void append_json(std::string& out, const Field& f, int depth) {
  switch (f.kind) {
    case Field::Kind::group:
      append_object(out, f.items, depth);
      return;
    case Field::Kind::list:
      if (f.items.empty()) {
        out += "[]";
        return;
      }
      out += "[\n";
      for (std::size_t i = 0; i < f.items.size(); ++i) {
        if (i) out += ",\n";
        append_indent(out, depth + 1);
        append_json(out, f.items[i], depth + 1);
      }
      out += '\n';
      append_indent(out, depth);
      out += ']';
      return;
    case Field::Kind::leaf:
      break;
  }
  // A leaf with no number, text or flag is written as null, which keeps its place in a list.
  if (f.number) {
    append_json_number(out, *f.number, f.whole);
  } else if (f.text) {
    append_quoted_json(out, *f.text);
  } else if (f.flag) {
    out += *f.flag ? "true" : "false";
  } else {
    out += "null";
  }
}

void append_csv_quoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

// Must skip and descend exactly as append_csv_values does, or the names no longer stand over their
// values. The reference first is shared through nested groups, so a comma parts a group's last
// column from the next one outside it.
void append_csv_names(std::string& out, const std::vector<Field>& fields, bool& first) {
  for (const Field& f : fields) {
    if (f.kind == Field::Kind::list || !(f.views & Field::kCsvView)) continue;
    if (f.kind == Field::Kind::group) {
      append_csv_names(out, f.items, first);
      continue;
    }
    if (!first) out += ',';
    first = false;
    out += f.csv_name();
  }
}

void append_csv_values(std::string& out, const std::vector<Field>& fields, bool& first) {
  for (const Field& f : fields) {
    if (f.kind == Field::Kind::list || !(f.views & Field::kCsvView)) continue;
    if (f.kind == Field::Kind::group) {
      append_csv_values(out, f.items, first);
      continue;
    }
    // The comma goes out even when the field has no value, leaving an empty cell so that later
    // columns keep their place.
    if (!first) out += ',';
    first = false;
    if (f.number) append_number(out, *f.number);
    // A word goes bare, so it must hold no comma, quote or line break.
    if (f.text && f.word) out += *f.text;
    if (f.text && !f.word) append_csv_quoted(out, *f.text);
    if (f.flag) out += *f.flag ? "true" : "false";
  }
}

}  // namespace

std::string number(double x) {
  std::string out;
  append_number(out, x);
  return out;
}

std::string json_number(double x, bool whole) {
  std::string out;
  append_json_number(out, x, whole);
  return out;
}

// Copies nlohmann's dump and rewrites just the numbers with an exponent, so 1e-05 becomes 0.00001.
// Strings are tracked because digits inside them must stay as they are.
std::string json_document(const nlohmann::ordered_json& json) {
  const std::string dumped = json.dump(2);
  std::string out;
  out.reserve(dumped.size() + 1);
  bool in_string = false;
  for (std::size_t i = 0; i < dumped.size(); ++i) {
    const char ch = dumped[i];
    if (in_string) {
      out += ch;
      // The character after a backslash is copied with it, so an escaped quote does not end the
      // string.
      if (ch == '\\') {
        out += dumped[++i];
      } else if (ch == '"') {
        in_string = false;
      }
    } else if (ch == '"') {
      in_string = true;
      out += ch;
    } else if (ch == '-' || (ch >= '0' && ch <= '9')) {
      std::size_t end = i;
      bool exponent = false;
      while (end < dumped.size() &&
             std::string_view("+-.0123456789eE").find(dumped[end]) != std::string_view::npos) {
        exponent = exponent || dumped[end] == 'e' || dumped[end] == 'E';
        ++end;
      }
      const std::string token = dumped.substr(i, end - i);
      out += exponent ? number(std::strtod(token.c_str(), nullptr)) : token;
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

std::string csv_quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

std::string fields_csv_header(const std::vector<Field>& fields) {
  std::string out;
  bool first = true;
  append_csv_names(out, fields, first);
  return out + "\r\n";
}

std::string fields_csv_row(const std::vector<Field>& fields) {
  std::string out;
  append_csv_row(out, fields);
  return out;
}

void append_csv_row(std::string& out, const std::vector<Field>& fields) {
  bool first = true;
  append_csv_values(out, fields, first);
  out += "\r\n";
}

// The header comes from the first item alone, so the items must share the same columns in the same
// order. Without items there is not even a header.
std::string fields_csv_rows(const std::vector<Field>& items) {
  if (items.empty()) return "";
  std::string out = fields_csv_header(items.front().items);
  for (const Field& item : items)
    out += fields_csv_row(item.items);
  return out;
}

std::string fields_document(const std::vector<Field>& fields) {
  std::string out;
  append_object(out, fields, 0);
  return out + "\n";
}

std::string json_text(const Field& value, int depth) {
  std::string out;
  append_json(out, value, depth);
  return out;
}

std::string json_value(const Field& value) {
  std::string out;
  append_json(out, value, 0);
  return out + "\n";
}

std::string record_output(const Record& record, Format format, const TextStyle& style) {
  switch (format) {
    case Format::text:
      return lines_text(record.lines, style.degree);
    case Format::csv:
      return fields_csv_header(record.fields) + fields_csv_row(record.fields);
    case Format::json:
      break;
  }
  return fields_document(record.fields);
}

void JsonStream::key(std::string_view name) {
  std::string out = any_field_ ? ",\n  " : "{\n  ";
  any_field_ = true;
  append_quoted_json(out, name);
  out += ": ";
  out_ << out;
}

void JsonStream::field(const Field& f) {
  // Tested before key, which writes the comma and the name at once; a skipped field must leave
  // neither.
  if (!f.has_value() || !(f.views & Field::kJsonView)) return;
  key(f.name);
  std::string out;
  append_json(out, f, 1);
  out_ << out;
}

void JsonStream::fields(const std::vector<Field>& fields) {
  for (const Field& f : fields)
    field(f);
}

void JsonStream::begin_list(std::string_view name) {
  key(name);
  out_ << '[';
  // One flag serves the list now open, so it is reset here; lists may follow one another but not
  // nest.
  any_item_ = false;
}

void JsonStream::item(const std::vector<Field>& fields) {
  std::string out = any_item_ ? ",\n    " : "\n    ";
  any_item_ = true;
  // Depth 2 matches the four spaces written before the item, so its inner lines and closing brace
  // align as in fields_document.
  append_object(out, fields, 2);
  out_ << out;
}

void JsonStream::item(const Field& value) {
  std::string out = any_item_ ? ",\n    " : "\n    ";
  any_item_ = true;
  append_json(out, value, 2);
  out_ << out;
}

void JsonStream::end_list() {
  out_ << (any_item_ ? "\n  ]" : "]");
}

void JsonStream::end() {
  out_ << (any_field_ ? "\n}\n" : "{}\n");
}

}  // namespace karvelo::cli
