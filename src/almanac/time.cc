#include "almanac/time.h"

#include <date/date.h>
#include <erfa.h>
#include <erfam.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>

namespace karvelo::almanac {
namespace {

using Micros = std::chrono::microseconds;
using LocalSeconds = date::local_time<std::chrono::seconds>;

// The first Julian date (UTC) that ERFA's table of TAI - UTC covers.
constexpr double kUtcBegins = 2436934.5;  // 1960-01-01

// The first Julian date (UTC) past the leap-second table: 2026-07-01.
constexpr double kTableEndJd = 2461222.5;

// The year from which the long-term model is taken as it stands, the
// difference at the join having faded out.
constexpr double kJoinedBy = 2050;

// The widest offset from UTC any zone keeps (Kiribati's Line Islands).
constexpr int kMaxOffsetHours = 14;

const char kExample[] = "e.g. 2024-06-02T08:24:03Z or 2024-06-02 08:24";

TimeParse failure(std::string reason) {
  return {{}, std::move(reason)};
}

std::string span_error() {
  return "outside the almanac's span " + std::to_string(kFirstYear) + "-01-01 to " +
         std::to_string(kLastYear) + "-12-31";
}

// The whole text read by one of date's formats, with the offset it names
// (zero where it names none).
bool read_whole(const std::string& text, const char* format, LocalSeconds& tp,
                std::chrono::minutes& offset) {
  std::istringstream in(text);
  offset = std::chrono::minutes{0};
  if (std::string(format).find("%Ez") != std::string::npos) {
    in >> date::parse(format, tp, offset);
  } else {
    in >> date::parse(format, tp);
  }
  return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

// TAI - UTC on a day, seconds, as ERFA tabulates it.
double tai_minus_utc(int year, int month, int day) {
  double dat = 0;
  eraDat(year, month, day, 0.5, &dat);
  return dat;
}

// Whether UTC inserts a second at the end of this day.
bool has_leap_second(const date::year_month_day& ymd) {
  const date::year_month_day next{date::sys_days{ymd} + date::days{1}};
  return tai_minus_utc(int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day())) + 0.5 <
         tai_minus_utc(int(next.year()), unsigned(next.month()), unsigned(next.day()));
}

// Espenak and Meeus's polynomials for Delta T (TT - UT1, seconds) before
// 1961, in the decimal year y.
double delta_t_before_1961(double y) {
  if (y < 1920) {
    const double t = y - 1900;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  const double t = y - 1950;
  return 29.07 + t * (0.407 + t * (-1.0 / 233 + t / 2547));
}

// The decimal year of a Julian date, as the Delta T models take it.
double decimal_year(double jd) {
  return 2000 + (jd - ERFA_DJ00) / ERFA_DJY;
}

// TT - UTC in seconds at a UTC Julian date from 1960 (two parts).
double tt_minus_utc(double u1, double u2) {
  double tai1 = 0, tai2 = 0, tt1 = 0, tt2 = 0;
  eraUtctai(u1, u2, &tai1, &tai2);
  eraTaitt(tai1, tai2, &tt1, &tt2);
  return ((tt1 - u1) + (tt2 - u2)) * ERFA_DAYSEC;
}

// TT - UTC on the table's last day, carried on past it.
double last_tt_minus_utc() {
  return tt_minus_utc(kTableEndJd, -0.5);
}

// UT1 - UTC in seconds that the joined model gives at a UTC Julian date
// past the table.
double model_dut1_at(double u1, double u2) {
  return tt_minus_utc(u1, u2) - modelled_delta_t(decimal_year(u1 + u2));
}

}  // namespace

double espenak_meeus_delta_t(double y) {
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + t * (0.32217 + t * 0.005589);
  }
  const double u = (y - 1820) / 100;
  if (y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
  return -20 + 32 * u * u;
}

double modelled_delta_t(double year) {
  const double end = decimal_year(kTableEndJd);
  if (year < end) {
    if (year < 1961) return delta_t_before_1961(year);
    const double jd = ERFA_DJ00 + (year - 2000) * ERFA_DJY;
    return tt_minus_utc(jd, 0);
  }
  // The difference at the join fades out along a cubic that also takes off
  // the model's slope there, so that Delta T leaves the table at rest: TT -
  // UTC stood still through the table's last years, and UT1 - UTC with it
  // within a few tenths of a second, where the model was already climbing
  // by 0.6 s a year.
  const long double span = kJoinedBy - end;
  const long double join = last_tt_minus_utc() - espenak_meeus_delta_t(end);
  const long double slope = (espenak_meeus_delta_t(end + 0.5) - espenak_meeus_delta_t(end - 0.5));
  const long double s = (year - end) / span;
  if (s >= 1) return espenak_meeus_delta_t(year);
  const long double step = 2 * s * s * s - 3 * s * s + 1;  // 1 to 0, flat at both ends
  const long double lift = s * s * s - 2 * s * s + s;      // 0 to 0, rising at the start
  return double(espenak_meeus_delta_t(year) + join * step - slope * span * lift);
}

double delta_t_uncertainty(double year) {
  const long double n = year - decimal_year(kTableEndJd);
  if (n < 0) return 0;
  return double(0.9L + 0.365L * n + 0.0009L * n * n);
}

TimeScales time_scales(const Moment& m) {
  TimeScales s;
  // To the microsecond: the two-part dates carry a few more digits of
  // rounding than the scales have meaning.
  s.delta_t = std::round(delta_t(m) * 1e6) / 1e6;
  s.dut1 = m.dut1;
  const double jd = m.utc1 + m.utc2;
  s.beyond_table = jd >= kTableEndJd;
  if (s.beyond_table)
    s.uncertainty_s = std::round(delta_t_uncertainty(decimal_year(jd)) * 1e3) / 1e3;
  return s;
}

double dut1_bound(const UtcTime& t) {
  double u1 = 0, u2 = 0;
  if (eraDtf2d("UTC", t.year, t.month, t.day, t.hour, t.minute, t.second, &u1, &u2) < 0 ||
      u1 + u2 < kTableEndJd)
    return 0.9;
  return std::fabs(model_dut1_at(u1, u2)) + 3 * delta_t_uncertainty(decimal_year(u1 + u2));
}

TimeParse parse_time(std::string_view input) {
  std::string text(input);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.pop_back();
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.erase(0, 1);
  const std::string bad = "not an ISO 8601 date and time; ";
  if (text.size() < 16 || (text[10] != 'T' && text[10] != ' ')) return failure(bad + kExample);
  text[10] = 'T';
  const bool zulu = text.back() == 'Z';
  if (zulu) text.pop_back();
  // date's reader knows neither the leap second nor the 24:00 that ends a
  // day: read them as the second and the midnight before, and step on.
  bool leap = false, end_of_day = false;
  if (text.size() >= 19 && text[16] == ':' && text.compare(17, 2, "60") == 0) {
    leap = true;
    text.replace(17, 2, "59");
  }
  if (text.compare(11, 5, "24:00") == 0) {
    const std::size_t rest = text.find_first_of("+-", 16);
    const std::string seconds = text.substr(16, rest == std::string::npos ? rest : rest - 16);
    if (seconds.find_first_not_of(":.0") != std::string::npos)
      return failure("past the end of the day (24:00 is its last moment)");
    end_of_day = true;
    text.replace(11, 2, "00");
  }
  // Only the shapes of the forms reach date's reader: offered others, it
  // can work on fields it never read (a seconds or offset sentinel). It
  // reads the numbers and checks the calendar; the format follows the
  // shape, with seconds or not, with an offset or not.
  static const std::regex kShape(
      R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d{1,9})?)?([+-]\d{2}:\d{2})?)");
  if (!std::regex_match(text, kShape)) return failure(bad + kExample);
  const bool seconds = text.size() > 16 && text[16] == ':';
  const std::size_t sign = text.find_first_of("+-", 16);
  const bool offset_given = sign != std::string::npos;
  if (offset_given) {
    // The zones of the world lie within -12:00..+14:00; an hour of 15 or
    // more, or 60 minutes, is a slip of the keys, not a zone.
    const int hours = std::stoi(text.substr(sign + 1, 2));
    const int minutes = std::stoi(text.substr(sign + 4, 2));
    if (minutes >= 60 || hours > kMaxOffsetHours || (hours == kMaxOffsetHours && minutes > 0))
      return failure("UTC offset " + text.substr(sign) + " is outside -14:00..+14:00");
  }
  // The fraction of the second is read here, to the microsecond: date's
  // reader takes no more digits than its duration holds.
  Micros fraction{0};
  if (const std::size_t dot = text.find('.', 16); dot != std::string::npos) {
    const std::size_t end = offset_given ? sign : text.size();
    const std::string digits = (text.substr(dot + 1, end - dot - 1) + "000000000").substr(0, 9);
    // Nanoseconds rounded to the microsecond, never carried into the next
    // second (a second read is a second named).
    fraction = Micros{std::min<long long>((std::stoll(digits) + 500) / 1000, 999999)};
    text.erase(dot, end - dot);
  }
  const char* format =
      seconds ? (offset_given ? "%FT%T%Ez" : "%FT%T") : (offset_given ? "%FT%R%Ez" : "%FT%R");
  LocalSeconds local;
  std::chrono::minutes offset{0};
  const bool read = read_whole(text, format, local, offset);
  if (!read) return failure(bad + kExample);
  if (end_of_day) local += date::days{1};
  const auto utc = date::sys_time<Micros>{local.time_since_epoch() - offset};
  const auto day = date::floor<date::days>(utc);
  const date::year_month_day ymd{day};
  const date::hh_mm_ss<Micros> tod{utc - day};
  const int year = int(ymd.year());
  if (year < kFirstYear || year > kLastYear) return failure(span_error());
  UtcTime out{year,
              int(unsigned(ymd.month())),
              int(unsigned(ymd.day())),
              int(tod.hours().count()),
              int(tod.minutes().count()),
              double(tod.seconds().count()) + double(fraction.count()) / 1e6};
  if (leap) {
    if (out.hour != 23 || out.minute != 59 || out.year < 1972 || !has_leap_second(ymd))
      return failure("second 60 where UTC has no leap second");
    out.second += 1;
  }
  return {out, "", zulu || offset_given};
}

TimeParse parse_date(std::string_view input) {
  std::string text(input);
  date::local_days day;
  std::istringstream in(text);
  in >> date::parse("%F", day);
  if (in.fail() || in.peek() != std::char_traits<char>::eof())
    return failure("not a date; e.g. 2024-06-02");
  const date::year_month_day ymd{day};
  const int year = int(ymd.year());
  if (year < kFirstYear || year > kLastYear) return failure(span_error());
  return {{year, int(unsigned(ymd.month())), int(unsigned(ymd.day())), 0, 0, 0}, ""};
}

Moment moment_from_utc(const UtcTime& t, std::optional<double> dut1) {
  Moment m;
  double u1 = 0, u2 = 0;
  if (eraDtf2d("UTC", t.year, t.month, t.day, t.hour, t.minute, t.second, &u1, &u2) >= 0 &&
      u1 + u2 >= kUtcBegins) {
    double tai1 = 0, tai2 = 0;
    eraUtctai(u1, u2, &tai1, &tai2);
    eraTaitt(tai1, tai2, &m.tt1, &m.tt2);
    // The model's UT1 - UTC to the microsecond (and never -0), the value
    // shown being the value used.
    if (!dut1)
      dut1 = u1 + u2 >= kTableEndJd ? std::round(model_dut1_at(u1, u2) * 1e6) / 1e6 + 0.0 : 0;
    eraUtcut1(u1, u2, *dut1, &m.ut1_1, &m.ut1_2);
    m.dut1 = *dut1;
    m.utc1 = u1;
    m.utc2 = u2;
    return m;
  }
  eraDtf2d("UT", t.year, t.month, t.day, t.hour, t.minute, t.second, &m.ut1_1, &m.ut1_2);
  m.utc1 = m.ut1_1;
  m.utc2 = m.ut1_2;
  const double year = 2000 + (m.ut1_1 - ERFA_DJ00 + m.ut1_2) / ERFA_DJY;
  m.tt1 = m.ut1_1;
  m.tt2 = m.ut1_2 + delta_t_before_1961(year) / ERFA_DAYSEC;
  return m;
}

Moment with_dut1(const Moment& m, double dut1) {
  if (m.utc1 + m.utc2 < kUtcBegins) return m;
  Moment out = m;
  eraUtcut1(m.utc1, m.utc2, dut1, &out.ut1_1, &out.ut1_2);
  out.dut1 = dut1;
  return out;
}

Moment later(const Moment& m, double seconds) {
  const double days = seconds / ERFA_DAYSEC;
  Moment out = m;
  out.tt2 += days;
  out.ut1_2 += days;
  if (m.utc1 + m.utc2 < kUtcBegins) {
    // UT before 1960: a day of 86400 seconds, UT itself.
    out.utc2 += days;
    return out;
  }
  // UTC counts the days' real seconds: read it back from TAI, so that a day
  // with a leap second has 86401 of them.
  double tai1 = 0, tai2 = 0;
  eraTttai(out.tt1, out.tt2, &tai1, &tai2);
  if (eraTaiutc(tai1, tai2, &out.utc1, &out.utc2) < 0) out.utc2 = m.utc2 + days;
  return out;
}

Moment moment_at_hour(const UtcTime& date, int days, int hour) {
  double jd0 = 0, jd1 = 0;
  eraCal2jd(date.year, date.month, date.day, &jd0, &jd1);
  jd1 += double(days + hour / 24);
  UtcTime t{};
  double fraction = 0;
  eraJd2cal(jd0, jd1, &t.year, &t.month, &t.day, &fraction);
  t.hour = hour % 24;
  return moment_from_utc(t);
}

long utc_hour_of(const Moment& m) {
  return std::lround(((m.utc1 - ERFA_DJ00) + m.utc2) * 24);
}

namespace {

Moment hour_moment(long hour) {
  // Hours from 2000-01-01T00:00Z, split into whole days and the hour.
  const long from_midnight = hour + 12;
  const long day = from_midnight >= 0 ? from_midnight / 24 : -((-from_midnight + 23) / 24);
  UtcTime t{};
  double fraction = 0;
  eraJd2cal(ERFA_DJ00 - 0.5, static_cast<double>(day), &t.year, &t.month, &t.day, &fraction);
  t.hour = static_cast<int>(from_midnight - day * 24);
  return moment_from_utc(t);
}

}  // namespace

Moment utc_hour_moment(long hour) {
  // The same hours are asked for by every body's places and every search
  // over them: the last few kept, a slot an hour, per thread.
  struct Kept {
    long hour = 0;
    bool filled = false;
    Moment moment;
  };
  thread_local std::array<Kept, 64> kept;
  Kept& k = kept[static_cast<std::size_t>(hour) % kept.size()];
  if (!k.filled || k.hour != hour) k = {hour, true, hour_moment(hour)};
  return k.moment;
}

namespace {

// The moment's calendar date and time of day, the second's fraction as a
// whole number of 10^-decimals s (ERFA's rounding to the decimals).
struct CalendarTime {
  int year = 0, month = 0, day = 0;
  int hmsf[4] = {0, 0, 0, 0};
};

CalendarTime calendar_of(const Moment& m, int decimals) {
  const char* scale = m.utc1 + m.utc2 >= kUtcBegins ? "UTC" : "UT";
  CalendarTime c;
  eraD2dtf(scale, decimals, m.utc1, m.utc2, &c.year, &c.month, &c.day, c.hmsf);
  return c;
}

// `value` as `width` decimal digits, leading zeros kept.
char* put_digits(char* at, int value, int width) {
  for (int i = width - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return at + width;
}

}  // namespace

UtcTime utc_of(const Moment& m, int decimals) {
  const CalendarTime c = calendar_of(m, decimals);
  return {c.year,    c.month,   c.day,
          c.hmsf[0], c.hmsf[1], c.hmsf[2] + c.hmsf[3] / std::pow(10.0, decimals)};
}

std::string iso_utc(const Moment& m, int decimals) {
  const CalendarTime c = calendar_of(m, decimals);
  // The digits written out: the time of every row of a long table. A year
  // beyond four digits, or more decimals than ERFA keeps, as printf has it.
  if (c.year < 0 || c.year > 9999 || decimals < 0 || decimals > 9) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%0*.*fZ", c.year, c.month, c.day,
                  c.hmsf[0], c.hmsf[1], decimals > 0 ? decimals + 3 : 2, decimals,
                  c.hmsf[2] + c.hmsf[3] / std::pow(10.0, decimals));
    return text;
  }
  char text[32];
  char* at = put_digits(text, c.year, 4);
  *at++ = '-';
  at = put_digits(at, c.month, 2);
  *at++ = '-';
  at = put_digits(at, c.day, 2);
  *at++ = 'T';
  at = put_digits(at, c.hmsf[0], 2);
  *at++ = ':';
  at = put_digits(at, c.hmsf[1], 2);
  *at++ = ':';
  at = put_digits(at, c.hmsf[2], 2);
  if (decimals > 0) {
    *at++ = '.';
    at = put_digits(at, c.hmsf[3], decimals);
  }
  *at++ = 'Z';
  return std::string(text, at);
}

double delta_t(const Moment& m) {
  return ((m.tt1 - m.ut1_1) + (m.tt2 - m.ut1_2)) * ERFA_DAYSEC;
}

double tt_seconds_from_j2000(const Moment& m) {
  return ((m.tt1 - ERFA_DJ00) + m.tt2) * ERFA_DAYSEC;
}

Moment moment_now(std::optional<double> dut1) {
  const auto now = date::floor<Micros>(std::chrono::system_clock::now());
  const auto day = date::floor<date::days>(now);
  const date::year_month_day ymd{day};
  const date::hh_mm_ss<Micros> tod{now - day};
  const UtcTime t{int(ymd.year()),
                  int(unsigned(ymd.month())),
                  int(unsigned(ymd.day())),
                  int(tod.hours().count()),
                  int(tod.minutes().count()),
                  double(tod.seconds().count()) + double(tod.subseconds().count()) / 1e6};
  return moment_from_utc(t, dut1);
}

}  // namespace karvelo::almanac
