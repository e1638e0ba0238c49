// The NMEA sentence of a position: its checksum against the exclusive or
// worked here, its fields where the minutes round up into a degree, in
// each quarter of the globe, and a time at the end of the day.
#include "text/nmea.h"

#include <gtest/gtest.h>

#include <string>

namespace karvelo {
namespace {

// The exclusive or of the characters between '$' and '*', worked here.
std::string checksum_of(const std::string& sentence) {
  unsigned sum = 0;
  for (std::size_t i = 1; i < sentence.size() && sentence[i] != '*'; ++i)
    sum ^= static_cast<unsigned char>(sentence[i]);
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", sum);
  return buf;
}

TEST(Nmea, ChecksumOfASentence) {
  // A GLL body whose exclusive or was worked apart from the program.
  EXPECT_EQ(nmea_checksum("GPGLL,4916.45,N,12311.12,W,225444,A,"), "1D");
  EXPECT_EQ(nmea_checksum(""), "00");
}

TEST(Nmea, GllFields) {
  const struct {
    GeoPoint p;
    double seconds;
    char mode;
    const char* want;  // without the checksum
  } cases[] = {
      {{38, -30}, 43200, 'A', "$GPGLL,3800.0000,N,03000.0000,W,120000.00,A,A"},
      {{-33.8568, 151.2153}, 3723.456, 'M', "$GPGLL,3351.4080,S,15112.9180,E,010203.46,A,M"},
      // 59.99999' rounds to the next degree, not to 60 minutes.
      {{10 + 59.999999 / 60, -(179 + 59.999999 / 60)},
       86399.996,
       'A',
       "$GPGLL,1100.0000,N,18000.0000,W,000000.00,A,A"},
      {{0, 0}, 0, 'E', "$GPGLL,0000.0000,N,00000.0000,E,000000.00,A,E"},
  };
  for (const auto& c : cases) {
    const std::string s = nmea_gll("GP", c.p, c.seconds, c.mode);
    const std::size_t star = s.find('*');
    ASSERT_NE(star, std::string::npos) << s;
    EXPECT_EQ(s.substr(0, star), c.want);
    EXPECT_EQ(s.substr(star + 1), checksum_of(s)) << s;
  }
}

}  // namespace
}  // namespace karvelo
