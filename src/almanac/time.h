// Moments for the almanac: a UTC time as a navigator's clock gives it, and
// the same moment on the scales the ephemerides need (TT for the bodies'
// places, UT1 for the Earth's rotation), each as a two-part Julian date the
// way ERFA carries them.
#ifndef KARVELO_ALMANAC_TIME_H_
#define KARVELO_ALMANAC_TIME_H_

#include <optional>
#include <string>
#include <string_view>

namespace karvelo::almanac {

// The span the almanac covers, whole years inclusive.
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2100;

// A calendar date and time of day in UTC (UT before 1960, when UTC begins).
// `second` may reach 60 in the last minute of a day with a leap second.
struct UtcTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0;
  double second = 0;
};

// One moment on three scales, each a two-part Julian date whose parts add
// up to the date (ERFA's convention: the first part carries the day, the
// second the fraction). `utc` is ERFA's quasi Julian date for UTC, which
// stretches a day with a leap second; before 1960 it is UT, equal to UT1.
struct Moment {
  double utc1 = 0, utc2 = 0;
  double tt1 = 0, tt2 = 0;
  double ut1_1 = 0, ut1_2 = 0;
  double dut1 = 0;  // UT1 - UTC in seconds as taken (0 before 1960)
};

// Given: text in one of the ISO 8601 forms "2024-06-02T08:24:03Z",
//   "2024-06-02 08:24:03", "2024-06-02T10:24:03+02:00", "2024-06-02T08:24Z"
//   (seconds may carry a fraction of up to nine digits, "24:00" ends a day).
// Returned: the UTC time it names, or an empty `error` otherwise holding a
//   one-line reason.
// Notes: without an offset the time is UTC. The fraction is kept to the
//   microsecond (rounded, never into the next second). An offset lies
//   within -14:00..+14:00, its minutes below 60. A second of 60 is taken
//   only where UTC has a leap second (23:59:60 UTC, whatever the offset
//   written). Years outside kFirstYear..kLastYear are refused with the span
//   named.
struct TimeParse {
  UtcTime utc;
  std::string error;
  bool offset_given = false;  // the text named its offset ("Z", "+02:00")
};
TimeParse parse_time(std::string_view text);

// Given: a date as "2024-06-02".
// Returned: that day at 00:00 UTC, or an error as parse_time gives it.
TimeParse parse_date(std::string_view text);

// Given: a UTC time within the span (as parse_time returns it) and, where
//   the navigator knows it, DUT1 = UT1 - UTC in seconds.
// Returned: the moment on the three scales.
// Notes: from 1960 TT = UTC + (TAI - UTC) + 32.184 s with ERFA's table of
//   TAI - UTC (its last value carried on past the table); before 1960 the
//   time is UT1 itself and TT - UT1 comes from the Espenak-Meeus polynomial
//   of Delta T, and DUT1 is ignored. Without DUT1, UT1 = UTC up to the end
//   of the leap-second table (kTableEnd), and past it UT1 - UTC is the one
//   the long-term Delta T model gives (model_dut1).
Moment moment_from_utc(const UtcTime& utc, std::optional<double> dut1 = std::nullopt);

// The same moment (its UTC and TT) with UT1 = UTC + dut1 seconds: the
// navigator's DUT1 in place of the scales' own. Before 1960 unchanged.
Moment with_dut1(const Moment& m, double dut1);

// The moment `seconds` later (or earlier, negative): TT, UT1 and UTC all
// move by that many real seconds, so that across a leap second the UTC
// clock reads one second less than a plain sum of the fields would.
Moment later(const Moment& m, double seconds);

// Given: a date (its time of day ignored), a count of days after it and an
//   hour 0..24 (24 being the next day's 00:00).
// Returned: that hour, UTC, of that day: the rows of the almanac's pages,
//   which a leap second the day before does not shift (past the
//   leap-second table the UTC hour, UT1 the model's).
Moment moment_at_hour(const UtcTime& date, int days, int hour);

// Whole hours of UTC counted from 2000-01-01T12:00Z (negative before):
// the hour nearest a moment, on the quasi Julian date of its UTC; and the
// moment of an hour, as moment_from_utc gives it from the calendar (so that
// moment_at_hour and utc_hour_moment agree to the bit).
long utc_hour_of(const Moment& m);
Moment utc_hour_moment(long hour);

// The moment's UTC as calendar fields, the seconds rounded to `decimals`
// places (23:59:60 within a leap second).
UtcTime utc_of(const Moment& m, int decimals = 0);

// The moment as ISO 8601 UTC: "2024-06-02T08:24:03Z" (whole seconds) or,
// with decimals, "2024-06-02T08:24:03.5Z".
std::string iso_utc(const Moment& m, int decimals = 0);

// TT - UT1 in seconds at a moment (Delta T).
double delta_t(const Moment& m);

// Given: a moment. Returned: its TT in SI seconds from J2000.0 (2000
//   January 1 12h TT): one continuous scale for differences of time.
double tt_seconds_from_j2000(const Moment& m);

// The current moment from the system clock, UT1 = UTC + dut1 (the
// model's UT1 - UTC past the table where dut1 is not given).
Moment moment_now(std::optional<double> dut1 = std::nullopt);

// The end of the leap-second table the program ships: TAI - UTC is known
// (ERFA 2.0.0's table, its last step on 2017-01-01) until 2026-07-01 00:00
// UTC, IERS Bulletin C 70 (July 2025) having announced no leap second at
// the end of December 2025. Past it TT - UTC is carried on at its last
// value (37 + 32.184 s), as if the leap seconds had stopped, and Delta T
// comes from the model below.
inline constexpr int kLastTabulatedYear = 2026;
inline constexpr const char* kTableEndText = "2026-06-30";
inline constexpr const char* kTimeScaleSources =
    "leap seconds: ERFA 2.0.0 to 2017-01-01, none announced to 2026-06-30 (IERS Bulletin C 70, "
    "July 2025); Delta T past 2026-06-30: Espenak and Meeus (NASA eclipse site, 2006)";

// Given: a decimal year (2026.5 is 2026 July 2).
// Returned: Delta T = TT - UT1 in seconds by the Espenak-Meeus
//   polynomials of 2006: from 2005 to 2050, 2050 to 2150, and beyond (the
//   model alone, not joined to the table; years before 2005 take the first).
double espenak_meeus_delta_t(double year);

// Given: a decimal year. Returned: the Delta T the program takes for it:
//   before the table's end that of the table with UT1 = UTC (TT - UTC);
//   past it the Espenak-Meeus model joined to the table's last value and
//   leaving it at rest (no step and no slope at the join: UT1 - UTC starts
//   from 0 and 0 s a year), the difference fading out by a cubic until
//   2050, from where the model is taken as it stands.
double modelled_delta_t(double year);

// Given: a decimal year. Returned: the one-sigma uncertainty of
//   modelled_delta_t in seconds past the table's end (0 before it).
// Notes: the program's own estimate, not the model's: the 0.9 s that DUT1
//   is kept within while leap seconds are kept, the drift of a 1 ms error
//   in the mean length of day (0.365 s a year), the size of its
//   decade-to-decade swings since 1960, and of a 0.5 ms a century error in
//   its tidal lengthening (0.0009 s a year squared).
double delta_t_uncertainty(double year);

// The scales as a moment carries them, for every output that computes a
// place: Delta T and DUT1 in seconds, and past the table's end the flag
// and the uncertainty of Delta T (that of UT1 - UTC as well).
struct TimeScales {
  double delta_t = 0;
  double dut1 = 0;
  bool beyond_table = false;
  double uncertainty_s = 0;
};
TimeScales time_scales(const Moment& m);

// Given: a UTC time. Returned: the largest |DUT1| the navigator may give
//   for it: 0.9 s while leap seconds keep UT1 near UTC; past the table the
//   model's |UT1 - UTC| and three times its uncertainty.
double dut1_bound(const UtcTime& utc);

}  // namespace karvelo::almanac

#endif  // KARVELO_ALMANAC_TIME_H_
