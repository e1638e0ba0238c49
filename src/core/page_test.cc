// The table page as a value: its rows against separate solves to the last
// bit, and its crossing.
#include "core/page.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace karvelo {
namespace {

std::uint64_t bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

// Every field of two entries, bit for bit.
void expect_same_bits(const TableEntry& a, const TableEntry& b, const std::string& where) {
  const double TableEntry::*fields[] = {
      &TableEntry::hc,         &TableEntry::hc_next, &TableEntry::hc_mid, &TableEntry::hc_prev,
      &TableEntry::hc_next2,   &TableEntry::z,       &TableEntry::z_next, &TableEntry::zn_if_west,
      &TableEntry::zn_if_east, &TableEntry::d,       &TableEntry::dsd,    &TableEntry::dsd_corr,
      &TableEntry::interp_mid, &TableEntry::cor30};
  for (const auto field : fields)
    ASSERT_EQ(bits(a.*field), bits(b.*field)) << where;
  ASSERT_EQ(a.nonlinear_flag, b.nonlinear_flag) << where;
}

// The page shares altitudes between rows; each row must still be exactly the
// entry a solve of its own gives.
TEST(ComputePage, RowsEqualSeparateSolvesBitForBit) {
  int pages = 0;
  for (double lat : {0.0, 1.0, 12.5, 30.55, 31.0, 45.0, 60.25, 89.5, 90.0}) {
    for (double lha = 0; lha <= 360; lha += 7.25) {
      for (bool contrary : {false, true}) {
        for (bool round : {false, true}) {
          const PageRequest request{clamp_pole(lat), lha, contrary, round, 22, ZnRule::south};
          const PageResult page = compute_page(request);
          double page_lat = contrary ? -page.header.site_lat : page.header.site_lat;
          double t = page.header.t_angle;
          bool same_name = !contrary;
          for (int d = 0; d < kPageRows; ++d) {
            if (page.crossing && page.crossing->row == d) {
              page_lat = page.crossing->lat;
              t = page.crossing->t_angle;
              same_name = true;
            }
            const ZnRule rule = same_name && contrary ? ZnRule::north : ZnRule::south;
            const TableEntry alone = solve_table_entry(
                {page_lat, clamp_pole(page.rows[d].dec), t, 22, !same_name, rule});
            expect_same_bits(page.rows[d].entry, alone,
                             "lat " + std::to_string(lat) + " lha " + std::to_string(lha) +
                                 " dec " + std::to_string(d));
          }
          ++pages;
        }
      }
    }
  }
  EXPECT_GT(pages, 1000);
}

struct CrossingCase {
  double lat, lha;
  bool contrary;
  int crossing_row;  // -1 for none
  int first_printed;
};

// The Hc cell's rounding as a number: the formats' published examples,
// the carry into the degrees and a value just below zero.
TEST(ComputePage, PrintedHcTenthsAreTheHcCell) {
  struct Case {
    double hc;
    long double tenths;  // degrees * 600 + minutes * 10, as the cell reads
  };
  const Case cases[] = {
      {49.52916, 49 * 600 + 317},         // "  49 31.7"
      {-0.908177, -545},                  // "-  0 54.5"
      {30.126932, 30 * 600 + 76},         // "  30 07.6"
      {12 + 59.96 / 60, 13 * 600},        // "  13 00.0"
      {12 + 59.94 / 60, 12 * 600 + 599},  // "  12 59.9"
      {-0.0004, 0},                       // "-  0 00.0"
      {0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(printed_hc_tenths(c.hc), c.tenths) << c.hc;
  EXPECT_DOUBLE_EQ(book_d(12 + 59.94 / 60, 12 + 59.96 / 60) * 600, 1);
}

TEST(ComputePage, CrossingAndSkippedRows) {
  const CrossingCase cases[] = {
      {31, 41, true, 52, 0},     // the worked example
      {31, 100, true, 0, 0},     // at the horizon from declination 0
      {31, 41, false, -1, 0},    // same name, every row printed
      {31, 100, false, -1, 17},  // same name below the horizon at first
      {0, 100, true, -1, 0},     // a latitude that rounded to 0 never turns
  };
  for (const CrossingCase& c : cases) {
    const PageResult page = compute_page({clamp_pole(c.lat), c.lha, c.contrary, true});
    EXPECT_EQ(page.crossing ? page.crossing->row : -1, c.crossing_row) << c.lat << " " << c.lha;
    int first = 0;
    while (page.rows[first].skipped)
      ++first;
    EXPECT_EQ(first, c.first_printed) << c.lat << " " << c.lha;
  }
  const PageResult turned = compute_page({31, 41, true, true});
  EXPECT_EQ(turned.crossing->lat, 31);
  EXPECT_EQ(turned.crossing->t_angle, 139);
}

}  // namespace
}  // namespace karvelo
