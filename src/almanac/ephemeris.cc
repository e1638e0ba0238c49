/*
 * Builds each body's Position in two stages: sky_at works the state of the sky at a moment, and
 * the detail functions turn it into a place and then a Position. The *_position functions for the
 * Sun, Moon and planets pair the place now with the one 3600 s later, which yields the hourly
 * changes. The place functions work a single moment and drop v and d. body_position and body_place
 * choose by the body's class, and body_places_around gives three nearby moments, saving work on
 * the planets' theory.
 */
#include "almanac/ephemeris.h"

#include <vector>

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

// A number star_by_number doesn't know gives a default Position, so callers tell it from a real
// star by the missing sha.
Position star_position(int number, const Moment& m) {
  const CatalogueStar* star = star_by_number(number);
  if (!star) return {};
  return star_from(*star, sky_at(m));
}

std::vector<StarPosition> star_positions(const Moment& m) {
  // One Sky serves the whole catalogue; calling star_position in the loop would work it again for
  // every star.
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

// The Sun, Moon and planet cases pass the same place as both now and an hour later, so the v and d
// that come back describe no real change and are cleared after the switch. Aries and the stars
// return early, having neither.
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

Position moon_place_from_theory(const Moment& m) {
  const detail::Place place = detail::moon_place(sky_at(m));
  Position p = detail::moon_from(place, place);
  p.v.reset();
  p.d.reset();
  return p;
}

namespace {

// A value of a planet's theory and the TT Julian date it was worked for.
struct Kept {
  double jd = 0;
  double value[3] = {0, 0, 0};
};

}  // namespace

PlacesAround body_places_around(const Body& body, const Moment& m, double step) {
  PlacesAround out;
  const Moment before = later(m, -step), after = later(m, step);
  switch (body.kind) {
    case BodyClass::moon:
      out = {moon_place_from_theory(before), moon_place_from_theory(m),
             moon_place_from_theory(after)};
      return out;
    case BodyClass::planet: {
      // The place now as body_place works it (the theory at the moment,
      // then at the moment its light left), keeping both values of the
      // theory; a third a step before the second.
      std::vector<Kept> kept;
      // Each call appends to kept, in order. The quadratic below reads entries 0 to 2, so it
      // relies on planet_place calling this exactly twice.
      const auto theory = [&kept, &body](double jd, double value[3]) {
        detail::planet_vector(body.planet, jd, value);
        Kept k;
        k.jd = jd;
        for (int i = 0; i < 3; ++i)
          k.value[i] = value[i];
        kept.push_back(k);
      };
      const detail::Place now = detail::planet_place(body.planet, sky_at(m), theory);
      double third[3];
      // Only the entry this adds to kept matters; third itself is not read. A step of 0 would
      // repeat the date of the entry before and make the quadratic divide by zero.
      theory(kept.back().jd - step / 86400, third);
      // Lagrange's quadratic through the three.
      const auto read = [&kept](double jd, double value[3]) {
        // Each weight is 1 at its own date and 0 at the other two. With a light time of 2 minutes
        // and a step of 60 s, the dates are 0, -2 and -3 minutes; reading at +1 gives weights 2,
        // -2 and 1, which sum to 1.
        double w[3];
        for (int i = 0; i < 3; ++i) {
          w[i] = 1;
          for (int j = 0; j < 3; ++j)
            if (j != i) w[i] *= (jd - kept[j].jd) / (kept[i].jd - kept[j].jd);
        }
        for (int c = 0; c < 3; ++c)
          value[c] = w[0] * kept[0].value[c] + w[1] * kept[1].value[c] + w[2] * kept[2].value[c];
      };
      const auto position = [&body](const detail::Place& place) {
        Position p = detail::planet_from(body.planet, place, place);
        p.v.reset();
        p.d.reset();
        return p;
      };
      out.now = position(now);
      // Must follow the third theory call, since read needs all three entries. The sky is still
      // worked afresh for each side; only the planet's vector is interpolated.
      out.before = position(detail::planet_place(body.planet, sky_at(before), read));
      out.after = position(detail::planet_place(body.planet, sky_at(after), read));
      return out;
    }
    default:
      out = {body_place(body, before), body_place(body, m), body_place(body, after)};
      return out;
  }
}

}  // namespace karvelo::almanac
