#include "app/menu.h"

#include <iterator>
#include <string>

#include "app/hc_correction.h"
#include "app/lop_intercept.h"
#include "app/table_page.h"
#include "ui/input.h"
#include "version.h"

namespace karvelo {
namespace {

// The help page, ended with Enter.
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

void run_help(Console& console, Worksheet&, int) {
  show_help(console);
}

// One item of the main menu: its title as the menu lists it, and what
// choosing it does: run a procedure, flip a toggle of the worksheet (the
// menu shows its value behind the title) or leave the menu. A procedure is
// handed its item's number, under which it logs its result.
struct MenuItem {
  enum class Kind { procedure, toggle, exit };
  const char* title;  // "SIGHT REDUCTION"
  Kind kind;
  void (*run)(Console& console, Worksheet& ws, int item);  // for a procedure
  bool Worksheet::*toggle;                                 // for a toggle
};

// The menu: one row an item, in the order the menu lists them (item n at
// index n - 1). The menu's lines, the choice and the session log's titles
// all come from here: a new item is a new row.
const MenuItem kMenuItems[] = {
    {"HO-229 TABLE", MenuItem::Kind::procedure, run_table_page, nullptr},
    {"SIGHT REDUCTION", MenuItem::Kind::procedure, run_single_sight, nullptr},
    {"SIGHT REDUCTION LOP BY INTERCEPT METHOD", MenuItem::Kind::procedure, run_lop_by_intercept,
     nullptr},
    {"Hc CORRECTION WITH d AND dsd", MenuItem::Kind::procedure, run_hc_correction, nullptr},
    {"HELP", MenuItem::Kind::procedure, run_help, nullptr},
    {"TOGGLE   Z CORRECTION FOR DECLINATION MINUTES", MenuItem::Kind::toggle, nullptr,
     &Worksheet::z_correction},
    {"TOGGLE DSD CORRECTION FOR DECLINATION MINUTES", MenuItem::Kind::toggle, nullptr,
     &Worksheet::dsd_correction},
    {"TOGGLE SHOW DSD CORRECTION AND ERROR", MenuItem::Kind::toggle, nullptr,
     &Worksheet::show_dsd_error},
    {"EXIT", MenuItem::Kind::exit, nullptr, nullptr},
};

void print_menu(Screen& screen, const Worksheet& ws) {
  screen.print_line();
  for (std::size_t i = 0; i < std::size(kMenuItems); ++i) {
    const MenuItem& item = kMenuItems[i];
    std::string line = " " + menu_item_title(static_cast<int>(i) + 1);
    if (item.kind == MenuItem::Kind::toggle) {
      line += " ( ";
      line += on_off(ws.*item.toggle);
      line += " )";
    }
    screen.print_line(line);
  }
  screen.print_line();
  screen.print_text(" ENTER CHOICE ");
}

// The number the menu gives an item of kMenuItems: its row, counted from 1.
int item_number(const MenuItem& item) {
  return static_cast<int>(&item - std::begin(kMenuItems)) + 1;
}

// The item a choice names: one of the whole numbers 1 to 9, compared
// exactly; nothing for any other number.
const MenuItem* chosen_item(double choice) {
  for (std::size_t i = 0; i < std::size(kMenuItems); ++i) {
    if (choice == static_cast<double>(i + 1)) return &kMenuItems[i];
  }
  return nullptr;
}

// Clears the whole screen and prints the title lines.
void show_banner(Screen& screen) {
  screen.set_viewport_whole();
  screen.clear_viewport();
  screen.print_line();
  screen.print_line(std::string(" KARVELO v") + kVersion);
  screen.print_line(" October 4, 2004");
  screen.print_line(kOwnerNotice);
}

// Flips a toggle of the menu (shown as ON and OFF).
void toggle_setting(bool& toggle) {
  toggle = !toggle;
}

// Shows the menu and runs the chosen items until item 9 is chosen.
void run_menu(Console& console, Worksheet& ws) {
  Screen& screen = console.screen();
  for (;;) {
    print_menu(screen, ws);
    input_number(console, ws.menu_choice);
    screen.clear_viewport();
    const MenuItem* item = chosen_item(ws.menu_choice);
    if (item == nullptr) continue;
    switch (item->kind) {
      case MenuItem::Kind::procedure:
        item->run(console, ws, item_number(*item));
        break;
      case MenuItem::Kind::toggle:
        toggle_setting(ws.*item->toggle);
        break;
      case MenuItem::Kind::exit:
        return;
    }
  }
}

}  // namespace

std::string menu_item_title(int item) {
  if (item < 1 || item > static_cast<int>(std::size(kMenuItems))) return std::to_string(item);
  return std::to_string(item) + " = " + kMenuItems[item - 1].title;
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
