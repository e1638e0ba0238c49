// The worksheet: the program's whole memory for one run. Every answer typed
// at a prompt lands in one of its fields and is offered again as the default
// the next time any procedure asks for that field; the three menu toggles and
// the working values the procedures leave behind live here too. Nothing is
// ever reset, saved or reloaded.
#ifndef KARVELO_APP_WORKSHEET_H_
#define KARVELO_APP_WORKSHEET_H_

#include <string>

namespace karvelo {

// How the menu shows a toggle: "ON" or "OFF".
inline const char* on_off(bool toggle) {
  return toggle ? "ON" : "OFF";
}

struct Worksheet {
  // Menu.
  double menu_choice = 0;
  bool z_correction = true;     // toggle 6: Z correction for declination minutes
  bool dsd_correction = true;   // toggle 7: DSD correction for declination minutes
  bool show_dsd_error = false;  // toggle 8: dsd, cor30 and err30 columns

  // Position and sight, shared by menu items 1 to 3.
  double lat_deg = 0;
  double lat_min = 0;
  std::string lat_name;
  double dec_deg = 0;
  double dec_min = 0;
  std::string dec_name;
  double lha_deg = 0;
  double lha_min = 0;
  std::string name_relation;  // "S" same name, "C" contrary name
  std::string round_answer;   // round latitude and LHA to whole degrees ("Y")

  // Menu item 4.
  double corr_dec_min = 0;
  double corr_d = 0;
  double corr_dsd = 0;

  // Menu item 3.
  double gha_deg = 0;
  double gha_min = 0;
  double dr_lon_deg = 0;
  double dr_lon_min = 0;
  std::string dr_lon_name;
  double ho_deg = 0;
  double ho_min = 0;
  std::string ho_sign;
};

// Fills a worksheet with every start-up default.
void init_worksheet(Worksheet& ws);
// Recomputes lha_deg and lha_min from the GHA and DR longitude fields.
void derive_default_lha(Worksheet& ws);

}  // namespace karvelo

#endif  // KARVELO_APP_WORKSHEET_H_
