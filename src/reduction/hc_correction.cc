#include "reduction/hc_correction.h"

namespace karvelo {

void run_hc_correction(Console& console, Worksheet&) { console.screen().set_viewport_whole(); }

}  // namespace karvelo
