#include "app/worksheet.h"

#include <cmath>

#include "core/angles.h"
#include "core/answers.h"
#include "core/extended.h"
#include "core/numbers.h"

namespace karvelo {
namespace {

// The position defaults.
void load_defaults(Worksheet& ws) {
  ws.lat_deg = 30;
  ws.lat_min = 33;
  ws.lat_name = "N";
  ws.dec_deg = 15;
  ws.dec_min = 22;
  ws.dec_name = "N";
  ws.gha_deg = 110;
  ws.gha_min = 11;
  ws.dr_lon_deg = 150;
  ws.dr_lon_min = 44;
  ws.dr_lon_name = "W";
  ws.ho_deg = 50;
  ws.ho_min = 0;
  ws.ho_sign = "+";
}

}  // namespace

void init_worksheet(Worksheet& ws) {
  ws.name_relation = "S";
  ws.round_answer = "Y";
  ws.menu_choice = 1;
  load_defaults(ws);
  derive_default_lha(ws);
  ws.corr_dec_min = ws.dec_min;
  // Held at single precision, as the prompt of menu item 4 first finds them;
  // that prompt rounds them to six decimals before they are shown or used.
  ws.corr_d = 29.899999618530273;
  ws.corr_dsd = 1.7999999523162842;
  ws.z_correction = true;
  ws.dsd_correction = true;
  ws.show_dsd_error = false;
}

void derive_default_lha(Worksheet& ws) {
  const double gha = angle_magnitude(ws.gha_deg, ws.gha_min);
  double lon = angle_magnitude(ws.dr_lon_deg, ws.dr_lon_min);
  if (ws.dr_lon_name == "W") lon = -lon;
  const double lha = local_hour_angle(gha, lon);
  ws.lha_deg = std::trunc(lha);
  ws.lha_min = stored(round_half_up((Ext(lha) - ws.lha_deg) * 60, 100));
}

}  // namespace karvelo
