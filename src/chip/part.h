// The three chips this program designs for.
#pragma once

namespace zqf {

enum class Part { ZQF317, ZQF318, ZQF319 };

}  // namespace zqf
