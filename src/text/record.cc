/*
 * Builds record fields from values that may be missing, and finds fields by name. The builders
 * start from an empty leaf and set only what they were given, so a missing value leaves the field
 * absent while its name keeps its place in the record. word, csv_only and json_only take a
 * finished field and return it changed, so they can wrap any builder's result.
 */
#include "text/record.h"

#include "text/characters.h"

namespace karvelo {

Field number_field(std::string name, const std::optional<double>& value, double scale) {
  Field f(std::move(name));
  // The scale applies only to a value that is there: 2 with a scale of 60 is stored as 120.
  if (value) f.number = *value * scale;
  return f;
}

Field text_field(std::string name, std::optional<std::string> value) {
  Field f(std::move(name));
  f.text = std::move(value);
  return f;
}

Field flag_field(std::string name, std::optional<bool> value) {
  Field f(std::move(name));
  f.flag = value;
  return f;
}

Field number_or_null(std::string name, const std::optional<double>& value) {
  Field f(std::move(name));
  f.number = value;
  // Exactly one of number and null ends up set, so has_value() holds here even for a missing
  // value, unlike number_field.
  f.null = !value;
  return f;
}

Field null_field(std::string name) {
  Field f(std::move(name));
  f.null = true;
  return f;
}

Field group_field(std::string name, std::vector<Field> fields) {
  Field f(std::move(name));
  f.kind = Field::Kind::group;
  f.items = std::move(fields);
  return f;
}

Field list_field(std::string name, std::vector<Field> items) {
  Field f(std::move(name));
  f.kind = Field::Kind::list;
  f.items = std::move(items);
  return f;
}

Field lines_field(const std::vector<std::string>& composed_lines, std::string name) {
  std::vector<Field> items;
  items.reserve(composed_lines.size());
  for (const std::string& line : composed_lines)
    items.emplace_back("", to_utf8(line));
  return list_field(std::move(name), std::move(items));
}

Field texts_field(std::string name, const std::vector<std::string>& texts) {
  std::vector<Field> items;
  items.reserve(texts.size());
  for (const std::string& text : texts)
    items.emplace_back("", text);
  return list_field(std::move(name), std::move(items));
}

Field word(Field f) {
  f.word = true;
  return f;
}

Field csv_only(Field f) {
  // Replaces the whole mask, so the outer of two nested view calls wins.
  f.views = Field::kCsvView;
  return f;
}

Field json_only(Field f) {
  f.views = Field::kJsonView;
  return f;
}

const Field* find_field(const std::vector<Field>& fields, std::string_view name) {
  for (const Field& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

std::string field_text(const std::vector<Field>& fields, std::string_view name) {
  const Field* f = find_field(fields, name);
  // A missing field, a field without text and an empty text all give the same "".
  return f && f->text ? *f->text : std::string();
}

const Field* Record::find(std::string_view name) const {
  return find_field(fields, name);
}

}  // namespace karvelo
