/*
 * Checks the Student quantile and PairDifferences, which subtracts base from other pair by pair
 * and returns the mean, the standard deviation and a 95% interval whose ends are empty when there
 * are too few pairs.
 */
#include "stats/paired_difference.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace rs {
namespace {

TEST(PairedDifference, StudentQuantileAgainstPublishedValues) {
  // Values of the 97.5% point from standard tables, across the switch from the table to the expansion.
  const std::vector<std::pair<int64_t, double>> cases = {
      {1, 12.7062}, {2, 4.3027},  {9, 2.2622},   {30, 2.0423},   {31, 2.0395},
      {40, 2.0211}, {60, 2.0003}, {120, 1.9799}, {1000, 1.9623}, {100000000, 1.9600},
  };
  for (const auto& [df, t] : cases)
    EXPECT_NEAR(StudentT975(df), t, 1e-4) << df;
  // Zero degrees of freedom takes the value for one.
  EXPECT_DOUBLE_EQ(StudentT975(0), StudentT975(1));
}

TEST(PairedDifference, IntervalOfAWorkedExample) {
  // Differences 1, 2, 3, 4, 5: mean 3, sd √2.5, half width 2.7764 · √2.5 / √5 = 1.9632.
  const std::vector<double> base = {10, 20, 30, 40, 50};
  const std::vector<double> other = {11, 22, 33, 44, 55};
  const PairedDifference d = PairDifferences(base, other);
  EXPECT_EQ(d.pairs, 5);
  EXPECT_DOUBLE_EQ(d.mean, 3);
  EXPECT_NEAR(d.standardDeviation, 1.5811388, 1e-6);
  // The ends are optional and are dereferenced below.
  ASSERT_TRUE(d.low && d.high);
  EXPECT_NEAR(*d.low, 3 - 1.96322, 1e-4);
  EXPECT_NEAR(*d.high, 3 + 1.96322, 1e-4);
}

// Exact comparison is right here: x - x is 0 for a finite double, even for 0.1, which binary can't
// hold.
TEST(PairedDifference, EqualOutcomesGiveExactlyZero) {
  const std::vector<double> same = {-1234567, 0.1, 987654.3, 42, -0.7};
  const PairedDifference d = PairDifferences(same, same);
  EXPECT_EQ(d.mean, 0);
  EXPECT_EQ(d.standardDeviation, 0);
  ASSERT_TRUE(d.low && d.high);
  EXPECT_EQ(*d.low, 0);
  EXPECT_EQ(*d.high, 0);
}

// One pair still has a mean, 40 - 100 = -60, but no spread to build an interval from.
TEST(PairedDifference, TooFewPairsGiveNoInterval) {
  const std::vector<double> one = {100};
  const std::vector<double> other = {40};
  const PairedDifference d = PairDifferences(one, other);
  EXPECT_EQ(d.pairs, 1);
  EXPECT_DOUBLE_EQ(d.mean, -60);
  EXPECT_FALSE(d.low || d.high);
  EXPECT_EQ(PairDifferences({}, {}).pairs, 0);
}

}  // namespace
}  // namespace rs
