// The bodies the almanac tabulates, and finding one by the name or number a
// navigator types.
#ifndef KARVELO_ALMANAC_BODIES_H_
#define KARVELO_ALMANAC_BODIES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvelo::almanac {

enum class BodyClass { sun, moon, planet, aries, star };

// The four navigational planets, in the almanac's column order.
enum class Planet { venus, mars, jupiter, saturn };
inline constexpr Planet kPlanets[] = {Planet::venus, Planet::mars, Planet::jupiter, Planet::saturn};

// A body: its class and, for a planet or a star, which one (`star` is the
// almanac number, 0 for Polaris).
struct Body {
  BodyClass kind = BodyClass::sun;
  Planet planet = Planet::venus;
  int star = 0;
};

// "Sun", "Moon", "Venus", ..., "Aries", or the star's almanac name.
std::string body_name(const Body& body);
std::string planet_name(Planet planet);

// Given: a name or almanac number as typed ("Rigil Kentaurus",
//   "rigilkentaurus", "38", "sun", "Polaris").
// Returned: the body, or no body and the nearest names (up to three).
// Notes: case, spaces and punctuation are ignored ("alnair" is Al Na'ir);
//   the almanac's printed abbreviations name their stars ("Rigil Kent.",
//   "Kaus Aust.", "Zuben'ubi"); a number 0 to 57 names a star.
struct BodyLookup {
  std::optional<Body> body;
  std::vector<std::string> nearest;
};
BodyLookup find_body(std::string_view text);

}  // namespace karvelo::almanac

#endif  // KARVELO_ALMANAC_BODIES_H_
