/*
 * Draws the sheet by running the fix command with --plot and maps its exit status to a
 * DrawingResult, nullopt meaning success.
 */
#include "fix_samples.h"

#include "cli_run.h"

namespace karvelo::testing {

DrawingResult write_sample_fix_sheet(const std::string& path) {
  const CliRun r =
      run({"fix", std::string(KARVELO_TEST_DATA_DIR) + "/../../doc/examples/three-stars.csv",
           "--dr", "40:25N", "70:55W", "--course", "060", "--speed", "12", "--plot", path});
  if (r.status != 0) return DrawingError{r.err};
  return std::nullopt;
}

}  // namespace karvelo::testing
