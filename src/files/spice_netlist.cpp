/*
 * Builds the SPICE circuit of an export and prints it as an ngspice netlist. spiceCircuit takes a
 * design's coded cascade when the source holds a design (one chain to node "out", scaled by the
 * analysis gain K, checked at the band edges or, for an all-pass, at the coded centres); otherwise
 * it takes the codes alone (one chain per output that each filter's mode has, at unit gain,
 * checked an octave either side of each coded centre). spiceNetlist then writes a 1 V AC source,
 * each chain's factors as normalised s_xfer models in series, a voltage-controlled source for the
 * gain, a decade sweep, and a print at each checkpoint.
 */
#include "files/spice_netlist.h"

#include <algorithm>
#include <cmath>

#include "analysis/response_analysis.h"
#include "chip/address_map.h"
#include "files/exports.h"
#include "num/decimal_text.h"

namespace zqf {
namespace {

// Passed to ".ac dec", so ngspice computes 50 points in each decade between the sweep's ends.
constexpr int kPointsPerDecade = 50;

// Both circuits give this refusal when no usable clock is known, since the codes alone give no
// frequency.
constexpr std::string_view kNeedsClock =
    "A SPICE netlist needs the chip's clock, and the codes alone do not give it: export from "
    "the design or Fo and Q screen, where the clock is typed (zqfcalc export: add --fclk).";

// Round-trips a double, so the netlist asks for exactly the coded values.
std::string exact(double v) { return formatForPrograms(v, 17); }

// Six significant digits, for the comment lines only; the models themselves use exact.
std::string brief(double v) { return formatForPrograms(v, 6); }

// A code the section does not have prints as "-".
std::string codeText(const std::optional<double>& code) { return code ? brief(*code) : "-"; }

// Dereferences foCoded and qCoded for every row that is not a pole, so it is called only after the
// coded curve reported nothing missing.
std::string sectionLabel(const SectionAnalysis& row) {
    const Section& s = row.designed;
    // A pole has no codes, so it is labelled by its designed fo alone.
    if (s.kind == SectionKind::Pole)
        return "external pole (an RC stage, as designed): fo " + brief(s.fo) + " Hz";
    return "section " + row.slot + ": " + kindName(s.kind) + ", mode " + std::to_string(s.mode) +
           ", N_F " + codeText(s.nf) + ", N_Q " + codeText(s.nq) + ": coded fo " +
           brief(*row.foCoded) + " Hz, Q " + brief(*row.qCoded) + " (designed fo " + brief(s.fo) +
           " Hz, Q " + brief(s.q) + ")";
}

std::optional<SpiceCircuit> designCircuit(const DesignedFilter& filter, std::string& problem) {
    const AnalysisInput in = designInput(filter);
    // The analysis decides K and whether the coded cascade exists, as for the coded curve.
    const ResponseAnalysis r = analyse(in, {});
    if (const std::string& missing = r.curve(CurveKind::Coded).missing; !missing.empty()) {
        problem =
            "The coded sections have no response, so there is no SPICE netlist: " + missing + ".";
        return std::nullopt;
    }
    // An empty grid is read as no clock being known, and the clock refusal is given.
    const std::vector<double> grid = frequencyGrid(in, {});
    if (grid.empty()) {
        problem = std::string(kNeedsClock);
        return std::nullopt;
    }
    SpiceCircuit c;
    // A single chain to node "out"; K is applied once, after the whole cascade, by the output
    // source that chainText writes.
    SpiceChain chain{"out", {}, {}, r.gain};
    for (const SectionAnalysis& row : in.sections) {
        chain.factors.push_back(codedFactor(row, in.type));
        chain.labels.push_back(sectionLabel(row));
    }
    c.chains.push_back(std::move(chain));
    c.notes.push_back("Gain constant K: " + brief(r.gainDb()) + " dB, as the coded curve has it.");
    c.checkpoints = bandEdges(in);
    if (c.checkpoints.empty())  // all-pass: no mask, so the sections' coded centres
        for (const SectionAnalysis& row : in.sections)
            if (row.foCoded) c.checkpoints.push_back(*row.foCoded);
    // Sorted and deduplicated so that each frequency is printed once; two band edges that are both
    // 1000 Hz give one print.
    std::sort(c.checkpoints.begin(), c.checkpoints.end());
    c.checkpoints.erase(std::unique(c.checkpoints.begin(), c.checkpoints.end()),
                        c.checkpoints.end());
    // The sweep spans the coded curve's own grid, so the netlist and the curve cover the same
    // frequencies.
    c.from = grid.front();
    c.to = grid.back();
    return c;
}

// The outputs each filter is tried for, in the order their chains appear in the netlist.
constexpr SectionKind kOutputs[] = {SectionKind::LowPass, SectionKind::BandPass,
                                    SectionKind::HighPass, SectionKind::Notch,
                                    SectionKind::AllPass};

// Codes alone: each filter by itself, every output its mode has, each on its own node.
void addFilter(SpiceCircuit& c, char name, const SectionCodes& codes, double fclk) {
    // A mode field that gives no value is taken as 1; modeOfField then gives the mode the section
    // is analysed as.
    const int mode = modeOfField(modeField(codes.mode).value_or(1));  // mode 0 runs as mode 2
    // The node prefix is the filter's letter in lower case: 'B' gives "b", then "_" and the
    // output's name.
    const std::string lower(1, static_cast<char>(name - 'A' + 'a'));
    for (const SectionKind kind : kOutputs) {
        const std::string output = kindName(kind);
        // Outputs the mode lacks are skipped silently; an output whose coded values are missing
        // gets a note instead.
        if (missingOutput(kind, mode)) continue;
        Section s;
        s.kind = kind;
        s.mode = mode;
        s.nf = codes.nf;
        s.nq = codes.nq;
        const SectionAnalysis row = analyseSection(s, std::string(1, name), fclk);
        const std::string node = lower + "_" + output;
        if (!row.codedMissing.empty()) {
            c.notes.push_back("Filter " + row.slot + " " + output + " output: none, " +
                              row.codedMissing + ".");
            continue;
        }
        // An octave either side of the centre: a notch output has no finite dB at its centre.
        if (kind == SectionKind::LowPass)
            c.checkpoints.insert(c.checkpoints.end(), {*row.foCoded / 2, *row.foCoded * 2});
        c.chains.push_back(
            {node,
             {"Filter " + row.slot + ", " + output + " output, mode " + std::to_string(codes.mode) +
              ", N_F " + std::to_string(codes.nf) + ", N_Q " + std::to_string(codes.nq) +
              ": coded fo " + brief(*row.foCoded) + " Hz, Q " + brief(*row.qCoded) + ", clock " +
              brief(fclk) + " Hz"},
             {codedFactor(row, FilterType::None)},
             1});
    }
}

std::optional<SpiceCircuit> codesCircuit(const ExportSource& s, std::string& problem) {
    // Filter B uses its own clock when it has one, and A's otherwise.
    const std::optional<double> clockA = s.fclk, clockB = s.fclkB ? s.fclkB : s.fclk;
    const auto usable = [](const std::optional<double>& f) {
        return f && *f > 0 && std::isfinite(*f);
    };
    // Both clocks must be positive and finite, even when only one filter yields outputs.
    if (!usable(clockA) || !usable(clockB)) {
        problem = std::string(kNeedsClock);
        return std::nullopt;
    }
    SpiceCircuit c;
    addFilter(c, 'A', s.codes.a, *clockA);
    addFilter(c, 'B', s.codes.b, *clockB);
    if (c.chains.empty()) {
        problem =
            "Neither filter's codes give a section with a finite Q and a positive centre, "
            "so there is no SPICE netlist.";
        return std::nullopt;
    }
    std::sort(c.checkpoints.begin(), c.checkpoints.end());
    c.checkpoints.erase(std::unique(c.checkpoints.begin(), c.checkpoints.end()),
                        c.checkpoints.end());
    // The lowest checkpoint is half the lowest centre, so a centre of 1000 Hz gives a checkpoint
    // of 500 Hz and a sweep start of 100 Hz.
    c.from = c.checkpoints.front() / 5;  // a decade below the lowest centre
    // The sweep ends at half the faster clock: clocks of 100 kHz and 50 kHz end it at 50 kHz.
    c.to = std::max(*clockA, *clockB) / 2;
    return c;
}

// Coefficients from the highest power down, in the variable s / wn; leading zeros dropped.
std::string coefficients(const Quadratic& p, double wn, double scale) {
    // Substituting s = wn·x and dividing by scale: a denominator s² + (wn/Q)s + wn² with scale wn²
    // becomes [1 1/Q 1].
    const double c[3] = {p.p2 * wn * wn / scale, p.p1 * wn / scale, p.p0 / scale};
    std::size_t first = 0;
    while (first < 2 && c[first] == 0) ++first;
    std::string out = "[";
    for (std::size_t i = first; i < 3; ++i) out += (i > first ? " " : "") + exact(c[i]);
    return out + "]";
}

// One factor as an s_xfer model, normalised to its own natural frequency so that the
// coefficients stay near 1 whatever the clock.
std::string transferModel(const Factor& f, const std::string& name) {
    // The order follows p2. For a second-order factor wn = sqrt(p0/p2); for a first-order one wn =
    // p0/p1, so s + 1000 gives wn 1000 and the coefficients [1 1]. int_ic gives each integrator a
    // zero initial state.
    const bool second = f.den.p2 != 0;
    const double wn = second ? std::sqrt(f.den.p0 / f.den.p2) : f.den.p0 / f.den.p1;
    const double scale = f.den.p0;  // the denominator's constant term becomes 1
    return ".model " + name + " s_xfer(num_coeff=" + coefficients(f.num, wn, scale) +
           " den_coeff=" + coefficients(f.den, wn, scale) +
           (second ? " int_ic=[0 0]" : " int_ic=[0]") + " denormalized_freq=" + exact(wn) + ")\n";
}

// model is shared across chains, so model and instance names stay unique in the netlist. A
// two-factor chain "out" gives a1 from in to out_1, a2 from out_1 to out_2, then e_out with gain
// K, driven by out_2.
std::string chainText(const SpiceChain& chain, int& model) {
    std::string out = "* Output " + chain.node + "\n";
    std::string from = "in";
    for (std::size_t i = 0; i < chain.factors.size(); ++i) {
        const std::string to = chain.node + "_" + std::to_string(i + 1);
        const std::string name = "m" + std::to_string(++model);
        out += "* " + chain.labels[i] + "\n";
        out += "a" + std::to_string(model) + " " + from + " " + to + " " + name + "\n";
        out += transferModel(chain.factors[i], name);
        from = to;
    }
    // The gain is a voltage-controlled source from the last factor's node to the output node; with
    // no factors it is driven from "in" directly.
    out += "e_" + chain.node + " " + chain.node + " 0 " + from + " 0 " + exact(chain.gain) + "\n";
    return out;
}

}  // namespace

// A source that holds a design is simulated from the design rather than from its codes.
std::optional<SpiceCircuit> spiceCircuit(const ExportSource& source, std::string& problem) {
    return source.filter ? designCircuit(*source.filter, problem) : codesCircuit(source, problem);
}

std::string spiceNetlist(const SpiceCircuit& c, const std::string& comments) {
    std::string out = comments;
    for (const std::string& note : c.notes) out += "* " + note + "\n";
    out +=
        "*\n* Each section is an XSPICE s_xfer transfer function of the values its codes give; "
        "a 1 V AC\n* source drives them. Run: ngspice -b FILE. It prints the magnitude in dB "
        "over the sweep\n* and at each check point.\n";
    out += "v1 in 0 dc 0 ac 1\n";
    int model = 0;
    std::string vectors;
    for (const SpiceChain& chain : c.chains) {
        out += chainText(chain, model);
        vectors += " vdb(" + chain.node + ")";
    }
    out += ".ac dec " + std::to_string(kPointsPerDecade) + " " + exact(c.from) + " " + exact(c.to) +
           "\n";
    // numdgt and width widen the printed columns so that every output vector fits in one row;
    // print after run lists the whole sweep.
    out += ".control\nset numdgt=10\nset width=240\nrun\nprint" + vectors + "\n";
    // Each checkpoint reruns the analysis as a one-point linear AC at that frequency, so the print
    // shows the magnitude exactly there rather than at the nearest sweep point.
    for (double f : c.checkpoints)
        out += "ac lin 1 " + exact(f) + " " + exact(f) + "\nprint frequency" + vectors + "\n";
    out += "quit\n.endc\n.end\n";
    return out;
}

}  // namespace zqf
