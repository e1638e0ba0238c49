/*
 * Sets out a worked passage from top to bottom: the log's extent, the DR and EP, the table of
 * fixes and their mean current, then a run and the noon-to-noon days where the caller supplies
 * them. Positions and currents come from the passage and its state, while PassageNames brings the
 * times already written as text. The two are joined by index.
 */
#include "text/passage_lines.h"

#include "text/characters.h"
#include "text/figures.h"
#include "text/fix_lines.h"

namespace karvelo {

std::string current_text(double set, double drift) {
  return bearing_text(set) + " " + fixed_text(drift, 2) + " kn";
}

// fix_times needs an entry for each fix, and day_from and day_to one for each day, because the
// loops index them by the fix's or the day's own number.
std::vector<std::string> passage_lines(const Passage& p, const PassageState& s,
                                       const PassageNames& n) {
  std::vector<std::string> lines;
  lines.push_back("Log  " + std::to_string(n.rows) + (n.rows == 1 ? " row, " : " rows, ") +
                  n.first + " to " + n.last + ", " + std::to_string(p.fixes().size()) +
                  (p.fixes().size() == 1 ? " fix" : " fixes"));
  lines.push_back("");
  lines.push_back("At   " + n.at);
  lines.push_back("DR   " + position_text(s.dr) + "   from the fix of " + n.last_fix);
  std::string ep = "EP   " + position_text(s.ep);
  // The note on the fixes' mean depends on a current being there; without one, current_from_fixes
  // has no effect.
  if (n.ep_current)
    ep += "   current " + current_text(n.ep_current->set, n.ep_current->drift) +
          (n.current_from_fixes ? " (the fixes' mean)" : "");
  else
    ep += "   no current";
  lines.push_back(ep);
  lines.push_back("Made good " + bearing_text(s.made_good.course) + " " +
                  nm_text(s.made_good.distance_nm) + " NM since the fix");
  lines.push_back("");
  lines.push_back("Fixes                 Position              From      DR error set and drift");
  for (std::size_t i = 0; i < p.fixes().size(); ++i) {
    const FixCurrent& f = p.fixes()[i];
    std::string line = n.fix_times[i] + "  " + position_text(f.position);
    // The From column begins after 44 characters, or two blanks past a longer position: 40
    // characters grow to 44, but 45 grow to 47.
    line.resize(std::max<std::size_t>(line.size() + 2, 44), ' ');
    // The log's own text: its control characters shown as escapes, so
    // that a cell can neither break the line nor drive the terminal, and
    // padded by the columns it takes.
    const std::string from = f.from.empty() ? "-" : control_escaped(f.from);
    // The inner min keeps the unsigned subtraction from wrapping. A cell of 4 columns gets 6
    // blanks, one of 9 gets the least, 2, and one of 12 gets 10 - 10 = 0, raised to 2.
    line += from + std::string(std::max<std::size_t>(
                                   2, 10 - std::min<std::size_t>(10, display_columns(from))),
                               ' ');
    // A fix that has a set must have a drift too, as only the set is tested.
    line += f.set ? current_text(*f.set, *f.drift) : "(departure)";
    lines.push_back(line);
  }
  if (const auto m = p.mean_current())
    lines.push_back("Mean current " + current_text(m->set, m->drift));
  else
    lines.push_back("Mean current: none (one fix)");
  if (n.run) {
    lines.push_back("");
    lines.push_back("Run  " + n.run_from + " to " + n.run_to);
    // Past the log's last row the log has no reading: that part is by DR.
    const PassageRun& r = *n.run;
    // The order of the tests matters: a run of no length has both figures 0 and must read as by
    // log. For a run of 30 NM, 0 past the log reads as log, 30 as DR, and 12 as both, with the 12
    // named.
    const std::string water = r.past_log_nm <= 0 ? " NM by log, "
                              : r.past_log_nm >= r.log_nm
                                  ? " NM by DR (after the log's last row), "
                                  : " NM by log and DR (" + nm_text(r.past_log_nm) +
                                        " NM by DR after the log's last row), ";
    lines.push_back("     " + nm_text(n.run->log_nm) + water + nm_text(n.run->ground_nm) +
                    " NM over the ground, " + fixed_text(n.run->speed, 2) + " kn made good");
  }
  // Absent days leave the section out; days present but empty still print the heading, with a note
  // below it.
  if (n.days) {
    lines.push_back("");
    lines.push_back("Noon to noon (" + n.zone + ")     By log    Over the ground  Speed");
    for (std::size_t i = 0; i < n.days->size(); ++i) {
      const PassageRun& d = (*n.days)[i];
      std::string line = n.day_from[i] + " to " + n.day_to[i];
      // Each cell fills its column but keeps at least two blanks behind it, so a long one shifts
      // the rest and never runs into them.
      line.resize(std::max<std::size_t>(line.size() + 2, 26), ' ');
      std::string log = nm_text(d.log_nm) + " NM";
      log.resize(std::max<std::size_t>(log.size() + 2, 12), ' ');
      std::string ground = nm_text(d.ground_nm) + " NM";
      ground.resize(std::max<std::size_t>(ground.size() + 2, 17), ' ');
      lines.push_back(line + log + ground + fixed_text(d.speed, 2) + " kn");
    }
    if (n.days->empty()) lines.push_back("(no whole day from noon to noon in the log)");
  }
  return lines;
}

}  // namespace karvelo
