// Menu item 4 as a computation: the d and DSD corrections a tabulated Hc
// needs for the minutes of declination, in minutes of arc.
//
// The d correction is the minutes' share of d; the DSD correction is the
// solver's formula for the declination minutes, here on |dsd| and kept
// unrounded and without the solver's 0.099' threshold, since the user adds
// it to the printed Hc by hand. Nothing is rounded (the lines of
// text/correction_lines.h show hundredths).
#ifndef KARVELO_CORE_CORRECTION_H_
#define KARVELO_CORE_CORRECTION_H_

namespace karvelo {

// Minutes of arc: the declination minutes and dsd as magnitudes, d signed
// (negative when Hc falls as the declination grows).
struct CorrectionRequest {
  double dec_min = 0;
  double d = 0;
  double dsd = 0;
};

struct CorrectionResult {
  CorrectionRequest request;
  double d_term = 0;    // minutes
  double dsd_term = 0;  // minutes
  double total = 0;     // minutes
};

CorrectionResult compute_correction(const CorrectionRequest& request);

// A tabulated Hc (degrees) with the total correction added, in degrees.
double corrected_hc(double hc, const CorrectionResult& result);

}  // namespace karvelo

#endif  // KARVELO_CORE_CORRECTION_H_
