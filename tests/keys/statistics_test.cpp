/*
 * Tests the statistics keys: Σ+ and Σ− accumulating into R1..R6, and refusals when a sum leaves
 * the display range. It also covers the mean, deviation, estimate and correlation, and
 * weighted-mean results, with the lift and last X they leave and the errors they give on
 * degenerate sums. The key number 36 ends entry and 49 is Σ+. Σ+ leaves the 49 prefix as a marker,
 * which number entry keeps and ENTER or a keyboard g ends. While the marker is set, Σ± changes
 * only R1..R3. Small builders turn numbers and points into key lists for the spread table.
 */
#include "keys/statistics.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/math_functions.h"
#include "engine/settings_vars.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using Calculator::Stk;
using Calculator::StoReg;
using Sums = std::array<double, 6>;
using Tape = std::vector<RecordingServices::TapeLine>;

// The six sums in register order. The two_variable row shows the layout: for points (1, 1), (2,
// 3), (3, 5) it gives n = 3, Σx = 6, Σx² = 14, Σy = 9, Σy² = 35, Σxy = 22.
Sums sums() { return {StoReg[1], StoReg[2], StoReg[3], StoReg[4], StoReg[5], StoReg[6]}; }

struct SumCase {
  const char* name;
  std::vector<std::string> keys;
  Sums expected;
};

void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

class StatisticsSums : public EngineTest, public ::testing::WithParamInterface<SumCase> {};

// The keys are pressed with printing off, and the sums must match exactly.
TEST_P(StatisticsSums, AccumulatesAsKeyed) {
  for (const auto& key : GetParam().keys)
    press(key);
  EXPECT_EQ(sums(), GetParam().expected);
}

// enter_ends_marker: after 4 ENTER, 9 Σ+ adds (9, 4) to all six sums. The following 4 Σ+ meets
// that marker and adds to R1..R3 only, so R4..R6 stay 4, 16, 36. sigma_twice_counts_n: the second
// Σ+ adds the count 1 as an x only, giving n 2, Σx 4, Σx² 10. The last row's square, 9.801e99,
// still fits.
INSTANTIATE_TEST_SUITE_P(
    Statistics, StatisticsSums,
    ::testing::Values(
        SumCase{
            "two_variable", {"1", "36", "1", "49", "3", "36", "2", "49", "5", "36", "3", "49"}, {3, 6, 14, 9, 35, 22}},
        SumCase{"one_variable_marker", {"2", "49", "4", "49", "9", "49"}, {3, 15, 101, 0, 0, 0}},
        SumCase{"enter_ends_marker", {"2", "49", "4", "36", "9", "49", "4", "49"}, {3, 15, 101, 4, 16, 36}},
        SumCase{"sigma_twice_counts_n", {"5", "36", "3", "49", "49"}, {2, 4, 10, 5, 25, 15}},
        SumCase{"keyed_sigma_minus_removes_point", {"5", "36", "3", "49", "5", "36", "3", "43|49"}, {0, 0, 0, 0, 0, 0}},
        SumCase{
            "square_at_the_top_of_the_range", {"9", "48", "9", "26", "4", "9", "49"}, {1, 9.9e49, 9.9e49 * 9.9e49}}),
    CaseName());

// A sum the display cannot hold would be kept as the overflow value and
// corrupt every later result: the point is refused and nothing changes.
struct RefusedSumCase {
  // keys set up the stack, line is the Σ+ or Σ− code pressed after them, and error is the full box
  // text.
  const char* name;
  std::vector<std::string> keys; // then the line of Σ+ or Σ−
  const char* line;
  const char* error;
};

void PrintTo(const RefusedSumCase& c, std::ostream* os) { *os << c.name; }

class StatisticsSumOutOfRange : public EngineTest, public ::testing::WithParamInterface<RefusedSumCase> {};

TEST_P(StatisticsSumOutOfRange, RefusesThePointAndKeepsEverything) {
  const auto& c = GetParam();
  for (const auto& key : c.keys)
    press(key);
  // The registers and the whole stack are copied just before the refused key, so any partial
  // update would fail the comparison.
  const auto registers = StoReg;
  const auto stack = Stk; // last X included
  press(c.line);
  EXPECT_EQ(services.errorBoxes, std::vector<std::string>{c.error});
  EXPECT_EQ(StoReg, registers);
  EXPECT_EQ(Stk, stack);
}

constexpr const char* kSigmaPlusOutOfRange = "ERROR: 'Σ+' calculation\nSum out of range";
constexpr const char* kSigmaMinusOutOfRange = "ERROR: 'Σ-' calculation\nSum out of range";

// Each row drives one sum past the range. In sum_of_squares_past_the_top, one 9.9e49 point fits,
// but the second makes Σx² twice 9.801e99. The Σ− rows push a sum below the negative top.
INSTANTIATE_TEST_SUITE_P(
    Statistics, StatisticsSumOutOfRange,
    ::testing::Values(RefusedSumCase{"square_of_x", {"2", "36", "1", "26", "6", "0"}, "49", kSigmaPlusOutOfRange},
                      RefusedSumCase{"square_of_y", {"1", "26", "6", "0", "36", "2"}, "49", kSigmaPlusOutOfRange},
                      RefusedSumCase{"sum_of_squares_past_the_top",
                                     {"9", "48", "9", "26", "4", "9", "49", "9", "48", "9", "26", "4", "9"},
                                     "49",
                                     kSigmaPlusOutOfRange},
                      RefusedSumCase{
                          "sigma_minus_to_the_negative_top", {"1", "26", "5", "0"}, "43|49", kSigmaMinusOutOfRange},
                      RefusedSumCase{"sigma_minus_after_points",
                                     {"3", "36", "2", "49", "2", "26", "5", "0", "36", "1"},
                                     "43|49",
                                     kSigmaMinusOutOfRange}),
    CaseName());

// The fixture with helpers shared by the result, lift, error and spread suites.
class StatisticsKeys : public EngineTest {
protected:
  // The points (1, 2), (2, 3), (3, 5), (4, 4), keyed y ENTER x Σ+.
  void enterSecondDataSet() {
    // Each pair is written y first, in the order the keys are pressed.
    const std::array<std::array<const char*, 2>, 4> points{{{"2", "1"}, {"3", "2"}, {"5", "3"}, {"4", "4"}}};
    for (const auto& [y, x] : points)
      press({y, "36", x, "49"});
  }
  void setStack(double x, double y, double z, double t) { Stk = {0, x, y, z, t}; }
  std::array<double, 4> stack() const { return {Stk[1], Stk[2], Stk[3], Stk[4]}; }
};

// After 7 ENTER 3 Σ+, X holds the count 1, Y keeps 7, and last X holds 3, with the marker set and
// the lift disabled. g Σ− brings the count back to 0 and clears the marker. Both keys leave the
// lift disabled.
TEST_F(StatisticsKeys, SigmaPlusLeavesCountMarkerAndLastX) {
  Global_Variables::bPrint = true;
  press({"7", "36", "3", "49"});
  EXPECT_EQ(Stk[1], 1);
  EXPECT_EQ(Stk[2], 7);
  EXPECT_EQ(Stk[0], 3);
  EXPECT_EQ(Calculator::keyPrefix, "49");
  EXPECT_FALSE(Calculator::bLift);
  press("43|49");
  EXPECT_EQ(Stk[1], 0);
  EXPECT_EQ(Calculator::keyPrefix, "");
  EXPECT_FALSE(Calculator::bLift);
  EXPECT_EQ(services.tape, (Tape{{"[ ENTER ]", " 7.00"}, {"", " 3.00"}, {"[ ∑+ ]", " 1.00"}, {"[ ∑- ] =", " 0.00"}}));
}

// From the keyboard the g before Σ− ends the statistics marker, so 5 g Σ−
// removes the point (5, Y) from all six sums. In a program the line g Σ−
// meets the marker that the Σ+ line left (number entry keeps it) and removes
// 5 from R1..R3 only.
TEST_F(StatisticsKeys, SigmaMinusInAProgramAfterSigmaPlusRemovesXOnly) {
  // From the keyboard, (3, 7) then minus (5, 7) gives Σx 3 − 5 = -2, Σx² 9 − 25 = -16 and Σxy 21 −
  // 35 = -14. In the program version, keyed between the two 42|31 presses and run by 31, the
  // marker survives, so R4..R6 keep 7, 49, 21. SetUp() resets the engine between the two runs.
  press({"7", "36", "3", "49", "5", "43|49"});
  EXPECT_EQ(sums(), (Sums{0, -2, -16, 0, 0, -14}));
  SetUp();
  press({"42|31", "7", "36", "3", "49", "5", "43|49", "42|31", "31"});
  EXPECT_EQ(sums(), (Sums{0, -2, -16, 7, 49, 21}));
}

TEST_F(StatisticsKeys, SumOutOfRangeStopsAProgram) {
  // The refused Σ+ must stop the program: no sum changes and the STO 9 line after it never stores
  // 5.
  press({"42|31", "1", "26", "6", "0", "49", "5", "44|9", "42|31", "31"});
  EXPECT_EQ(services.errorBoxes, std::vector<std::string>{"ERROR: 'Σ+' calculation\nSum out of range"});
  EXPECT_EQ(sums(), Sums{});
  EXPECT_EQ(StoReg[9], 0) << "the line after the refused point ran";
}

// Key49 is called directly. In algebraic mode it adds (3, 7) but leaves last X at 0.
TEST_F(StatisticsKeys, AlgebraicModeKeepsLastX) {
  Settings_Vars::bALG = true;
  setStack(3, 7, 0, 0);
  Calculator::Key49();
  EXPECT_EQ(Stk[0], 0);
  EXPECT_EQ(sums(), (Sums{1, 3, 9, 7, 49, 21}));
}

struct ResultCase {
  const char* name;
  std::vector<std::string> keys;
  double x, y;
  Tape tape;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class StatisticsResults : public StatisticsKeys, public ::testing::WithParamInterface<ResultCase> {};

// This data set gives n = 4, Σx = 10, Σx² = 30, Σy = 14, Σy² = 54 and Σxy = 39.
TEST_P(StatisticsResults, SecondDataSet) {
  const auto& c = GetParam();
  enterSecondDataSet();
  Global_Variables::bPrint = true;
  for (const auto& key : c.keys)
    press(key);
  EXPECT_DOUBLE_EQ(Stk[1], c.x);
  EXPECT_DOUBLE_EQ(Stk[2], c.y);
  EXPECT_EQ(services.tape, c.tape);
}

// The deviations are ((30 − 100/4)/3)^½ and ((54 − 196/4)/3)^½, both √(5/3). The slope is (4·39 −
// 140)/(4·30 − 100) = 0.8 and the intercept 3.5 − 0.8·2.5 = 1.5, so ŷ(5) = 5.5 and x̂(5) = (5 −
// 1.5)/0.8 = 4.375. r = 16/20 = 0.8 is left in Y. The weighted mean is Σxy/Σx = 39/10.
INSTANTIATE_TEST_SUITE_P(
    Statistics, StatisticsResults,
    ::testing::Values(ResultCase{"mean", {"43|0"}, 2.5, 3.5, {{"[ Y-mean ] =", " 3.50"}, {"[ X-mean ] =", " 2.50"}}},
                      ResultCase{"deviation",
                                 {"43|48"},
                                 std::sqrt(5.0 / 3),
                                 std::sqrt(5.0 / 3),
                                 {{"[ Y-std ] =", " 1.29"}, {"[ X-std ] =", " 1.29"}}},
                      ResultCase{"y_estimate",
                                 {"5", "43|2"},
                                 5.5,
                                 0.8,
                                 {{"", " 5.00"}, {"[ R² ] =", " 0.80"}, {"[ Y-estimation ] =", " 5.50"}}},
                      ResultCase{"x_estimate",
                                 {"5", "43|1"},
                                 4.375,
                                 0.8,
                                 {{"", " 5.00"}, {"[ R² ] =", " 0.80"}, {"[ X-estimation ] =", " 4.38"}}},
                      ResultCase{"weighted_mean", {"43|6"}, 3.9, 4, {{"[ X,w ] =", " 3.90"}}}),
    CaseName());

// The points lie on y = 2x − 1, so ŷ(4) = 7, x̂(7) = 4 and r = 1. The deviations are √((14 −
// 12)/2) = 1 and √((35 − 27)/2) = 2. Stk[0] = 3 is the last x keyed.
TEST_F(StatisticsKeys, FirstDataSetEstimatesLieOnTheLine) {
  press({"1", "36", "1", "49", "3", "36", "2", "49", "5", "36", "3", "49"});
  EXPECT_EQ(Stk[0], 3);
  press({"4", "43|2"});
  EXPECT_DOUBLE_EQ(Stk[1], 7);
  EXPECT_DOUBLE_EQ(Stk[2], 1);
  press({"7", "43|1"});
  EXPECT_DOUBLE_EQ(Stk[1], 4);
  press("43|48");
  EXPECT_DOUBLE_EQ(Stk[1], 1);
  EXPECT_DOUBLE_EQ(Stk[2], 2);
}

// lastX is what Stk[0] holds after the key, starting from 0.
struct LiftCase {
  const char* name;
  const char* line;
  bool alg, lift;
  std::array<double, 2> keptZT; // Z and T after the key, from the stack a, b, c, d
  double lastX;
};

void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.name; }

class StatisticsLifts : public StatisticsKeys, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(StatisticsLifts, StackAfterTheResults) {
  const auto& c = GetParam();
  // The sums are n = 2, Σx = 4, Σx² = 10, Σy = 6, Σy² = 20, Σxy = 13. Only their existence matters
  // here, not the results.
  StoReg[1] = 2;
  StoReg[2] = 4;
  StoReg[3] = 10;
  StoReg[4] = 6;
  StoReg[5] = 20;
  StoReg[6] = 13;
  Settings_Vars::bALG = c.alg;
  setStack(7, 20, 30, 40);
  Calculator::bLift = c.lift;
  press(c.line);
  EXPECT_EQ(Stk[3], c.keptZT[0]);
  EXPECT_EQ(Stk[4], c.keptZT[1]);
  EXPECT_EQ(Stk[0], c.lastX);
}

// The mean and s push twice with the lift enabled in RPN, leaving Z, T = 7, 20, and overwrite X
// first otherwise. The estimates use X as input, saving it as last X in RPN, and replace it while
// pushing r once. The weighted mean pushes once with the lift enabled and only overwrites X
// otherwise.
INSTANTIATE_TEST_SUITE_P(Statistics, StatisticsLifts,
                         ::testing::Values(LiftCase{"mean_two_lifts", "43|0", false, true, {7, 20}, 0},
                                           LiftCase{"mean_after_enter", "43|0", false, false, {20, 30}, 0},
                                           LiftCase{"mean_algebraic", "43|0", true, true, {20, 30}, 0},
                                           LiftCase{"s_two_lifts", "43|48", false, true, {7, 20}, 0},
                                           LiftCase{"estimate_lifts_once", "43|2", false, true, {20, 30}, 7},
                                           LiftCase{"estimate_lifts_once_always", "43|1", false, false, {20, 30}, 7},
                                           LiftCase{"estimate_algebraic", "43|2", true, true, {20, 30}, 0},
                                           LiftCase{"weighted_lifts", "43|6", true, true, {20, 30}, 0},
                                           LiftCase{"weighted_overwrites", "43|6", false, false, {30, 40}, 0}),
                         CaseName());

struct ErrorCase {
  const char* name;
  const char* line;
  Sums registers;
  const char* error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class StatisticsErrors : public StatisticsKeys, public ::testing::WithParamInterface<ErrorCase> {};

// 1 ENTER 2 leaves 2 in entry. The refusal must leave the whole stack, last X included, and all
// six sums as stored.
TEST_P(StatisticsErrors, RefusedWithStackAndSumsKept) {
  const auto& c = GetParam();
  for (std::size_t k = 0; k < c.registers.size(); ++k)
    StoReg[k + 1] = c.registers[k];
  press({"1", "36", "2"});
  const auto before = Stk;
  press(c.line);
  EXPECT_EQ(services.errorBoxes, std::vector<std::string>{c.error});
  EXPECT_EQ(Stk, before);
  EXPECT_EQ(sums(), c.registers);
}

// For n = 1 with Σy = 5, the spread check 1·0 − 25 < 0 fires before any count check.
// estimate_no_slope has spreads 4·2 − 0 = 8 on both sides, so their product passes and only nΣxy −
// ΣxΣy = 0 is refused.
INSTANTIATE_TEST_SUITE_P(
    Statistics, StatisticsErrors,
    ::testing::Values(
        ErrorCase{"mean_empty", "43|0", {}, "ERROR: Mean calculation\nDivision by 0. 'R₁' = 0.0"},
        ErrorCase{"y_estimate_empty", "43|2", {}, "ERROR: 'Y,r' calculation\n[R₁•∑x^2-(∑x)^2]•[R₁•∑y^2-(∑y)^2] ≤ 0"},
        ErrorCase{"x_estimate_empty", "43|1", {}, "ERROR: 'X,r' calculation\n[R₁•∑x^2-(∑x)^2]•[R₁•∑y^2-(∑y)^2] ≤ 0"},
        ErrorCase{"s_empty", "43|48", {}, "ERROR: 's' calculation\nInsufficient number of data samples. 'R₁' < 2"},
        ErrorCase{"weighted_empty", "43|6", {}, "ERROR: 'X,w' calculation\n∑x in R₂ = 0.0"},
        // With no count the spreads are plainly negative, so their product
        // passes and the count itself is refused.
        ErrorCase{"estimate_no_count",
                  "43|1",
                  {0, 2, 0, 3, 0, 0},
                  "ERROR: 'X,r' calculation\nInsufficient number of data samples. 'R₁' = 0"},
        // The points (1, 1), (2, 3), (3, 5), then 0 STO 1.
        ErrorCase{"x_estimate_count_stored_zero",
                  "43|1",
                  {0, 6, 14, 9, 35, 22},
                  "ERROR: 'X,r' calculation\nInsufficient number of data samples. 'R₁' = 0"},
        ErrorCase{"y_estimate_count_stored_zero",
                  "43|2",
                  {0, 6, 14, 9, 35, 22},
                  "ERROR: 'Y,r' calculation\nInsufficient number of data samples. 'R₁' = 0"},
        ErrorCase{"estimate_no_slope", "43|2", {4, 0, 2, 0, 2, 0}, "ERROR: 'Y,r' calculation\nR₁•∑x•y - ∑x•∑y = 0"},
        ErrorCase{"s_one_point_negative_y_spread",
                  "43|48",
                  {1, 0, 0, 5, 0, 0},
                  "ERROR: 's' calculation\nn•∑y^2 - (∑y)^2 < 0"},
        // Sums no data can give (a sum of squares stored over): the spread is
        // far below its rounding error, a plain negative.
        ErrorCase{"s_negative_x_spread", "43|48", {2, 5, 0, 0, 0, 0}, "ERROR: 's' calculation\nn•∑x^2 - (∑x)^2 < 0"},
        ErrorCase{"s_negative_y_spread", "43|48", {2, 3, 5, 5, 1, 8}, "ERROR: 's' calculation\nn•∑y^2 - (∑y)^2 < 0"},
        // x = 0.7 three times, y = 1, 2, 4: the x spread is rounding noise.
        ErrorCase{"y_estimate_equal_x",
                  "43|2",
                  {3, 2.0999999999999996, 1.4699999999999998, 7, 21, 4.8999999999999995},
                  "ERROR: 'Y,r' calculation\n[R₁•∑x^2-(∑x)^2]•[R₁•∑y^2-(∑y)^2] ≤ 0"},
        ErrorCase{"x_estimate_equal_y",
                  "43|1",
                  {3, 7, 21, 2.0999999999999996, 1.4699999999999998, 4.8999999999999995},
                  "ERROR: 'X,r' calculation\n[R₁•∑x^2-(∑x)^2]•[R₁•∑y^2-(∑y)^2] ≤ 0"},
        // The points (0.1, 0.3), (0.2, 0.4), (0.3, 0.3), (0.2, 0.2) do not
        // correlate; nΣxy − ΣxΣy is rounding noise, not a slope to divide by.
        ErrorCase{"x_estimate_uncorrelated",
                  "43|1",
                  {4, 0.80000000000000004, 0.18000000000000002, 1.2, 0.38, 0.24000000000000002},
                  "ERROR: 'X,r' calculation\nR₁•∑x•y - ∑x•∑y = 0"}),
    CaseName());

// A spread counts as 0 only within the rounding error of its sums: equal
// values deviate by 0, while close values far from 0 keep their spread.
using Keys = std::vector<std::string>;

// key defaults to the deviation key. The estimate rows replace it.
struct SpreadCase {
  const char* name;
  Keys keys; // then the key of the result
  double x, y;
  const char* key = "43|48";
};

void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }

class StatisticsSpread : public StatisticsKeys, public ::testing::WithParamInterface<SpreadCase> {};

// No error box may appear, and X and Y must equal the exact spreads or estimates.
TEST_P(StatisticsSpread, KeyedDataKeepsItsSpread) {
  const auto& c = GetParam();
  for (const auto& key : c.keys)
    press(key);
  press(c.key);
  EXPECT_EQ(services.errorBoxes, std::vector<std::string>{});
  EXPECT_DOUBLE_EQ(Stk[1], c.x);
  EXPECT_DOUBLE_EQ(Stk[2], c.y);
}

// The list repeated three times, so equal points are entered.
Keys threeTimes(const Keys& keys) {
  Keys all;
  for (int k = 0; k < 3; ++k)
    all.insert(all.end(), keys.begin(), keys.end());
  return all;
}

// The keys of a number written out: its digits and points.
Keys keyed(const std::string& number) {
  // Maps '.' to 48 and every digit to its own key.
  Keys keys;
  for (const char c : number)
    keys.push_back(c == '.' ? "48" : std::string(1, c));
  return keys;
}

// Takes the left list by value and appends the right one, so both arguments stay unchanged.
Keys operator+(Keys keys, const Keys& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// The points (x, y), keyed y ENTER x Σ+.
Keys points(const std::vector<std::pair<std::string, std::string>>& xy) {
  // Each point is keyed as y, 36, x, 49, so Y holds y when Σ+ takes x from X.
  Keys keys;
  for (const auto& [x, y] : xy)
    keys = keys + keyed(y) + Keys{"36"} + keyed(x) + Keys{"49"};
  return keys;
}

// The values as x with every y 0, or as y with every x 0.
Keys onAxis(const Keys& values, bool asY) {
  // Builds (v, 0) pairs for x or (0, v) pairs for y, so only one spread is nonzero.
  std::vector<std::pair<std::string, std::string>> xy;
  for (const auto& v : values)
    xy.emplace_back(asY ? "0" : v, asY ? v : "0");
  return points(xy);
}
Keys xs(const Keys& values) { return onAxis(values, false); }
Keys ys(const Keys& values) { return onAxis(values, true); }

// Values one apart, far from 0. Their squares near 1e12 and 1e14 must still give s = 1, not a
// spread rounded to 0.
const Keys kMillions{"1000000", "1000001", "1000002"};
const Keys kTenMillions{"10000000", "10000001", "10000002"};
// 0.1, 0.2, 0.3 have mean 0.2 and s = √(0.02/2) = 0.1.
const Keys kTenths{".1", ".2", ".3"};
// Means of a million and two million, the slope 1/2 and r = 0.5 of the points
// (0, 1), (1, 3), (2, 2) moved there.
const Keys kLargeMeans = points({{"1000000", "2000003"}, {"1000001", "2000005"}, {"1000002", "2000004"}});

// The first three rows repeat equal values, which must deviate by exactly 0 despite rounded sums.
// The others keep their spreads.
INSTANTIATE_TEST_SUITE_P(
    Statistics, StatisticsSpread,
    ::testing::Values(SpreadCase{"seven_tenths", threeTimes({"48", "7", "49"}), 0, 0},
                      SpreadCase{"one_point_zero_one", threeTimes({"1", "48", "0", "1", "49"}), 0, 0},
                      SpreadCase{"pairs", threeTimes({"48", "7", "36", "1", "48", "0", "1", "49"}), 0, 0},
                      SpreadCase{"millions", xs(kMillions), 1, 0}, SpreadCase{"ten_millions", xs(kTenMillions), 1, 0},
                      SpreadCase{"tenths", xs(kTenths), 0.1, 0}, SpreadCase{"millions_as_y", ys(kMillions), 0, 1},
                      SpreadCase{"ten_millions_as_y", ys(kTenMillions), 0, 1},
                      SpreadCase{"tenths_as_y", ys(kTenths), 0, 0.1},
                      SpreadCase{"y_estimate_large_means", kLargeMeans + keyed("1000003"), 2000005, 0.5, "43|2"},
                      SpreadCase{"x_estimate_large_means", kLargeMeans + keyed("2000006"), 1000005, 0.5, "43|1"}),
    CaseName());

// x̄ leaves a number in entry; x̄w ends it.
TEST_F(StatisticsKeys, RefusedMeanKeepsEntryWeightedMeanEndsIt) {
  // With empty sums, x̄ is refused but entry stays open, so the 8 appends to 7, giving 78. x̄w is
  // refused too, since Σx = 0, but it ends entry, so the 9 starts a new number and lifts 78 to Y.
  press({"7", "43|0", "8"});
  EXPECT_EQ(Stk[1], 78);
  press("43|6");
  EXPECT_FALSE(Calculator::bEdit);
  press("9");
  EXPECT_EQ(Stk[2], 78);
}

} // namespace
