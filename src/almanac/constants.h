// The almanac's adopted constants, each named once with its source. The
// constants ERFA defines (the astronomical unit, the speed of light, J2000,
// the seconds of a day, arc seconds to radians) are taken from ERFA itself
// where they are used, not copied here.
#ifndef KARVELO_ALMANAC_CONSTANTS_H_
#define KARVELO_ALMANAC_CONSTANTS_H_

namespace karvelo::almanac {

// The Sun's semi-diameter at one astronomical unit, 959.63 arc seconds
// (Auwers' solar radius, as the Astronomical Almanac adopts it), in
// degrees. The semi-diameter at a distance r au is this over r.
inline constexpr double kSunSdAt1Au = 959.63 / 3600;

// The Sun's horizontal parallax at one astronomical unit, 8.794 arc seconds
// (the IAU 1976 system's solar parallax, 8.794148", to the almanac's
// figures), in degrees: 0.1' at the horizon. Also the mean parallax the
// altitude corrections take for the Sun when none is given.
inline constexpr double kSunHpAt1Au = 8.794 / 3600;

// The Earth's equatorial radius, km: 6378136.6 m, the IERS Conventions
// (2010), table 1.1 (the IAU 2009 best estimate). The Moon's and the
// planets' horizontal parallax are taken for it.
inline constexpr double kEarthRadiusKm = 6378.1366;

// The Moon's radius in Earth equatorial radii, 0.2725 (the Astronomical
// Almanac's k = 0.2725076, to four figures as the Nautical Almanac's
// explanation takes it): sin SD = k sin HP.
inline constexpr double kMoonRadiusRatio = 0.2725;

// The obliquity of the ecliptic at J2000.0, 84381.406 arc seconds (IAU
// 2006 precession, Capitaine, Wallace and Chapront 2003): the planetary
// theories' J2000 ecliptic to the J2000 equator.
inline constexpr double kObliquityJ2000Arcsec = 84381.406;

}  // namespace karvelo::almanac

#endif  // KARVELO_ALMANAC_CONSTANTS_H_
