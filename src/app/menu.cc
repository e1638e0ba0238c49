#include "app/menu.h"

#include <string>

#include "app/hc_correction.h"
#include "app/lop_intercept.h"
#include "app/table_page.h"
#include "ui/input.h"
#include "version.h"

namespace karvelo {
namespace {

void print_toggle_line(Screen& screen, const char* label, bool toggle) {
  screen.print_text(label);
  screen.print_text(on_off(toggle));
  screen.print_line(" )");
}

void print_menu(Screen& screen, const Worksheet& ws) {
  screen.print_line();
  screen.print_line(" 1 = HO-229 TABLE");
  screen.print_line(" 2 = SIGHT REDUCTION");
  screen.print_line(" 3 = SIGHT REDUCTION LOP BY INTERCEPT METHOD");
  screen.print_line(" 4 = Hc CORRECTION WITH d AND dsd");
  screen.print_line(" 5 = HELP");
  print_toggle_line(screen, " 6 = TOGGLE   Z CORRECTION FOR DECLINATION MINUTES ( ",
                    ws.z_correction);
  print_toggle_line(screen, " 7 = TOGGLE DSD CORRECTION FOR DECLINATION MINUTES ( ",
                    ws.dsd_correction);
  print_toggle_line(screen, " 8 = TOGGLE SHOW DSD CORRECTION AND ERROR ( ", ws.show_dsd_error);
  screen.print_line(" 9 = EXIT");
  screen.print_line();
  screen.print_text(" ENTER CHOICE ");
}

// A choice is one of the whole numbers 1 to 9, compared exactly.
bool is_valid_choice(double choice) {
  for (int item = 1; item <= 9; ++item) {
    if (choice == item) return true;
  }
  return false;
}

}  // namespace

void show_banner(Screen& screen) {
  screen.set_viewport_whole();
  screen.clear_viewport();
  screen.print_line();
  screen.print_line(std::string(" KARVELO v") + kVersion);
  screen.print_line(" October 4, 2004");
  screen.print_line(kOwnerNotice);
}

void toggle_setting(bool& toggle) {
  toggle = !toggle;
}

void show_help(Console& console) {
  Screen& screen = console.screen();
  screen.print_line();
  screen.print_line(" Dec is rounded to lower integral value.");
  screen.print_line(" DR Lat is rounded to nearest integral value, giving AP Lat.");
  screen.print_line(" AP Lon is moved from DR Lon, to round LHA to nearest integral value");
  screen.print_line();
  screen.print_line(" North Lat,  LHA > 180,  Zn = Z");
  screen.print_line(" North Lat,  LHA < 180,  Zn = 360 - Z");
  screen.print_line();
  screen.print_line(" South Lat,  LHA > 180,  Zn = 180 - Z");
  screen.print_line(" South Lat,  LHA < 180,  Zn = 180 + Z");
  screen.print_line();
  wait_enter(console);
  screen.clear_viewport();
}

void run_menu(Console& console, Worksheet& ws) {
  Screen& screen = console.screen();
  for (;;) {
    print_menu(screen, ws);
    input_number(console, ws.menu_choice);
    screen.clear_viewport();
    const double choice = ws.menu_choice;
    if (!is_valid_choice(choice)) continue;
    if (choice == 3) {
      run_lop_by_intercept(console, ws);
    } else if (choice == 4) {
      run_hc_correction(console, ws);
    } else if (choice == 5) {
      show_help(console);
    } else if (choice == 6) {
      toggle_setting(ws.z_correction);
    } else if (choice == 7) {
      toggle_setting(ws.dsd_correction);
    } else if (choice == 8) {
      toggle_setting(ws.show_dsd_error);
    } else if (choice == 9) {
      return;
    } else if (choice == 1) {
      run_table_page(console, ws);
    } else {
      run_single_sight(console, ws);
    }
  }
}

int run_program(Terminal& terminal, ResultLog* log) {
  Console console(terminal);
  console.set_result_log(log);
  Worksheet ws;
  init_worksheet(ws);
  show_banner(console.screen());
  try {
    run_menu(console, ws);
  } catch (const SessionEnded& end) {
    return end.status;
  }
  console.show();
  return 0;
}

}  // namespace karvelo
