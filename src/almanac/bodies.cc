/*
 * Turns typed text into a body, and a body into its printed name. A lookup reduces the text to a
 * key and tries a star number, then the full names, then the printed abbreviations; the first
 * match wins. When none matches, the full names are ranked by edit distance and the closest are
 * returned without a body. The list of bodies is rebuilt on each call from the planet and star
 * tables.
 */
#include "almanac/bodies.h"

#include <algorithm>
#include <cctype>

#include "almanac/stars.h"

namespace karvelo::almanac {
namespace {

// A name as compared: letters and digits only, lower case.
std::string key_of(std::string_view text) {
  std::string key;
  for (const char c : text) {
    // The casts are needed because a plain char may be negative, and these functions are undefined
    // for negative values other than EOF.
    if (std::isalnum(static_cast<unsigned char>(c)))
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

// Levenshtein distance between two keys.
std::size_t distance(const std::string& a, const std::string& b) {
  // One row stands in for the whole table: after pass i, row[j] is the distance from the first i
  // characters of a to the first j of b.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, because the next column needs it as its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1] ? 1u : 0u)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The names the almanac's daily pages and star list print where the full
// name does not fit, with the star's number.
struct Abbreviation {
  const char* name;
  int star;
};
constexpr Abbreviation kAbbreviations[] = {
    {"Rigil Kent.", 38},
    {"Zuben'ubi", 39},
    {"Kaus Aust.", 48},
};

std::vector<Body> all_bodies() {
  std::vector<Body> bodies{{BodyClass::sun}, {BodyClass::moon}};
  for (const Planet p : kPlanets)
    bodies.push_back({BodyClass::planet, p});
  bodies.push_back({BodyClass::aries});
  // For a star the planet is only a filler, given to reach the star field after it.
  for (const CatalogueStar& s : navigational_stars())
    bodies.push_back({BodyClass::star, Planet::venus, s.number});
  return bodies;
}

}  // namespace

std::string planet_name(Planet planet) {
  switch (planet) {
    case Planet::venus:
      return "Venus";
    case Planet::mars:
      return "Mars";
    case Planet::jupiter:
      return "Jupiter";
    case Planet::saturn:
      return "Saturn";
  }
  return "";
}

std::string body_name(const Body& body) {
  switch (body.kind) {
    case BodyClass::sun:
      return "Sun";
    case BodyClass::moon:
      return "Moon";
    case BodyClass::planet:
      return planet_name(body.planet);
    case BodyClass::aries:
      return "Aries";
    case BodyClass::star: {
      const CatalogueStar* s = star_by_number(body.star);
      // A number with no star gives an empty name.
      return s ? s->name : "";
    }
  }
  return "";
}

BodyLookup find_body(std::string_view text) {
  const std::string key = key_of(text);
  const std::vector<Body> bodies = all_bodies();
  // A number names a star only as typed alone ("38", not "-1").
  std::string typed(text);
  std::erase_if(typed, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  const auto is_digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  // At most two digits keeps stoi in range. "58" passes this test but has no star, so it goes on
  // to the nearest names.
  if (!typed.empty() && typed.size() <= 2 && std::all_of(typed.begin(), typed.end(), is_digit)) {
    const int number = std::stoi(typed);
    if (star_by_number(number)) return {Body{BodyClass::star, Planet::venus, number}, {}};
  }
  for (const Body& b : bodies) {
    // A key holding a digit skips the full names: "-1" has the key "1" and ends with suggestions.
    if (!key.empty() && std::any_of(key.begin(), key.end(), is_digit)) break;
    if (key_of(body_name(b)) == key) return {b, {}};
  }
  for (const Abbreviation& a : kAbbreviations) {
    if (key_of(a.name) == key) return {Body{BodyClass::star, Planet::venus, a.star}, {}};
  }
  // The nearest names: smallest edit distance, then the almanac's order.
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (const Body& b : bodies)
    ranked.emplace_back(distance(key, key_of(body_name(b))), body_name(b));
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  BodyLookup out;
  for (std::size_t i = 0; i < 3 && i < ranked.size(); ++i)
    out.nearest.push_back(ranked[i].second);
  return out;
}

}  // namespace karvelo::almanac
