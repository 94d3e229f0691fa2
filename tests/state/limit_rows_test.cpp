#include "state/limit_rows.h"

#include <gtest/gtest.h>

namespace zqf {
namespace {

// The rows each class of N_Q binds, mode by mode, as the limit table is read.
struct RowsCase {
    double nQ;
    int mode;
    std::vector<int> rows;
};

TEST(LimitRows, EachClassOfTheQCodeBindsItsRowsByMode) {
    const RowsCase cases[] = {
        // odd, negative odd values included
        {79, 1, {1, 3}},
        {37, 2, {2, 3}},
        {107, 3, {1, 2, 3}},
        {-3, 4, {1}},
        // even, below 9 (0 and negative values included)
        {0, 1, {4, 6}},
        {8, 2, {5, 6}},
        {-2, 3, {4, 5, 6}},
        {0, 4, {7}},
        // even, 9 to 64
        {10, 1, {8, 10}},
        {64, 2, {9, 10}},
        {64, 3, {8, 9, 10}},
        {10, 4, {8}},
        // even, 65 to 90
        {88, 1, {}},
        {66, 2, {9}},
        {90, 3, {9}},
        {66, 4, {}},
        // mode 0 shares no bit with any mask
        {79, 0, {}},
    };
    for (const RowsCase& c : cases) {
        const LimitRows r = limitRowsFor(c.nQ, c.mode);
        EXPECT_EQ(r.rows, c.rows) << "N_Q " << c.nQ << ", mode " << c.mode;
        EXPECT_FALSE(r.beyondTable) << "N_Q " << c.nQ;
    }
}

TEST(LimitRows, EvenCodesFrom91LieBeyondTheTableInEveryMode) {
    for (double nQ : {92.0, 96.0, 128.0})
        for (int mode : {1, 2, 3, 4}) {
            const LimitRows r = limitRowsFor(nQ, mode);
            EXPECT_TRUE(r.beyondTable) << nQ;
            EXPECT_TRUE(r.rows.empty());
        }
    EXPECT_FALSE(limitRowsFor(91.0, 1).beyondTable);  // odd
    EXPECT_FALSE(limitRowsFor(90.0, 1).beyondTable);
}

}  // namespace
}  // namespace zqf
