// The altitude correction tables of the almanac's inside covers, worked
// by the program's own corrections (altitude.h) so that a sight reduced by
// the tables and by `karvelo ho` never differ by more than the tables'
// rounding: the Sun's lower and upper limb for October to March and April
// to September, the stars and planets, and the dip, as critical tables;
// the same at low altitudes, line by line; the additional corrections for
// a temperature and pressure other than the standard; and the Moon's by
// apparent altitude and HP.
#ifndef KARVELO_ALTITUDE_CORRECTION_TABLES_H_
#define KARVELO_ALTITUDE_CORRECTION_TABLES_H_

#include <functional>
#include <vector>

namespace karvelo {

// A line of a critical table: between two arguments (apparent altitudes in
// degrees, or heights of eye in metres) the correction rounded to a tenth
// of a minute holds one value. At a boundary itself the value below and the
// value above round alike to within 0.05'.
struct CriticalEntry {
  double from = 0, to = 0;
  double value = 0;  // minutes of arc, signed as applied, to a tenth
};

// Given: a correction in minutes as a function of its argument, the
//   argument's range and a scanning step small enough that the rounded
//   value never changes by two tenths within it.
// Returned: the critical table over the range: each interval in which the
//   correction rounds to one tenth, its boundaries found by bisection.
std::vector<CriticalEntry> critical_table(const std::function<double(double)>& minutes, double from,
                                          double to, double step);

// The tables' semi-diameters of the Sun for the two halves of the year,
// minutes of arc.
struct SunSeasons {
  double winter_sd = 16.1;  // October to March
  double summer_sd = 15.9;  // April to September
};

// A line of the low altitudes' table (apparent altitudes 0 to 10
// degrees), every correction in minutes.
struct LowAltitudeRow {
  double ha = 0;  // degrees
  double sun_lower_winter = 0, sun_upper_winter = 0;
  double sun_lower_summer = 0, sun_upper_summer = 0;
  double star = 0;
};

// A line of the additional corrections for the weather: at one apparent
// altitude, the change to the correction in each temperature (at the
// standard pressure) and in each pressure (at the standard temperature).
inline constexpr double kTableTemperatures[] = {-20, -10, 0, 10, 20, 30, 40};
inline constexpr double kTablePressures[] = {970, 980, 990, 1000, 1010, 1020, 1030, 1040, 1050};
struct WeatherRow {
  double ha = 0;                       // degrees
  std::vector<double> by_temperature;  // minutes, one per kTableTemperatures
  std::vector<double> by_pressure;     // minutes, one per kTablePressures
};

// The Moon's table: by apparent altitude and HP, each limb's whole
// correction (Ho - Ha, minutes).
inline constexpr double kTableMoonHpFirst = 54.0, kTableMoonHpStep = 0.5;
inline constexpr int kTableMoonHpCount = 16;  // 54.0' to 61.5'
struct MoonRow {
  double ha = 0;              // degrees
  std::vector<double> lower;  // minutes, one per HP
  std::vector<double> upper;
};

struct CorrectionTables {
  SunSeasons seasons;
  // Apparent altitude 10 to 90 degrees.
  std::vector<CriticalEntry> sun_lower_winter, sun_upper_winter;
  std::vector<CriticalEntry> sun_lower_summer, sun_upper_summer;
  std::vector<CriticalEntry> stars;
  // Height of eye 1 to 30 metres, the dip (negative).
  std::vector<CriticalEntry> dip;
  std::vector<LowAltitudeRow> low;  // 0 deg to 9 deg 50' by 10'
  std::vector<WeatherRow> weather;
  std::vector<MoonRow> moon;  // 0 to 5 deg by 30', then by whole degrees to 90
};

// Given: the Sun's semi-diameters for the two halves of the year.
// Returned: every table, each value from correct_altitude at the standard
//   atmosphere with no dip (the dip table apart), the Sun's HP the mean.
CorrectionTables compute_correction_tables(const SunSeasons& seasons);

// Given: a column of the Moon's table, 0 to kTableMoonHpCount - 1.
// Returned: its HP, minutes.
double moon_table_hp(int column);

}  // namespace karvelo

#endif  // KARVELO_ALTITUDE_CORRECTION_TABLES_H_
