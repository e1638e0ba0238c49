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

// The fourteen prompts. A latitude or longitude name other than "S" or "W"
// counts as north or east; a sign other than "-" as positive.
InterceptRequest read_sight(Console& console, Worksheet& ws) {
  Screen& screen = console.screen();
  InterceptRequest s;
  screen.print_line();
  ask_number(console, "ENTER DR LATITUDE (DEG) ", ws.lat_deg);
  ask_number(console, "ENTER DR LATITUDE (MIN) ", ws.lat_min);
  ask_text(console, "ENTER DR LATITUDE NAME (N/S) ", ws.lat_name);
  s.dr_lat = angle_magnitude(ws.lat_deg, ws.lat_min);
  upper_letter(ws.lat_name, "n", "N");
  upper_letter(ws.lat_name, "s", "S");
  if (ws.lat_name == "S") s.dr_lat = -s.dr_lat;

  screen.print_line();
  ask_number(console, "ENTER DECLINATION (DEG) ", ws.dec_deg);
  ask_number(console, "ENTER DECLINATION (MIN) ", ws.dec_min);
  ask_text(console, "ENTER DECLINATION NAME (N/S) ", ws.dec_name);
  s.body_dec = angle_magnitude(ws.dec_deg, ws.dec_min);
  upper_letter(ws.dec_name, "n", "N");
  upper_letter(ws.dec_name, "s", "S");
  if (ws.dec_name == "S") s.body_dec = -s.body_dec;

  screen.print_line();
  ask_number(console, "ENTER Ho (DEG) ", ws.ho_deg);
  ask_number(console, "ENTER Ho (MIN) ", ws.ho_min);
  ask_text(console, "ENTER Ho SIGN (+/-) ", ws.ho_sign);
  s.ho = angle_magnitude(ws.ho_deg, ws.ho_min);
  if (ws.ho_sign == "-") s.ho = -s.ho;

  screen.print_line();
  screen.print_line(" (IF DR LONGITUDE IS 0, THEN LHA CAN BE ENTERED)");
  ask_number(console, "ENTER GHA (DEG) ", ws.gha_deg);
  ask_number(console, "ENTER GHA (MIN) ", ws.gha_min);
  s.gha = angle_magnitude(ws.gha_deg, ws.gha_min);

  screen.print_line();
  ask_number(console, "ENTER DR LONGITUDE (DEG) ", ws.dr_lon_deg);
  ask_number(console, "ENTER DR LONGITUDE (MIN) ", ws.dr_lon_min);
  ask_text(console, "ENTER DR LONGITUDE NAME (W/E) ", ws.dr_lon_name);
  s.dr_lon = angle_magnitude(ws.dr_lon_deg, ws.dr_lon_min);
  upper_letter(ws.dr_lon_name, "w", "W");
  upper_letter(ws.dr_lon_name, "e", "E");
  if (ws.dr_lon_name == "W") s.dr_lon = -s.dr_lon;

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
  // The table was entered same or contrary name by the two names: the next
  // table page offers that answer.
  ws.name_relation = result.ap.contrary ? "C" : "S";
  screen.clear_viewport();
  screen.print_line();
  for (const std::string& line : intercept_lines(result))
    show_line(screen, line);
  screen.print_line();
  record_screen(console, 3);
  wait_yes_key(console);
  screen.set_viewport_whole();
  screen.clear_viewport();
}

}  // namespace karvelo
