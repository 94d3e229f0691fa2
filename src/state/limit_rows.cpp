/*
 * Chooses a list of masked rows by the parity and size of N_Q, and keeps each row whose mask
 * shares a bit with the mode.
 */
#include "state/limit_rows.h"

#include <cmath>
#include <span>

namespace zqf {
namespace {

struct MaskedRow {
    int row;
    int mask;
};

constexpr MaskedRow kOdd[] = {{1, 5}, {2, 2}, {3, 3}};
constexpr MaskedRow kEvenBelow9[] = {{4, 1}, {5, 2}, {6, 3}, {7, 4}};
constexpr MaskedRow kEven9To64[] = {{8, 5}, {9, 2}, {10, 3}};
constexpr MaskedRow kEven65To90[] = {{9, 2}};

}  // namespace

LimitRows limitRowsFor(double nQ, int mode) {
    std::span<const MaskedRow> masked;
    // fmod keeps the sign, so -3 gives -1, which is non-zero; 4.5 also counts as odd here.
    if (std::fmod(nQ, 2.0) != 0.0)  // odd, negative odd values included
        masked = kOdd;
    else if (nQ < 9.0)
        masked = kEvenBelow9;
    else if (nQ <= 64.0)
        masked = kEven9To64;
    else if (nQ <= 90.0)
        masked = kEven65To90;
    else
        return {{}, true};
    LimitRows result;
    for (const MaskedRow& r : masked)
        if ((mode & r.mask) != 0) result.rows.push_back(r.row);
    return result;
}

}  // namespace zqf
