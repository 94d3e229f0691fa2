#include "app/error_chart_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace zqf {
namespace {

// From tests/app/error_chart_model_reference.py, which takes the poles as eigenvalues of the
// loop's state matrix and maps them in polar form: a second route to the same model.
struct Reference {
    double ratio, q, foPercent, qPercent;
};
constexpr Reference kReference[] = {
    {40, 0.5, 9.697099231447, -8.614530475700},  // two real poles: Q' falls below 0.5
    {40, 0.512, 9.422033444441, -8.385908682823},  {40, 4.94, 0.914549235340, -0.698506475693},
    {40, 7.11, 0.663864765774, -0.452247605298},   {63.5, 1.25, 2.112038212073, -1.985008619090},
    {100, 1, 1.643901074161, -1.583870055537},     {141.06, 0.707, 1.639880580095, -1.596616984500},
    {200, 0.512, 1.591483034044, -1.558196198887}, {200, 7.11, 0.114855516868, -0.106489228901},
};

TEST(ErrorChartModel, AgreesWithTheStateMatrixComputation) {
    for (const Reference& r : kReference) {
        SCOPED_TRACE(testing::Message() << "ratio " << r.ratio << ", Q " << r.q);
        const auto e = modelledError(r.ratio, r.q);
        ASSERT_TRUE(e.has_value());
        EXPECT_NEAR(e->foPercent, r.foPercent, 1e-9);
        EXPECT_NEAR(e->qPercent, r.qPercent, 1e-9);
    }
}

TEST(ErrorChartModel, ApproachesTheFirstOrderErrorAtHighRatios) {
    // Both errors are pi / (2 R Q) to first order; at R = 4000 the next term is far below 1 %.
    for (const double q : {0.6, 1.0, 5.0}) {
        const double ratio = 4000;
        const double firstOrder = 100 * std::numbers::pi / (2 * ratio * q);
        const auto e = modelledError(ratio, q);
        ASSERT_TRUE(e.has_value());
        EXPECT_NEAR(e->foPercent / firstOrder, 1, 0.01) << "Q " << q;
        EXPECT_NEAR(e->qPercent / -firstOrder, 1, 0.01) << "Q " << q;
    }
}

TEST(ErrorChartModel, RaisesFoAndLowersQEverywhereOnTheCharts) {
    // The charts' axes run 0 up to +20 % for Fo and 0 down to -7 % for Q; each curve falls
    // towards 0 as the ratio rises, and a lower Q gives the larger error at every ratio.
    for (const ErrorChart chart : {ErrorChart::Fo, ErrorChart::Q}) {
        const ErrorChartLayout& layout = errorChartLayout(chart);
        ASSERT_EQ(layout.qs.size(), 6u);
        for (double ratio = layout.ratioMin; ratio <= layout.ratioMax; ratio += 4) {
            double previousSize = std::numeric_limits<double>::infinity();
            for (const double q : layout.qs) {
                SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", Q " << q);
                const auto here = modelledError(ratio, q);
                const auto further = modelledError(ratio + 4, q);
                ASSERT_TRUE(here && further);
                EXPECT_GT(here->foPercent, further->foPercent);
                EXPECT_GT(further->foPercent, 0);
                EXPECT_LT(here->qPercent, further->qPercent);
                EXPECT_LT(further->qPercent, 0);
                const double size = chart == ErrorChart::Fo ? here->foPercent : -here->qPercent;
                EXPECT_LT(size, previousSize);
                previousSize = size;
            }
        }
    }
}

TEST(ErrorChartModel, HasNoValueWhereTheModelMeansNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double ratio, q;
    } cases[] = {
        {0, 1},
        {-40, 1},
        {nan, 1},
        {inf, 1},
        {40, 0},
        {40, -1},
        {40, nan},
        {40, inf},
        {10, 0.5},  // a / Q above 1: a pole on the negative real
                    // axis
        {2, 1},     // a = pi: the loop is unstable
    };
    for (const auto& c : cases)
        EXPECT_FALSE(modelledError(c.ratio, c.q).has_value())
            << "ratio " << c.ratio << ", Q " << c.q;
}

TEST(ErrorChartClip, KeepsThePartInsideTheBoxWithCrossingsOnTheEdge) {
    // Box: ratio 0..10, error 0..10.
    const auto clip = [](const ChartLine& line) { return clipToBox(line, 0, 10, 0, 10); };

    const ChartLine inside{{1, 1}, {5, 5}, {9, 2}};
    const auto kept = clip(inside);
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_EQ(kept[0].size(), 3u);
    EXPECT_DOUBLE_EQ(kept[0][2].ratio, 9);

    // Enters through the top edge half-way along its first segment.
    const auto entering = clip({{0, 14}, {4, 6}, {8, 2}});
    ASSERT_EQ(entering.size(), 1u);
    ASSERT_EQ(entering[0].size(), 3u);
    EXPECT_DOUBLE_EQ(entering[0][0].ratio, 2);
    EXPECT_DOUBLE_EQ(entering[0][0].error, 10);
    EXPECT_DOUBLE_EQ(entering[0][2].error, 2);

    // Leaves through the bottom and comes back: two lines, each ending on the edge.
    const auto dipping = clip({{1, 2}, {3, -2}, {5, -2}, {7, 2}});
    ASSERT_EQ(dipping.size(), 2u);
    EXPECT_DOUBLE_EQ(dipping[0].back().ratio, 2);
    EXPECT_DOUBLE_EQ(dipping[0].back().error, 0);
    EXPECT_DOUBLE_EQ(dipping[1].front().ratio, 6);
    EXPECT_DOUBLE_EQ(dipping[1].front().error, 0);
    EXPECT_DOUBLE_EQ(dipping[1].back().ratio, 7);

    EXPECT_TRUE(clip({{-5, 20}, {20, 30}}).empty());
    EXPECT_TRUE(clip({}).empty());
}

TEST(ErrorChartCurve, StaysInThePlottedRangeAndIsClippedWhereTheModelLeavesIt) {
    // Q = 0.5 on the Q chart reaches -8.6 % at ratio 40: the curve starts on the -7 % edge,
    // to the right of the left axis.
    const auto lowQ = chartCurve(ErrorChart::Q, 0.5);
    ASSERT_EQ(lowQ.size(), 1u);
    EXPECT_DOUBLE_EQ(lowQ[0].front().error, -7);
    EXPECT_GT(lowQ[0].front().ratio, 40);
    EXPECT_DOUBLE_EQ(lowQ[0].back().ratio, 200);

    // Q = 0.512 on the Fo chart fits whole: it starts at the left axis with its model value.
    const auto fo = chartCurve(ErrorChart::Fo, 0.512);
    ASSERT_EQ(fo.size(), 1u);
    EXPECT_DOUBLE_EQ(fo[0].front().ratio, 40);
    EXPECT_NEAR(fo[0].front().error, 9.422033444441, 1e-9);
    EXPECT_EQ(fo[0].size(), 161u);

    for (const ErrorChart chart : {ErrorChart::Fo, ErrorChart::Q}) {
        const ErrorChartLayout& layout = errorChartLayout(chart);
        for (const double q : layout.qs)
            for (const ChartLine& line : chartCurve(chart, q))
                for (const ChartPoint& p : line) {
                    EXPECT_GE(p.ratio, layout.ratioMin);
                    EXPECT_LE(p.ratio, layout.ratioMax);
                    EXPECT_GE(p.error, layout.errorMin);
                    EXPECT_LE(p.error, layout.errorMax);
                }
    }
    EXPECT_TRUE(chartCurve(ErrorChart::Fo, 1, 1).empty());
}

}  // namespace
}  // namespace zqf
