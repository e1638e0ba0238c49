/*
 * Turns a fault found while correcting a sight into one line that blames the argument the user
 * typed. option_arguments first records the names and texts of the command's options; for a sight
 * book, row_arguments then lays the row's columns over them. sight_fault_text looks the fault up
 * in a table that gives the argument to blame and, for some faults, the wording, and joins that
 * argument's name and text to the message.
 */
#include "cli/faults.h"

#include "cli/book_columns.h"
#include "cli/sight_book.h"
#include "cli/sight_options.h"

namespace karvelo::cli {
namespace {

// The argument each fault is due to.
enum class Blamed { body, time, hs, limb, ie, eye, temp, pressure };

// The two faults together are the key, and the first matching row wins.
struct SightFaultRow {
  BodySightFault sight;
  AltitudeFault altitude;  // for BodySightFault::altitude
  Blamed argument;
  // The message where the body's name belongs in it ("{}" stands for the
  // name); null where the computing layer's fault_message says it.
  const char* message;
};

// A pair with no row here is still reported, but against hs, so a new fault due to another
// argument needs a row of its own.
constexpr SightFaultRow kSightFaults[] = {
    {BodySightFault::not_observable, AltitudeFault::none, Blamed::body,
     "{} is a point of the sky, not a body to observe; e.g. sun or vega"},
    {BodySightFault::needs_moment, AltitudeFault::none, Blamed::time,
     "missing; the {}'s corrections need the moment of the sight (its semi-diameter and "
     "parallax), e.g. 2024-06-02T08:24:03Z"},
    {BodySightFault::altitude, AltitudeFault::below_refraction_range, Blamed::hs, nullptr},
    {BodySightFault::altitude, AltitudeFault::artificial_horizon_reading, Blamed::hs, nullptr},
    {BodySightFault::altitude, AltitudeFault::sea_horizon_reading, Blamed::hs, nullptr},
    {BodySightFault::altitude, AltitudeFault::above_zenith, Blamed::hs, nullptr},
    {BodySightFault::altitude, AltitudeFault::no_convergence, Blamed::hs, nullptr},
    {BodySightFault::altitude, AltitudeFault::negative_eye_height, Blamed::eye, nullptr},
    {BodySightFault::altitude, AltitudeFault::bad_temperature, Blamed::temp, nullptr},
    {BodySightFault::altitude, AltitudeFault::bad_pressure, Blamed::pressure, nullptr},
    // The almanac gives SD and HP for the moment: without them, the time.
    {BodySightFault::altitude, AltitudeFault::missing_sd, Blamed::time, nullptr},
    {BodySightFault::altitude, AltitudeFault::missing_hp, Blamed::time, nullptr},
};

// The reference points into the caller's arguments and is good only as long as they are.
const GivenArgument& blamed(const SightArguments& a, Blamed b) {
  switch (b) {
    case Blamed::body:
      return a.body;
    case Blamed::time:
      return a.time;
    case Blamed::hs:
      return a.hs;
    case Blamed::limb:
      return a.limb;
    case Blamed::ie:
      return a.ie;
    case Blamed::eye:
      return a.eye;
    case Blamed::temp:
      return a.temp;
    case Blamed::pressure:
      return a.pressure;
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return a.hs;
}

// An argument that was not given shows its name alone, which makes "--time: missing" rather than
// "--time '': missing".
std::string quoted(const GivenArgument& a) {
  return a.text ? a.name + " '" + *a.text + "'" : a.name;
}

// Only the first "{}" is replaced, so a message can hold the name once.
std::string with_name(const char* message, const std::string& name) {
  std::string out = message;
  if (const std::size_t at = out.find("{}"); at != std::string::npos) out.replace(at, 2, name);
  return out;
}

// Options arrive as plain strings, where empty means not given.
std::optional<std::string> given(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

SightArguments option_arguments(const SightOptions& o) {
  SightArguments a;
  a.limb.text = given(o.limb);
  // The index correction is named only when --ie is absent; if both are filled in, --ie is the one
  // reported.
  if (o.ie.empty() && !o.ic.empty()) {
    a.ie = {"--ic", o.ic};
  } else {
    a.ie.text = given(o.ie);
  }
  a.eye.text = given(o.eye);
  a.temp.text = given(o.temp);
  a.pressure.text = given(o.pressure);
  return a;
}

// Starts from a copy of the options, so a column the row leaves out keeps the option's name and
// text.
SightArguments row_arguments(const SightRecord& r, const SightArguments& options) {
  SightArguments a = options;
  auto column = [&r](GivenArgument& argument, InColumn c) {
    // Name and text change together, so a message never pairs a column's name with an option's
    // value.
    if (const auto text = book_cell(r, c)) argument = {column_name(c), *text};
  };
  // Body, time and hs are replaced even when the row lacks them. A missing time in a book is then
  // reported as "time: missing", not as "--time".
  a.body = {column_name(InColumn::body), book_cell(r, InColumn::body)};
  a.time = {column_name(InColumn::time), book_cell(r, InColumn::time)};
  a.hs = {column_name(InColumn::hs), book_cell(r, InColumn::hs)};
  column(a.limb, InColumn::limb);
  column(a.ie, InColumn::ie);
  // Both columns fill the same argument, so ic, laid on second, takes the place of ie if a row has
  // both.
  column(a.ie, InColumn::ic);
  column(a.eye, InColumn::eye);
  column(a.temp, InColumn::temp);
  column(a.pressure, InColumn::pressure);
  return a;
}

std::string sight_fault_text(BodySightFault fault, AltitudeFault altitude,
                             const std::string& body_name, const SightArguments& given) {
  // The table's rows for other faults hold none here, so an altitude fault left over from the
  // caller would stop them from matching.
  if (fault != BodySightFault::altitude) altitude = AltitudeFault::none;
  for (const SightFaultRow& row : kSightFaults) {
    if (row.sight != fault || row.altitude != altitude) continue;
    const std::string message =
        row.message ? with_name(row.message, body_name) : fault_message(altitude);
    return quoted(blamed(given, row.argument)) + ": " + message;
  }
  // An altitude fault the table does not list is laid on the sextant reading.
  return quoted(given.hs) + ": " + fault_message(altitude);
}

// Takes both faults from the result, so the caller need not choose which one applies.
std::string sight_fault_text(const BodySightResult& r, const std::string& body_name,
                             const SightArguments& given) {
  return sight_fault_text(r.fault, r.altitude.fault, body_name, given);
}

}  // namespace karvelo::cli
