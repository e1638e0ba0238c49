#include "cli/book_columns.h"

#include <iterator>

namespace karvelo::cli {

bool is_in_column(std::string_view name) {
  for (const auto& c : kInColumns)
    if (name == c.name) return true;
  return false;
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

}  // namespace karvelo::cli
