/*
 * Lays out the finished results of noon sights, equal altitudes, Polaris, compass checks and runs
 * of sights as lists of text lines. Each function takes a result with the numbers and, beside it,
 * names and times already made into text; it computes little more than changes of unit and
 * differences for display. Most lines go through row, which sets label and value in two columns,
 * while the tables pad their cells with padded and right. Optional parts of a result decide which
 * blocks appear. The degree sign stays the single composed byte, so a caller converts the lines
 * before showing them as UTF-8.
 */
#include "text/day_lines.h"

#include <cmath>

#include "core/angles.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/fix_lines.h"

namespace karvelo {
namespace {

// With the two leading blanks, values start after 28 characters. The longest fixed label,
// "Latitude Ho + polar dist.", has 25 and so still leaves a blank before its value.
constexpr std::size_t kLabel = 26;

// A text already as wide as the field is returned whole, never cut, so it pushes what follows to
// the right. Widths are counted in bytes, which are columns in a composed line.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string right(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// A line of the form: its label, then the value.
std::string row(const std::string& label, const std::string& value) {
  return trim_end("  " + padded(label, kLabel) + value);
}

std::string position_of(GeoPoint p) {
  return position_text(p);
}

// Minutes of a difference named N/S or E/W: "6.6' N".
std::string named_minutes(double minutes, const char* letters) {
  // Under half a tenth of a minute no side is named.
  const bool zero = std::fabs(minutes) < 0.05;
  // The comparison serves as the index: -6.6 with "NS" picks letters[1] and ends in S, so
  // `letters` needs the positive name first and two characters at least.
  return arcmin_text(std::fabs(minutes)) + (zero ? "" : std::string(" ") + letters[minutes < 0]);
}

}  // namespace

std::string bearing_name(bool north) {
  return north ? "N" : "S";
}

std::string named_error_text(double degrees) {
  const std::string text = fixed_text(std::fabs(degrees), 1) + kDegreeSign;
  // Compares finished texts instead of testing a threshold, so the letter follows the same
  // rounding as the figure: an error that reads as zero gets neither E nor W.
  if (text == fixed_text(0, 1) + kDegreeSign) return text;
  return text + (degrees < 0 ? " W" : " E");
}

std::string amplitude_text(const Amplitude& a) {
  return std::string(a.rising ? "E " : "W ") + fixed_text(a.angle, 1) + kDegreeSign +
         (a.north ? " N" : " S");
}

// Without a sight this is a forecast of the passage; with one, the correction, the reduction to
// the meridian where there is one, and the latitude follow.
std::vector<std::string> noon_lines(const NoonResult& r, const NoonNames& n,
                                    const std::vector<std::string>& correction) {
  std::vector<std::string> lines;
  lines.push_back("Noon sight: " + n.body + ", " + (n.lower ? "lower" : "upper") +
                  " meridian passage on " + n.date);
  lines.push_back(row("Passage (UT)", n.passage_ut));
  if (!n.passage_zone.empty())
    lines.push_back(row("Passage (zone " + n.zone + ")", n.passage_zone));
  lines.push_back(row("DR then", position_of(r.dr)));
  lines.push_back(row("GHA", gha_text(r.position.gha)));
  lines.push_back(row("Dec", dec_text(r.position.dec)));
  lines.push_back(
      row("Hc on the meridian", altitude_text(r.hc) + "  bearing " + bearing_name(r.bears_north)));
  if (r.preset) lines.push_back(row("Hs to preset", altitude_text(r.preset->steps.hs)));
  // The form ends here when nothing was observed, and `correction` is then left unused.
  if (!r.sight) return lines;
  const NoonSight& s = *r.sight;
  lines.push_back("");
  for (const std::string& line : correction)
    lines.push_back(line);
  if (s.ex_meridian) {
    const ExMeridian& ex = *s.ex_meridian;
    lines.push_back("");
    lines.push_back("Off the meridian at " + n.sight_time);
    lines.push_back(row("DR then", position_of(ex.dr)));
    lines.push_back(row("Dec", dec_text(ex.position.dec)));
    lines.push_back(
        row("Meridian angle t", fixed_text(ex.t_minutes, 1, {.plus = true}) + " min of time"));
    lines.push_back(row("Factor a", fixed_text(ex.a_arcsec, 2) + "\" per min squared"));
    // The reduction is held in degrees and shown in minutes: 0.05 becomes 3.0'.
    lines.push_back(row("Reduction a t^2", signed_arcmin_text(ex.reduction * kMinutesPerDegree)));
    lines.push_back(row("Ho on the meridian", altitude_text(s.ho)));
  }
  lines.push_back("");
  // Off the meridian, the Dec that enters the latitude is the one shown in the block above for the
  // sight, not the one at the passage.
  const double dec = s.ex_meridian ? s.ex_meridian->position.dec : r.position.dec;
  // Both branches print s.zenith_distance, under different labels: at a lower passage the field
  // has to hold the polar distance, which is added to Ho.
  if (n.lower) {
    lines.push_back(row("Polar distance 90 - Dec", altitude_text(s.zenith_distance)));
    lines.push_back(row("Latitude Ho + polar dist.", latitude_named(s.lat)));
  } else {
    lines.push_back(row("Zenith distance 90 - Ho", altitude_text(s.zenith_distance)));
    lines.push_back(row("Dec", dec_text(dec)));
    // The sign follows the side on which the body bears. With Dec N 20° and a zenith distance of
    // 10°, a body to the north gives latitude N 10°, one to the south N 30°.
    lines.push_back(row(std::string("Latitude Dec ") + (r.bears_north ? "- ZD" : "+ ZD"),
                        latitude_named(s.lat)));
  }
  lines.push_back(row("Longitude (DR)", longitude_named(s.lon)));
  lines.push_back(row("From the DR latitude", named_minutes(s.from_dr_min, "NS")));
  if (s.ex_meridian) {
    // The difference is the latitude by reduction minus the exact one, so a plus means that the
    // reduction lies north of it.
    lines.push_back(
        row("Exact solution",
            latitude_named(s.ex_meridian->exact_lat) + "  (" +
                signed_arcmin_text((s.lat - s.ex_meridian->exact_lat) * kMinutesPerDegree) +
                " from it)"));
  }
  return lines;
}

std::vector<std::string> equal_altitudes_lines(const EqualAltitudesResult& r,
                                               const EqualAltitudesNames& n) {
  std::vector<std::string> lines;
  lines.push_back("Longitude by equal altitudes: " + n.body + " at " + altitude_text(n.hs));
  lines.push_back(row("Before noon", n.before));
  lines.push_back(row("After noon", n.after));
  lines.push_back(row("Mean time", n.mean));
  // The half interval is held in hours: 1.5 shows as 90.0 min.
  lines.push_back(row("Half interval", fixed_text(r.half_interval * 60, 1) + " min"));
  lines.push_back(row("Change of Dec", signed_arcmin_text(r.dec_change * kMinutesPerDegree)));
  lines.push_back(row("Run in latitude", signed_arcmin_text(r.lat_change * kMinutesPerDegree)));
  lines.push_back(
      row("Correction for Dec", fixed_text(r.dec_correction_s, 1, {.plus = true}) + " s"));
  lines.push_back(
      row("Correction for latitude", fixed_text(r.lat_correction_s, 1, {.plus = true}) + " s"));
  lines.push_back(row("Meridian passage", n.passage));
  lines.push_back(row("GHA then", gha_text(r.gha)));
  // On the meridian the body stands over the observer's own longitude, which is its GHA with the
  // sign turned: a GHA of 40° gives 40° W.
  lines.push_back(row("Longitude -GHA", longitude_named(r.lon)));
  lines.push_back(row("DR then", position_of(r.dr)));
  lines.push_back(row("From the DR longitude", named_minutes(r.from_dr_min, "EW")));
  return lines;
}

// Gives the latitude twice, first by the exact solution and then by the steps of the table, so
// that the last row can set one against the other.
std::vector<std::string> polaris_lines(const PolarisResult& r, const std::string& time,
                                       const std::vector<std::string>& correction) {
  std::vector<std::string> lines;
  lines.push_back("Latitude by Polaris at " + time);
  for (const std::string& line : correction)
    lines.push_back(line);
  lines.push_back("");
  lines.push_back(row("GHA", gha_text(r.position.gha)));
  lines.push_back(row("Dec", dec_text(r.position.dec)));
  lines.push_back(row("LHA", gha_text(r.lha)));
  lines.push_back(row("Latitude (exact)", latitude_named(r.lat)));
  lines.push_back(row("Zn", bearing_text(r.zn)));
  lines.push_back("");
  lines.push_back("The Polaris table's way");
  lines.push_back(row("LHA Aries", gha_text(r.table.lha_aries)));
  lines.push_back(row("Ho", altitude_text(r.altitude.steps.ho)));
  // A fixed step of the table's sum, Ho - 1° + a0 + a1 + a2, and therefore a literal text.
  lines.push_back(row("-1" + std::string(1, kDegreeSign), "-60.0'"));
  // a0 is held in minutes and can pass 60, so it is turned into degrees for altitude_text: 75.5
  // reads 1°15.5'. The smaller a1 and a2 stay in minutes.
  lines.push_back(row("a0", altitude_text(r.table.a0 / kMinutesPerDegree)));
  lines.push_back(row("a1", signed_arcmin_text(r.table.a1)));
  lines.push_back(row("a2", signed_arcmin_text(r.table.a2)));
  lines.push_back(row("Latitude (table)", latitude_named(r.table.lat)));
  lines.push_back(row("Table - exact", signed_arcmin_text(r.difference_min)));
  return lines;
}

std::vector<std::string> compass_lines(const CompassResult& r, const CompassNames& n) {
  std::vector<std::string> lines;
  lines.push_back("Compass check: " + n.body + " at " + n.time);
  lines.push_back(row("GHA", gha_text(r.position.gha)));
  lines.push_back(row("Dec", dec_text(r.position.dec)));
  lines.push_back(row("Altitude", altitude_text(r.hc)));
  lines.push_back(row("Zn (true azimuth)", bearing_text(r.zn)));
  if (r.amplitude) {
    const Amplitude& a = *r.amplitude;
    lines.push_back(
        row(std::string("Amplitude at ") + (a.rising ? "rising" : "setting"), amplitude_text(a)));
    lines.push_back(row("Zn by amplitude", bearing_text(a.zn)));
    if (a.centre_above_visible) {
      // Named by its side: the Moon's parallax can set its centre below.
      const bool below = *a.centre_above_visible < 0;
      lines.push_back(row(below ? "Centre below the horizon" : "Centre above the horizon",
                          arcmin_text(*a.centre_above_visible * kMinutesPerDegree)));
    }
    if (a.lower_limb_diameters) {
      // The side goes into the label and the magnitude into the value: -0.7 reads "Lower limb
      // below it" with 0.70 of a diameter.
      const bool below = *a.lower_limb_diameters < 0;
      lines.push_back(row(below ? "Lower limb below it" : "Lower limb above it",
                          fixed_text(std::fabs(*a.lower_limb_diameters), 2) + " of a diameter"));
    }
  }
  if (r.compass) {
    lines.push_back(row("Compass", bearing_text(*r.compass)));
    // Only `compass` is tested, so a result that has a compass bearing must have its error set as
    // well. The same holds below for `variation` and `deviation`.
    lines.push_back(row("Compass error", named_error_text(*r.error)));
  }
  if (r.variation) {
    lines.push_back(row("Variation", named_error_text(*r.variation)));
    lines.push_back(row("Deviation", named_error_text(*r.deviation)));
  }
  return lines;
}

std::string compass_error_warning(const CompassResult& r, const CompassNames& n,
                                  const std::string& where) {
  // An empty text means there is nothing to warn of.
  if (!r.unlikely_error || !r.error) return "";
  const std::string bearing = n.body + " at " + n.time;
  // With `where` given, the body and time follow it in brackets; without it they open the sentence
  // themselves.
  return (where.empty() ? bearing : where + " (" + bearing + ")") + ": compass error " +
         named_error_text(*r.error) + ", over " + fixed_text(kLargestLikelyCompassError, 0) +
         kDegreeText +
         ": no compass errs so far; the time, the body or the bearing is likely wrong";
}

std::vector<std::string> compass_book_lines(const std::vector<NamedBearing>& rows,
                                            const CompassMeans& means) {
  std::vector<std::string> lines;
  lines.push_back(" #  Body             Time (UTC)              Zn   Compass     Error  Deviation");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CompassResult& r = rows[i].result;
    const CompassNames& names = rows[i].names;
    // The bearing by amplitude takes precedence over the computed azimuth wherever the sight has
    // one.
    const double zn = r.amplitude ? r.amplitude->zn : r.zn;
    // The fields add up to 80 columns: 2 + 2 + 16 + 1 + 20 + 8 + 10 + 10 + 11. A missing value
    // still fills its field with blanks, which keeps the later columns in place. The heading above
    // is a literal, so a changed width has to be changed there too.
    lines.push_back(right(std::to_string(i + 1), 2) + "  " + padded(names.body, 16) + " " +
                    padded(names.time, 20) + right(bearing_text(zn), 8) +
                    right(r.compass ? bearing_text(*r.compass) : "", 10) +
                    right(r.error ? named_error_text(*r.error) : "", 10) +
                    right(r.deviation ? named_error_text(*r.deviation) : "", 11));
  }
  lines.push_back("");
  // Each mean has its row only when it exists.
  if (means.error) lines.push_back(row("Mean compass error", named_error_text(*means.error)));
  if (means.deviation) lines.push_back(row("Mean deviation", named_error_text(*means.deviation)));
  return lines;
}

std::vector<std::string> run_lines(const RunResult& r, const RunNames& n) {
  std::vector<std::string> lines;
  lines.push_back("Run of " + std::to_string(r.points.size()) + " sights: " + n.body);
  // The heading uses the same widths as the rows below, 20 and three times 10 after the number, so
  // the two must change together.
  lines.push_back(" #  " + padded("Time (UTC)", 20) + right("Ho", 10) + right("Curve", 10) +
                  right("Residual", 10));
  for (std::size_t i = 0; i < r.points.size(); ++i) {
    const RunPoint& p = r.points[i];
    // A point without a time in n.times gets a blank field instead of a read past the end. The
    // outlier mark stands after the last column, and trim_end applies to the whole line.
    lines.push_back(trim_end(
        right(std::to_string(i + 1), 2) + "  " + padded(i < n.times.size() ? n.times[i] : "", 20) +
        right(altitude_text(p.ho), 10) + right(altitude_text(p.fitted), 10) +
        right(signed_arcmin_text(p.residual_min), 10) + (p.outlier ? "  outlier" : "")));
  }
  lines.push_back("");
  lines.push_back(row("Level Ho - Hc at the DR", signed_arcmin_text(r.level_min)));
  lines.push_back(row("Median |residual|", arcmin_text(r.median_abs_min)));
  lines.push_back(row("Outliers", std::to_string(r.outliers)));
  lines.push_back(row("Best sight", n.best_time + "  Ho " + altitude_text(r.best_ho)));
  return lines;
}

}  // namespace karvelo
