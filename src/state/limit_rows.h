// Which rows of the selected part's limit table bind a section, from its Q code and its mode.
// The class of N_Q names rows, each with a mask; a row binds when the mode shares a bit with
// the mask. Even codes of 91 and more lie beyond every row of the table.
#pragma once

#include <vector>

namespace zqf {

struct LimitRows {
    std::vector<int> rows;     // row numbers 1 to 10, in the order of the table
    bool beyondTable = false;  // even N_Q of 91 or more: outside the limits whatever the clock
};

LimitRows limitRowsFor(double nQ, int mode);

}  // namespace zqf
