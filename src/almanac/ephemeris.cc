#include "almanac/ephemeris.h"

#include "almanac/places.h"
#include "almanac/sky.h"
#include "almanac/stars.h"
#include "almanac/theories.h"

namespace karvelo::almanac {

using detail::Sky;
using detail::sky_at;

Position sun_position(const Moment& m) {
  return detail::sun_from(detail::sun_place(sky_at(m)), detail::sun_place(sky_at(later(m, 3600))));
}

Position moon_position(const Moment& m) {
  return detail::moon_from(detail::moon_place(sky_at(m)),
                           detail::moon_place(sky_at(later(m, 3600))));
}

Position planet_position(Planet planet, const Moment& m) {
  return detail::planet_from(planet, detail::planet_place(planet, sky_at(m)),
                             detail::planet_place(planet, sky_at(later(m, 3600))));
}

Position aries_position(const Moment& m) {
  Position p;
  p.gha = detail::aries_gha(sky_at(m));
  return p;
}

namespace {
Position star_from(const CatalogueStar& star, const Sky& sky) {
  const detail::StarPlace s = detail::star_place(star, sky);
  Position p;
  p.gha = s.place.gha;
  p.dec = s.place.dec;
  p.sha = s.sha;
  p.mag = star.vmag;
  return p;
}
}  // namespace

Position star_position(int number, const Moment& m) {
  const CatalogueStar* star = star_by_number(number);
  if (!star) return {};
  return star_from(*star, sky_at(m));
}

std::vector<StarPosition> star_positions(const Moment& m) {
  const Sky sky = sky_at(m);
  std::vector<StarPosition> out;
  for (const CatalogueStar& s : navigational_stars())
    out.push_back({s.number, s.name, star_from(s, sky)});
  return out;
}

Position body_position(const Body& body, const Moment& m) {
  switch (body.kind) {
    case BodyClass::sun:
      return sun_position(m);
    case BodyClass::moon:
      return moon_position(m);
    case BodyClass::planet:
      return planet_position(body.planet, m);
    case BodyClass::aries:
      return aries_position(m);
    case BodyClass::star:
      return star_position(body.star, m);
  }
  return {};
}

Position body_place(const Body& body, const Moment& m) {
  Position p;
  switch (body.kind) {
    case BodyClass::sun: {
      const detail::Place place = detail::sun_place(sky_at(m));
      p = detail::sun_from(place, place);
      break;
    }
    case BodyClass::moon: {
      double moon[3];
      detail::moon_vector_series(m.tt1, m.tt2, moon);
      const detail::Place place = detail::moon_place(sky_at(m), moon);
      p = detail::moon_from(place, place);
      break;
    }
    case BodyClass::planet: {
      const detail::Place place = detail::planet_place(body.planet, sky_at(m));
      p = detail::planet_from(body.planet, place, place);
      break;
    }
    case BodyClass::aries:
      return aries_position(m);
    case BodyClass::star:
      return star_position(body.star, m);
  }
  p.v.reset();
  p.d.reset();
  return p;
}

}  // namespace karvelo::almanac
