// The response analysis against a baseline measured in the same run: a plain loop that
// evaluates as many complex biquad terms as the analysis does (three curves, every section,
// every point). The README records the ratios, not the times.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/response_analysis.h"
#include "design/get_results.h"
#include "design/presets.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace {

using namespace zqf;

constexpr int kPoints = 2000;

// An 8-pole Butterworth low-pass of four coded sections at 1 kHz, clock 150 kHz.
DesignedFilter eightPole() {
    DesignedFilter f;
    f.type = FilterType::LowPass;
    f.fclk = 150000;
    f.order = 8;
    f.mask = {1000, 0, 3000, 0, 40, 3};
    for (int k = 1; k <= 4; ++k) {
        const double q = 1 / (2 * std::sin((2 * k - 1) * std::numbers::pi / 16));
        f.sections.push_back(
            {SectionKind::LowPass, 1000, q, 1, 31.0, std::nearbyint(128 - 64 / q)});
    }
    return f;
}

std::optional<DesignedFilter> preset(FilterType type, Response response) {
    DesignInputs in;
    applyType(in, type);
    if (type != FilterType::AllPass) applyResponse(in, response);
    Globalvariables g;
    selectPart(g, Part::ZQF317);
    ScriptedDialogs dialogs;
    return getResults(in, g, dialogs).filter;
}

// Three curves of `sections` biquads at `points` frequencies, as plain complex arithmetic.
void baseline(benchmark::State& state, std::size_t sections, int points) {
    const std::complex<double> n(1, 0.5), d0(2, 0), d1(0.3, 0), d2(1, 0);
    for (auto _ : state) {
        double sum = 0;
        for (int curve = 0; curve < 3; ++curve)
            for (int i = 0; i < points; ++i) {
                const std::complex<double> s(0, 1 + i);
                std::complex<double> h(1, 0);
                for (std::size_t k = 0; k < sections; ++k) h *= n / (d2 * s * s + d1 * s + d0);
                sum += std::abs(h);
            }
        benchmark::DoNotOptimize(sum);
    }
}

void analysis(benchmark::State& state, const DesignedFilter& f, int points) {
    for (auto _ : state) {
        ResponseAnalysis r = analyseDesign(f, {points, {}, {}});
        benchmark::DoNotOptimize(r);
    }
}

void registerAll() {
    const DesignedFilter eight = eightPole();
    benchmark::RegisterBenchmark("baseline/8-pole/2000",
                                 [](benchmark::State& s) { baseline(s, 4, kPoints); });
    benchmark::RegisterBenchmark("analysis/8-pole/2000",
                                 [eight](benchmark::State& s) { analysis(s, eight, kPoints); });
    const struct {
        const char* name;
        FilterType type;
        Response response;
    } presets[] = {{"lp-butterworth", FilterType::LowPass, Response::Butterworth},
                   {"lp-chebyshev", FilterType::LowPass, Response::Chebyshev},
                   {"hp-butterworth", FilterType::HighPass, Response::Butterworth},
                   {"hp-chebyshev", FilterType::HighPass, Response::Chebyshev},
                   {"bp-butterworth", FilterType::BandPass, Response::Butterworth},
                   {"bp-chebyshev", FilterType::BandPass, Response::Chebyshev},
                   {"notch-butterworth", FilterType::Notch, Response::Butterworth},
                   {"notch-chebyshev", FilterType::Notch, Response::Chebyshev},
                   {"ap", FilterType::AllPass, Response::Butterworth}};
    for (const auto& p : presets) {
        const std::optional<DesignedFilter> f = preset(p.type, p.response);
        if (!f) continue;  // the design stopped before its sections
        const std::size_t n = f->sections.size();
        benchmark::RegisterBenchmark((std::string("baseline/") + p.name + "/2000").c_str(),
                                     [n](benchmark::State& s) { baseline(s, n, kPoints); });
        benchmark::RegisterBenchmark((std::string("analysis/") + p.name + "/2000").c_str(),
                                     [f](benchmark::State& s) { analysis(s, *f, kPoints); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
