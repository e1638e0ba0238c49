/*
 * Fetches a record's cells by column and fills an output row's fields. Reading finds a cell by the
 * column's name, while writing uses the enumerator's value as an index into the fields, so the
 * constructor must add one field per column in table order.
 */
#include "cli/book_columns.h"

#include <iterator>

#include "cli/usage_error.h"

namespace karvelo::cli {

bool is_in_column(std::string_view name) {
  for (const auto& c : kInColumns)
    if (name == c.name) return true;
  return false;
}

std::optional<std::string> book_cell(const SightRecord& r, InColumn c) {
  const auto it = r.cells.find(column_name(c));
  if (it == r.cells.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> book_cell(const SightRecord& r, LogColumn c) {
  const auto it = r.cells.find(column_name(c));
  if (it == r.cells.end()) return std::nullopt;
  return it->second;
}

// The reference is to the record's own cell, so it must not outlive the record.
const std::string& needed_cell(const SightRecord& r, InColumn c, std::string_view kind) {
  const auto it = r.cells.find(column_name(c));
  if (it == r.cells.end())
    throw UsageError(std::string(column_name(c)) + ": missing; " + std::string(kind));
  return it->second;
}

OutRow::OutRow() {
  fields_.reserve(std::size(kOutColumns));
  for (const auto& c : kOutColumns)
    fields_.emplace_back(c.name);
}

void OutRow::number(OutColumn c, std::optional<double> value) {
  at(c).number = value;
}

void OutRow::text(OutColumn c, std::optional<std::string> value) {
  at(c).text = std::move(value);
}

void OutRow::flag(OutColumn c, std::optional<bool> value) {
  at(c).flag = value;
}

// The static empty string lets a column without text still be returned by reference.
const std::string& OutRow::text_of(OutColumn c) const {
  static const std::string kNone;
  const Field& f = fields_[static_cast<std::size_t>(c)];
  return f.text ? *f.text : kNone;
}

}  // namespace karvelo::cli
