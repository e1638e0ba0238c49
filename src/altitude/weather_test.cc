/*
 * Runs typed temperatures and pressures through their parsers and checks the value in Celsius or
 * hectopascals, or the fault. Each parser has a table of cases and a loop that prints the typed
 * text when a row fails. A last test asks the message functions for a sentence for the faults a
 * parser can report.
 */
#include "altitude/weather.h"

#include <gtest/gtest.h>

namespace karvelo {
namespace {

// The value counts only where the fault is none; the 0 in the other rows is a filler the loops
// don't compare.
struct Case {
  const char* text;
  WeatherFault fault;
  double value;  // C or hPa
};

TEST(Weather, TemperaturesInCelsiusOrFahrenheit) {
  // Fahrenheit rows follow (F - 32) * 5 / 9, so 50F is 18 * 5 / 9 = 10. The range applies after
  // conversion: 122F is exactly 50 C and passes, 123F is about 50.56 C and fails.
  const Case cases[] = {
      {"10", WeatherFault::none, 10},
      {"-3.5", WeatherFault::none, -3.5},
      {"10C", WeatherFault::none, 10},
      {" 10 c ", WeatherFault::none, 10},
      {"50F", WeatherFault::none, 10},
      {"50 \u00b0F", WeatherFault::none, 10},
      {"-40f", WeatherFault::none, -40},
      {"32F", WeatherFault::none, 0},
      {"122F", WeatherFault::none, 50},
      {"+25\u00b0C", WeatherFault::none, 25},
      {"10K", WeatherFault::unknown_unit, 0},
      {"F", WeatherFault::not_a_number, 0},
      {"", WeatherFault::not_a_number, 0},
      {"nan", WeatherFault::not_a_number, 0},
      {"inf", WeatherFault::not_a_number, 0},
      // The formula's range, both ends and just past them.
      {"-50", WeatherFault::none, -50},
      {"50", WeatherFault::none, 50},
      {"-50.1", WeatherFault::out_of_range, 0},
      {"50.1C", WeatherFault::out_of_range, 0},
      {"-272.9", WeatherFault::out_of_range, 0},
      {"123F", WeatherFault::out_of_range, 0},
  };
  for (const Case& c : cases) {
    const WeatherValue t = parse_temperature_text(c.text);
    EXPECT_EQ(t.fault, c.fault) << c.text;
    if (c.fault == WeatherFault::none) {
      EXPECT_NEAR(t.value, c.value, 1e-12) << c.text;
    }
  }
}

TEST(Weather, PressuresInHectopascalsOrInchesOfMercury) {
  // An exponent is not part of the number: "1e300" reads as 1 with the unknown unit "e300". Inches
  // are multiplied by kHpaPerInchOfMercury.
  const Case cases[] = {
      {"1013", WeatherFault::none, 1013},
      {"1013mb", WeatherFault::none, 1013},
      {"1013 hPa", WeatherFault::none, 1013},
      {"1013 MBAR", WeatherFault::none, 1013},
      // 29.92 inches of mercury is the standard 1013.25 hPa.
      {"29.92inHg", WeatherFault::none, 1013.207},
      {"29.92\"", WeatherFault::none, 1013.207},
      {"29.92 in", WeatherFault::none, 1013.207},
      {"30 inhg", WeatherFault::none, 1015.917},
      {"29.92", WeatherFault::out_of_range, 0},  // hPa unless told
      {"1013psi", WeatherFault::unknown_unit, 0},
      {"1e300", WeatherFault::unknown_unit, 0},
      {"1000000000000000000000000", WeatherFault::out_of_range, 0},
      {"-inf", WeatherFault::not_a_number, 0},
      {"800", WeatherFault::none, 800},
      {"1100", WeatherFault::none, 1100},
      {"799.9", WeatherFault::out_of_range, 0},
      {"1100.1mb", WeatherFault::out_of_range, 0},
      {"0", WeatherFault::out_of_range, 0},
  };
  for (const Case& c : cases) {
    const WeatherValue p = parse_pressure_text(c.text);
    EXPECT_EQ(p.fault, c.fault) << c.text;
    if (c.fault == WeatherFault::none) {
      // Looser than for temperatures because the expected values are cut to three decimals: 29.92
      // inches give about 1013.2075, listed as 1013.207.
      EXPECT_NEAR(p.value, c.value, 1e-3) << c.text;
    }
  }
}

TEST(Weather, EveryFaultSaysWhy) {
  for (const WeatherFault f :
       {WeatherFault::not_a_number, WeatherFault::unknown_unit, WeatherFault::out_of_range}) {
    EXPECT_FALSE(temperature_fault_message(f).empty());
    EXPECT_FALSE(pressure_fault_message(f).empty());
  }
  // The limits are spelled out here, so a change to the range constants in weather.h needs these
  // strings changed too.
  EXPECT_NE(temperature_fault_message(WeatherFault::out_of_range).find("-50 to 50 C"),
            std::string::npos);
  EXPECT_NE(pressure_fault_message(WeatherFault::out_of_range).find("800 to 1100 hPa"),
            std::string::npos);
}

}  // namespace
}  // namespace karvelo
