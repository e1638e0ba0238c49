#include "reduction/lop_intercept.h"

namespace karvelo {

void run_lop_by_intercept(Console& console, Worksheet&) { console.screen().set_viewport_whole(); }

}  // namespace karvelo
