/*
 * Sums the d and DSD terms in minutes of arc, then applies that total to an Hc in degrees.
 */
#include "core/correction.h"

#include "core/extended.h"
#include "core/solver.h"

namespace karvelo {

CorrectionResult compute_correction(const CorrectionRequest& request) {
  CorrectionResult r;
  r.request = request;
  // Divided first, then multiplied.
  r.d_term = stored(Ext(request.dec_min) / 60 * request.d);
  r.dsd_term = dsd_correction_minutes(request.dec_min, request.dsd);
  r.total = stored(Ext(r.d_term) + r.dsd_term);
  return r;
}

double corrected_hc(double hc, const CorrectionResult& result) {
  // Minutes to degrees: a total of 30 takes an hc of 45 to 45.5.
  return stored(Ext(hc) + Ext(result.total) / 60);
}

}  // namespace karvelo
