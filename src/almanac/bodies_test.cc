/*
 * Checks the lookup of bodies from typed text and the star catalogue it rests on. One table of
 * spellings is run through find_body and back through body_name, so each row tests both
 * directions. The other tests cover text that names no body, and the numbering and order of the
 * stars.
 */
#include "almanac/bodies.h"

#include <gtest/gtest.h>

#include "almanac/stars.h"

namespace karvelo::almanac {
namespace {

struct Named {
  const char* text;
  const char* name;
};

class FindBody : public testing::TestWithParam<Named> {};

TEST_P(FindBody, ByNameOrNumber) {
  const BodyLookup found = find_body(GetParam().text);
  // Must be an ASSERT: the next line dereferences the optional, so the test has to stop when
  // nothing was found.
  ASSERT_TRUE(found.body) << GetParam().text;
  EXPECT_EQ(body_name(*found.body), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FindBody,
    testing::Values(Named{"sun", "Sun"}, Named{"MOON", "Moon"}, Named{"Venus", "Venus"},
                    Named{"mars", "Mars"}, Named{"jupiter", "Jupiter"}, Named{"saturn", "Saturn"},
                    Named{"aries", "Aries"}, Named{"polaris", "Polaris"}, Named{"0", "Polaris"},
                    Named{"Rigil Kentaurus", "Rigil Kentaurus"},
                    Named{"rigilkentaurus", "Rigil Kentaurus"}, Named{"38", "Rigil Kentaurus"},
                    Named{"RIGIL  kentaurus", "Rigil Kentaurus"}, Named{"Al Na'ir", "Al Na'ir"},
                    Named{"alnair", "Al Na'ir"}, Named{"1", "Alpheratz"}, Named{"57", "Markab"},
                    Named{"kaus australis", "Kaus Australis"},
                    // The abbreviations the almanac's pages print.
                    Named{"Rigil Kent.", "Rigil Kentaurus"}, Named{"Kaus Aust.", "Kaus Australis"},
                    Named{"Zuben'ubi", "Zubenelgenubi"}, Named{"ZUBENUBI", "Zubenelgenubi"}));

TEST(FindBody, UnknownNamesGetTheNearest) {
  const BodyLookup typo = find_body("Betelguese");
  EXPECT_FALSE(typo.body);
  ASSERT_FALSE(typo.nearest.empty());
  // The swapped "ue" counts as two substitutions, so this name is at distance 2.
  EXPECT_EQ(typo.nearest[0], "Betelgeuse");
  EXPECT_LE(typo.nearest.size(), 3u);
  EXPECT_EQ(find_body("venis").nearest[0], "Venus");
  // Two digits, but one past the last star number, so the text is read as a number and still finds
  // no body.
  EXPECT_FALSE(find_body("58").body);
  EXPECT_FALSE(find_body("").body);
  EXPECT_FALSE(find_body("-1").body);
}

TEST(Stars, TheCatalogueInTheAlmanacsOrder) {
  const auto stars = navigational_stars();
  ASSERT_EQ(stars.size(), 58u);
  // Index i holds star i + 1, which leaves index 57 for Polaris, whose number is 0.
  for (int i = 0; i < 57; ++i)
    EXPECT_EQ(stars[i].number, i + 1);
  EXPECT_STREQ(stars[57].name, "Polaris");
  EXPECT_STREQ(star_by_number(33)->name, "Spica");
  EXPECT_DOUBLE_EQ(star_by_number(18)->vmag, -1.44);  // Sirius
  EXPECT_EQ(star_by_number(58), nullptr);
}

}  // namespace
}  // namespace karvelo::almanac
