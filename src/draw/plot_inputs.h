// The drawings' inputs taken straight from the computed results, with every
// text composed by the same renderers the screens and the command line use:
// a drawing shows the numbers the screen prints, from the same value.
#ifndef KARVELO_DRAW_PLOT_INPUTS_H_
#define KARVELO_DRAW_PLOT_INPUTS_H_

#include "core/intercept.h"
#include "core/page.h"
#include "draw/lop_plot.h"
#include "draw/page_plot.h"

namespace karvelo {

// The plotting sheet of an intercept: the AP as the screen shows it (its
// longitude brought into -180..180), the DR, Zn, the intercept, the end
// point, Hc and Ho as computed, and a caption of the sight as entered.
LopPlotInput lop_plot_input(const InterceptResult& r);

// The page as the screen prints it: the header, the column titles and
// units, then each row not skipped, with the crossing line and the status
// line (naming the page the rows below belong to) before the first row
// past the crossing. Texts carry the degree sign in UTF-8 and no trailing
// blanks; cells are trimmed. With `book_d` the d cells show the book's d.
PagePlotInput page_plot_input(const PageResult& page, bool dsd_columns, bool book_d = false);

}  // namespace karvelo

#endif  // KARVELO_DRAW_PLOT_INPUTS_H_
