// Designs made by hand from textbook pole positions, for the analysis tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/response_analysis.h"
#include "chip/chip_codes.h"
#include "design/section.h"

namespace zqf::testing_analysis {

// The codes the design would list for a section, through the chip's own formulas.
inline Section coded(SectionKind kind, double fo, double q, double fclk, int mode = 1) {
    Section s{kind, fo, q, mode, std::nullopt, std::nullopt};
    if (kind == SectionKind::Pole) return s;
    s.nf = chip::designRatioCode(mode, static_cast<float>(fclk / fo), 3.14159f);
    s.nq = chip::designQCode(mode, static_cast<float>(q));
    return s;
}

// Butterworth low-pass sections of order n with their -3 dB point at fc.
inline std::vector<Section> butterworth(int n, double fc, double fclk) {
    std::vector<Section> s;
    for (int k = 1; k <= n / 2; ++k)
        s.push_back(coded(SectionKind::LowPass, fc,
                          1 / (2 * std::sin((2 * k - 1) * std::numbers::pi / (2 * n))), fclk));
    if (n % 2) s.push_back(coded(SectionKind::Pole, fc, 0, fclk));
    return s;
}

// Chebyshev low-pass sections of order n, ripple r dB, pass edge fp.
inline std::vector<Section> chebyshev(int n, double r, double fp, double fclk) {
    const double eps = std::sqrt(std::pow(10, r / 10) - 1);
    const double v = std::asinh(1 / eps) / n;
    std::vector<Section> s;
    for (int k = 1; k <= n / 2; ++k) {
        const double theta = (2 * k - 1) * std::numbers::pi / (2 * n);
        const double sigma = std::sinh(v) * std::sin(theta), omega = std::cosh(v) * std::cos(theta);
        const double w0 = std::hypot(sigma, omega);
        s.push_back(coded(SectionKind::LowPass, fp * w0, w0 / (2 * sigma), fclk));
    }
    if (n % 2) s.push_back(coded(SectionKind::Pole, fp * std::sinh(v), 0, fclk));
    return s;
}

inline DesignedFilter lowPass(Response response, int n, std::vector<Section> sections, double fp,
                              double fs, int atten, double ripple, double fclk) {
    DesignedFilter f;
    f.type = FilterType::LowPass;
    f.response = response;
    f.fclk = fclk;
    f.order = n;
    f.mask.fp1 = fp;
    f.mask.fs1 = fs;
    f.mask.attenDb = atten;
    f.mask.rippleDb = ripple;
    f.sections = std::move(sections);
    return f;
}

// The index of frequency f in the analysis grid (f must be one of its points).
inline std::size_t at(const ResponseAnalysis& r, double f) {
    for (std::size_t i = 0; i < r.freqs.size(); ++i)
        if (r.freqs[i] == f) return i;
    ADD_FAILURE() << f << " Hz is not on the grid";
    return 0;
}

}  // namespace zqf::testing_analysis
