// Band-pass and notch designs against the masks they were asked for, over a few thousand random
// masks (geometrically symmetric, arithmetically symmetric and asymmetric; both responses; A 10
// to 60 dB; every ripple item). The order is the textbook minimum, found here in
// plain double (the notch with its own search of the design pass edges), and every design within
// the pole limit meets its mask on the ideal cascade of its sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "design/get_results.h"
#include "design/presets.h"
#include "design/section.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf {
namespace {

// The edges in hertz, lowest first, and the texts they are typed as: rows 2 and 3 with one
// decimal, rows 4 and 5 whole hertz (the design reads those as whole hertz anyway).
struct Mask {
    FilterType type = FilterType::BandPass;
    Response response = Response::Butterworth;
    double f[4] = {};  // band-pass Fs1 Fp1 Fp2 Fs2; notch Fp1 Fs1 Fs2 Fp2
    int A = 0;
    std::string ripple;
    std::string text[4];

    bool notch() const { return type == FilterType::Notch; }
    double R() const { return static_cast<double>(std::stof(ripple)); }  // a Single, as designed
};

std::ostream& operator<<(std::ostream& os, const Mask& m) {
    return os << (m.notch() ? "notch" : "band-pass") << ' '
              << (m.response == Response::Chebyshev ? "Chebyshev" : "Butterworth") << ' '
              << m.text[0] << ' ' << m.text[1] << ' ' << m.text[2] << ' ' << m.text[3] << " Hz, A "
              << m.A << ", R " << m.ripple;
}

// mt19937 is the same sequence everywhere; the library's distributions are not, so the draws
// are made here.
class Draw {
   public:
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(m_gen()) / 4294967296.0;
    }
    double logUniform(double lo, double hi) {
        return std::exp(uniform(std::log(lo), std::log(hi)));
    }
    int integer(int lo, int hi) {
        return lo + static_cast<int>(m_gen() % static_cast<unsigned>(hi - lo + 1));
    }

   private:
    std::mt19937 m_gen{20261213u};
};

enum class Shape { Geometric, Arithmetic, Asymmetric };

// Inner edges about a centre, outer edges by the shape; true when the texts keep the order.
// Inner bands are 15 Hz wide or more: the width goes to synthesis in whole rad/s, which on a
// narrower band can move a pass edge by more than the tolerance (a 5 Hz band at 80 Hz: 0.3 dB).
bool drawEdges(Draw& d, Shape shape, Mask& m) {
    const double centre = d.logUniform(300.0, 6000.0);
    const double ratio = std::sqrt(d.logUniform(1.05, 4.0));
    const double lo = centre / ratio, hi = centre * ratio;
    double outerLo = 0.0, outerHi = 0.0;
    switch (shape) {
        case Shape::Geometric: {
            const double t = d.logUniform(1.1, 8.0);
            outerLo = lo / t;
            outerHi = hi * t;
            break;
        }
        case Shape::Arithmetic: {
            const double gap = d.uniform(0.1, 0.95) * lo;
            outerLo = lo - gap;
            outerHi = hi + gap;
            break;
        }
        case Shape::Asymmetric:
            outerLo = lo / d.logUniform(1.1, 8.0);
            outerHi = hi * d.logUniform(1.1, 8.0);
            break;
    }
    const double hz[4] = {outerLo, lo, hi, outerHi};
    for (int i = 0; i < 4; ++i) {
        std::ostringstream os;
        os.setf(std::ios::fixed);
        os.precision(i < 2 ? 1 : 0);
        os << hz[i];
        m.text[i] = os.str();
        m.f[i] = std::stod(m.text[i]);
    }
    return m.f[0] > 0.0 && m.f[0] < m.f[1] && m.f[1] < m.f[2] && m.f[2] < m.f[3] &&
           m.f[3] <= 16383.0;
}

std::vector<Mask> randomMasks(int count) {
    Draw d;
    std::vector<Mask> masks;
    for (int i = 0; static_cast<int>(masks.size()) < count; ++i) {
        Mask m;
        m.type = (i / 2) % 2 == 0 ? FilterType::BandPass : FilterType::Notch;
        m.response = i % 2 == 0 ? Response::Butterworth : Response::Chebyshev;
        m.A = d.integer(10, 60);
        m.ripple = std::string(kRippleTexts[static_cast<std::size_t>(i) % kRippleTexts.size()]);
        if (drawEdges(d, static_cast<Shape>((i / 4) % 3), m)) masks.push_back(m);
    }
    return masks;
}

// Textbook band transformations ----------------------------------------------------------------

double bandPassEdge(double ws, double centre2, double width) {
    return std::fabs(ws * ws - centre2) / (ws * width);
}
double bandStopEdge(double ws, double centre2, double width) {
    return ws * width / std::fabs(centre2 - ws * ws);
}

// Where the harder notch stop edge lands for the design pass edges p1, p2.
double notchHarder(const Mask& m, double p1, double p2) {
    const double c2 = p1 * p2, b = p2 - p1;
    return std::min(bandStopEdge(m.f[1], c2, b), bandStopEdge(m.f[2], c2, b));
}

// The x in [lo, hi] where f is largest, for f rising then falling: golden-section search.
template <class F>
double argMax(F f, double lo, double hi) {
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double c = hi - g * (hi - lo), e = lo + g * (hi - lo);
    double fc = f(c), fe = f(e);
    for (int i = 0; i < 120; ++i) {
        if (fc < fe) {
            lo = c;
            c = e;
            fc = fe;
            e = lo + g * (hi - lo);
            fe = f(e);
        } else {
            hi = e;
            e = c;
            fe = fc;
            c = hi - g * (hi - lo);
            fc = f(c);
        }
    }
    double best = lo;
    for (const double x : {hi, (lo + hi) / 2.0})
        if (f(x) > f(best)) best = x;
    return best;
}

// The harder stop edge in the prototype. Band-pass: centre and width from the pass edges.
// Notch: the analog order functions' search, first the lower design pass edge with the upper
// on Fp2, then the upper with that lower one.
double textbookStopEdge(const Mask& m) {
    if (!m.notch()) {
        const double c2 = m.f[1] * m.f[2], b = m.f[2] - m.f[1];
        return std::min(bandPassEdge(m.f[0], c2, b), bandPassEdge(m.f[3], c2, b));
    }
    const double p1 = argMax([&m](double x) { return notchHarder(m, x, m.f[3]); }, m.f[0], m.f[1]);
    const double p2 = argMax([&m, p1](double x) { return notchHarder(m, p1, x); }, m.f[2], m.f[3]);
    return notchHarder(m, p1, p2);
}

int textbookOrder(const Mask& m, double stopEdge) {
    const double V = (std::pow(10.0, m.A / 10.0) - 1.0) / (std::pow(10.0, m.R() / 10.0) - 1.0);
    const double x = m.response == Response::Chebyshev
                         ? std::acosh(std::sqrt(V)) / std::acosh(stopEdge)
                         : std::log(V) / (2.0 * std::log(stopEdge));
    return static_cast<int>(std::ceil(x));
}

// The design and its ideal cascade ------------------------------------------------------------

struct Design {
    DesignResult r;
    std::vector<std::string> messages;
    int order = 0;  // from the pole count, or from the pole-limit message
};

Design designFor(const Mask& m) {
    DesignInputs in;
    applyType(in, m.type);
    applyResponse(in, m.response);
    in.fclk = "150000";
    in.fs1 = m.text[0];
    in.fp1 = m.text[1];
    in.fp2 = m.text[2];
    in.fs2 = m.text[3];
    in.atten = std::to_string(m.A);
    in.ripple = m.ripple;
    in.mode = "1";
    Globalvariables g;
    selectPart(g, Part::ZQF317);
    ScriptedDialogs dialogs;
    Design d{getResults(in, g, dialogs), dialogs.messages(), 0};
    if (!d.r.poles.empty()) {
        d.order = std::stoi(d.r.poles) / 2;
    } else {
        const std::string limit = "Pole Limit: Design has ";
        for (const std::string& s : d.messages)
            if (s.starts_with(limit)) d.order = std::stoi(s.substr(limit.size())) / 2;
    }
    return d;
}

struct Margins {
    double pass = 1e9, stop = 1e9;  // dB above -R in the pass bands, below -A in the stop bands
};

// The ideal cascade of the designed sections (Hz): band-pass (w/q) s / D, notch (s^2 + c^2) / D
// with c the design's centre, D = s^2 + (w/q) s + w^2; scaled so that the centre (band-pass) or
// DC (notch) lies at 0 dB, or at -R dB for an even Chebyshev order.
Margins idealMargins(const Mask& m, const Design& d) {
    const DesignedFilter& filter = d.r.filter.value();
    const double centre = filter.centre.value();
    const std::vector<Section>& sections = filter.sections;
    const auto H = [&](double f) {
        const std::complex<double> s(0.0, f);
        std::complex<double> h(1.0, 0.0);
        for (const Section& x : sections) {
            const double w = x.fo;
            const std::complex<double> num = m.notch() ? s * s + centre * centre : (w / x.q) * s;
            h *= num / (s * s + (w / x.q) * s + w * w);
        }
        return std::abs(h);
    };
    const bool evenChebyshev = m.response == Response::Chebyshev && d.order % 2 == 0;
    const double top =
        (evenChebyshev ? -m.R() : 0.0) - 20.0 * std::log10(H(m.notch() ? 0.0 : centre));
    const auto dB = [&](double f) { return top + 20.0 * std::log10(H(f)); };

    Margins out;
    const auto pass = [&](double f) { out.pass = std::min(out.pass, dB(f) + m.R()); };
    const auto stop = [&](double f) { out.stop = std::min(out.stop, -m.A - dB(f)); };
    const auto linear = [](double lo, double hi, int n, auto check) {
        for (int i = 0; i <= n; ++i) check(lo + (hi - lo) * i / n);
    };
    const auto outwards = [](double from, double factor, int n, auto check) {
        for (int i = 0; i <= n; ++i) check(from * std::pow(factor, static_cast<double>(i) / n));
    };
    if (m.notch()) {
        linear(0.0, m.f[0], 400, pass);
        outwards(m.f[3], 100.0, 400, pass);
        linear(m.f[1], m.f[2], 400, stop);
    } else {
        linear(m.f[1], m.f[2], 800, pass);
        outwards(m.f[0], 0.01, 100, stop);
        outwards(m.f[3], 100.0, 100, stop);
    }
    return out;
}

constexpr int kMasks = 6000;
// The pass band's tolerance: the two-decimal prototype Q's and Single steps of the sections can
// still dip a pass edge a few thousandths of a dB below -R. The stop bands keep the order's
// share of slack and are met outright.
constexpr double kToleranceDb = 0.2;

// Never above the minimum; never below it either, which would miss the mask (within the pole
// limit the next test would see that) or count the poles wrong in the pole-limit message.
TEST(BandMasks, OrderIsTheTextbookMinimum) {
    int limited = 0;
    for (const Mask& m : randomMasks(kMasks)) {
        SCOPED_TRACE(testing::Message() << m);
        const Design d = designFor(m);
        ASSERT_GT(d.order, 0) << "no order: " << testing::PrintToString(d.messages);
        EXPECT_EQ(d.order, textbookOrder(m, textbookStopEdge(m)));
        limited += d.r.poles.empty();
    }
    // Most masks fit within the pole limit, so the next test sees many designs.
    EXPECT_LT(limited, kMasks / 2);
}

TEST(BandMasks, EveryDesignWithinThePoleLimitMeetsItsMask) {
    for (const Mask& m : randomMasks(kMasks)) {
        const Design d = designFor(m);
        if (d.r.poles.empty()) continue;
        ASSERT_TRUE(d.r.filter && d.r.filter->centre);
        const Margins margin = idealMargins(m, d);
        EXPECT_GE(margin.pass, -kToleranceDb) << m << ": order " << d.order;
        EXPECT_GE(margin.stop, 0.0) << m << ": order " << d.order;
    }
}

// The presets: the textbook order, and their masks met at the same tolerance.
TEST(BandMasks, PresetsMeetTheirMasks) {
    struct Case {
        FilterType type;
        Response response;
        int order;
    };
    for (const Case& c : {Case{FilterType::BandPass, Response::Butterworth, 4},
                          Case{FilterType::BandPass, Response::Chebyshev, 3},
                          Case{FilterType::Notch, Response::Butterworth, 3},
                          Case{FilterType::Notch, Response::Chebyshev, 3}}) {
        DesignInputs preset;
        applyType(preset, c.type);
        applyResponse(preset, c.response);
        Mask m;
        m.type = c.type;
        m.response = c.response;
        m.A = std::stoi(preset.atten);
        m.ripple = preset.ripple;
        const std::string* texts[4] = {&preset.fs1, &preset.fp1, &preset.fp2, &preset.fs2};
        for (int i = 0; i < 4; ++i) {
            m.text[i] = *texts[i];
            m.f[i] = std::stod(m.text[i]);
        }
        SCOPED_TRACE(testing::Message() << m);
        const Design d = designFor(m);
        EXPECT_EQ(d.order, c.order);
        EXPECT_EQ(d.order, textbookOrder(m, textbookStopEdge(m)));
        const Margins margin = idealMargins(m, d);
        EXPECT_GE(margin.pass, 0.0);
        EXPECT_GE(margin.stop, 0.0);
    }
}

}  // namespace
}  // namespace zqf
