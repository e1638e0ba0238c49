/*
 * Lays out a worked fix as text. each_fix_line composes the two halves of the sight table and then
 * the fix block, and fix_lines gathers those same lines into a vector, so the layout is kept in
 * one place. fix_warning_lines puts into words the warnings the result already carries and tests
 * no limits itself. The bearing and distance helpers round first and settle the wrap or the sign
 * from the rounded count.
 */
#include "text/fix_lines.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/figures.h"

namespace karvelo {
namespace {

// Padded by the columns the text takes on the screen, so that a label in
// another script keeps the columns after it in line.
std::string padded(std::string text, std::size_t width) {
  // Text already wider than the column is kept whole, so a label past 16 columns pushes the rest
  // of its row to the right.
  const std::size_t columns = display_columns(text);
  if (columns < width) text.append(width - columns, ' ');
  return text;
}

// Counts bytes, not screen columns, so it suits figures whose degree mark is the single
// kDegreeSign byte; labels go through padded instead. The size test comes first because the
// unsigned difference would wrap for text longer than the width.
std::string right(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// "2 (Vega)": a sight by its number and label.
std::string sight_name(const FixResult& r, std::size_t i) {
  // The index counts from 0 and the name from 1, which matches the # column of the table. A sight
  // without a label is named by its number alone.
  const std::string label = control_escaped(r.sights[i].sight.label);
  return std::to_string(i + 1) + (label.empty() ? "" : " (" + label + ")");
}

}  // namespace

std::string position_text(GeoPoint p) {
  return latitude_named(p.lat) + " " + longitude_named(p.lon);
}

std::string bearing_text(double degrees) {
  // The wrap is tested on the rounded tenths, not on the degrees: 359.96 counts 3600 tenths and
  // becomes 0, so it reads 000.0 and not 360.0. One turn at most is taken off.
  Ext tenths = round_half_up_count(degrees, 10);
  if (tenths >= 3600) tenths -= 3600;
  return fixed_text(stored(tenths / 10), 1, {.width = 5, .zeros = true}) + kDegreeSign;
}

// Without with_sign the magnitude alone is shown, even for a negative value. With it, a value that
// rounds to zero takes a plus: -0.04 reads "+0.0", while -0.06 reads "-0.1".
std::string nm_text(double nm, bool with_sign) {
  const std::string tenths = fixed_text(std::fabs(nm), 1);
  const bool zero = round_half_up_count(std::fabs(nm), 10) == 0;
  return (with_sign ? (nm < 0 && !zero ? "-" : "+") : "") + tenths;
}

void each_fix_line(const FixResult& r, const FixTimes& times,
                   const std::function<void(const std::string&)>& line) {
  // The lines go out one at a time: a long book's table is never held whole.
  struct Lines {
    // Holds a reference to the caller's function, which is enough because the struct does not
    // outlive this call.
    const std::function<void(const std::string&)>& out;
    void push_back(const std::string& text) const { out(text); }
  } lines{line};
  // The time column holds a time to the second and its gap; a time with
  // milliseconds widens it for every row, so that the columns stay.
  std::size_t time_width = 22;
  for (const std::string& t : times.sights)
    time_width = std::max(time_width, t.size() + 2);
  lines.push_back(" #  Body             " + padded("Time (UTC)", time_width) +
                  "   Ho          GHA        Dec");
  for (std::size_t i = 0; i < r.sights.size(); ++i) {
    const Sight& s = r.sights[i].sight;
    // A sight beyond the end of times.sights gets a blank time, so a shorter list still gives a
    // full row.
    lines.push_back(right(std::to_string(i + 1), 2) + "  " + padded(control_escaped(s.label), 16) +
                    " " + padded(i < times.sights.size() ? times.sights[i] : "", time_width) +
                    right(altitude_text(s.ho), 10) + "  " + right(gha_text(s.gha), 10) + "  " +
                    dec_text(s.dec, 2));
  }
  lines.push_back("");
  lines.push_back(" #  AP                       Hc          Zn     Intercept NM  Residual NM");
  for (std::size_t i = 0; i < r.sights.size(); ++i) {
    const ReducedSight& s = r.sights[i];
    const TableReduction::Ap& ap = s.reduction.ap;
    // The side is told by the word, taken from the toward flag, so the distance is shown unsigned;
    // the residual has no such word and carries its sign.
    const std::string intercept = nm_text(s.intercept_nm) + (s.toward ? " toward" : " away");
    lines.push_back(right(std::to_string(i + 1), 2) + "  " +
                    padded(latitude_named(ap.ap_lat) + " " + longitude_named(ap.shown_lon), 22) +
                    right(altitude_text(s.reduction.hc), 10) + "  " +
                    right(bearing_text(s.reduction.zn), 6) + "  " + right(intercept, 13) + "  " +
                    right(nm_text(s.residual_nm, true), 11));
  }
  lines.push_back("");
  lines.push_back("Fix  " + times.fix + "  " + position_text(r.position));
  lines.push_back("DR   " + times.fix + "  " + position_text(r.dr) + "   fix " +
                  bearing_text(r.from_dr.course) + " " + nm_text(r.from_dr.distance_nm) +
                  " NM from the DR");
  lines.push_back(std::to_string(r.sights.size()) + " lines, widest crossing " +
                  fixed_text(r.crossing_angle, 1) + kDegreeSign + ", RMS residual " +
                  nm_text(r.rms_nm) + " NM, " + std::to_string(r.rounds) +
                  (r.rounds == 1 ? " round" : " rounds") + " of refinement");
  if (r.ellipse) {
    // The ellipse is optional, and without one the block ends at the line above.
    lines.push_back("95% error ellipse " + nm_text(r.ellipse->major_nm) + " x " +
                    nm_text(r.ellipse->minor_nm) + " NM (semi-axes), major axis " +
                    bearing_text(r.ellipse->orientation));
  }
}

std::vector<std::string> fix_lines(const FixResult& r, const FixTimes& times) {
  std::vector<std::string> lines;
  each_fix_line(r, times, [&lines](const std::string& text) { lines.push_back(text); });
  return lines;
}

std::vector<std::string> fix_warning_lines(const FixResult& r) {
  std::vector<std::string> out;
  for (const FixWarning& w : r.warnings) {
    // The meaning of w.value follows the kind: an angle in degrees for a crossing, nautical miles
    // for the other two. Only a crossing reads w.other. The limits of 30 degrees, 5 NM and 30 NM
    // are plain words in these sentences, so they must be kept in step with the tests that raise
    // the warnings.
    switch (w.kind) {
      case FixWarningKind::shallow_crossing:
        out.push_back("the lines cross at " + fixed_text(w.value, 1) + kDegreeSign +
                      " at most (sights " + sight_name(r, w.sight) + " and " +
                      sight_name(r, w.other) + "), under 30" + kDegreeText +
                      ": the fix is weak along them");
        break;
      case FixWarningKind::large_residual:
        out.push_back("sight " + sight_name(r, w.sight) + ": its line passes " +
                      nm_text(std::fabs(w.value)) +
                      " NM from the fix, over 5 NM: check its reading, time and body");
        break;
      case FixWarningKind::large_intercept:
        out.push_back("sight " + sight_name(r, w.sight) + ": intercept " +
                      nm_text(std::fabs(w.value)) +
                      " NM, over 30 NM: a straight line strains that far from the AP; the fix "
                      "is refined from its own position, which copes");
        break;
    }
  }
  return out;
}

}  // namespace karvelo
