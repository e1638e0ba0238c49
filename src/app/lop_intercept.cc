// Menu item 3 on the screen: the fourteen prompts, then the intercept
// screen composed from the computed result (intercept.h).
#include "app/lop_intercept.h"

#include <cmath>
#include <string>

#include "core/answers.h"
#include "core/intercept.h"
#include "text/intercept_lines.h"
#include "text/text_line.h"
#include "ui/input.h"
#include "ui/result_log.h"

namespace karvelo {
namespace {

// One group of the fourteen prompts: an angle in degrees and minutes and,
// for most, its name or sign, each kept in its worksheet field, and the
// value it gives the request, negative for the `negative` name.
struct AngleQuestion {
  const char* quantity;  // "DR LATITUDE": "ENTER DR LATITUDE (DEG) "
  const char* notice;    // a line shown above the questions, or nullptr
  double Worksheet::*deg;
  double Worksheet::*min;
  std::string Worksheet::*name;  // nullptr: no name asked
  const char* name_question;     // "NAME (N/S)"
  const char* letters;           // the name letters taken in either case
  const char* negative;          // the name of a negative value
  double InterceptRequest::*value;
};

const AngleQuestion kQuestions[] = {
    {"DR LATITUDE", nullptr, &Worksheet::lat_deg, &Worksheet::lat_min, &Worksheet::lat_name,
     "NAME (N/S)", "NS", "S", &InterceptRequest::dr_lat},
    {"DECLINATION", nullptr, &Worksheet::dec_deg, &Worksheet::dec_min, &Worksheet::dec_name,
     "NAME (N/S)", "NS", "S", &InterceptRequest::body_dec},
    {"Ho", nullptr, &Worksheet::ho_deg, &Worksheet::ho_min, &Worksheet::ho_sign, "SIGN (+/-)", "",
     "-", &InterceptRequest::ho},
    {"GHA", " (IF DR LONGITUDE IS 0, THEN LHA CAN BE ENTERED)", &Worksheet::gha_deg,
     &Worksheet::gha_min, nullptr, nullptr, "", nullptr, &InterceptRequest::gha},
    {"DR LONGITUDE", nullptr, &Worksheet::dr_lon_deg, &Worksheet::dr_lon_min,
     &Worksheet::dr_lon_name, "NAME (W/E)", "WE", "W", &InterceptRequest::dr_lon},
};

// Each group follows an empty line. A name other than the negative one
// (after upper-casing) counts as north, east or positive.
void ask_angle(Console& console, Worksheet& ws, const AngleQuestion& q, InterceptRequest& s) {
  Screen& screen = console.screen();
  const std::string enter = std::string("ENTER ") + q.quantity;
  screen.print_line();
  if (q.notice) screen.print_line(q.notice);
  ask_number(console, enter + " (DEG) ", ws.*q.deg);
  ask_number(console, enter + " (MIN) ", ws.*q.min);
  double value = angle_magnitude(ws.*q.deg, ws.*q.min);
  if (q.name) {
    std::string& name = ws.*q.name;
    ask_text(console, enter + " " + q.name_question + " ", name);
    for (const char* letter = q.letters; *letter; ++letter) {
      const char lower[2] = {static_cast<char>(*letter - 'A' + 'a'), '\0'};
      const char upper[2] = {*letter, '\0'};
      upper_letter(name, lower, upper);
    }
    if (name == q.negative) value = -value;
  }
  s.*q.value = value;
}

InterceptRequest read_sight(Console& console, Worksheet& ws) {
  InterceptRequest s;
  for (const AngleQuestion& question : kQuestions)
    ask_angle(console, ws, question, s);
  s.lat_name = ws.lat_name;
  s.dec_name = ws.dec_name;
  s.dec_min = ws.dec_min;
  s.ho_sign = ws.ho_sign;
  s.dr_lon_name = ws.dr_lon_name;
  s.z_correction = ws.z_correction;
  s.dsd_correction = ws.dsd_correction;
  return s;
}

}  // namespace

void run_lop_by_intercept(Console& console, Worksheet& ws) {
  Screen& screen = console.screen();
  const InterceptResult result = compute_intercept(read_sight(console, ws));
  screen.clear_viewport();
  screen.print_line();
  for (const std::string& line : intercept_lines(result))
    show_line(screen, line);
  screen.print_line();
  record_screen(console, 3);
  wait_yes_key(console);
  screen.set_viewport_whole();
  screen.clear_viewport();
  // The table was entered same or contrary name by the two names: the next
  // table page offers that answer.
  ws.name_relation = result.ap.contrary ? "C" : "S";
}

}  // namespace karvelo
