// The filter types and responses of the design screen.
#pragma once

namespace zqf {

enum class FilterType { None, LowPass, HighPass, BandPass, Notch, AllPass };
enum class Response { Butterworth, Chebyshev };

}  // namespace zqf
