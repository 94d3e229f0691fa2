// The band transformations behind a band-pass or notch design: where its centre and width come
// from, and how far into the low-pass prototype's stop band its harder stop edge falls, which is
// what its order is estimated from.
#pragma once

namespace zqf {

// The four edges of a band design in rad/s, lowest first, as Get Results holds them: band-pass
// Fs1, Fp1, Fp2, Fs2; notch Fp1, Fs1, Fs2, Fp2. So S1 and S2 are the outer edges.
struct BandEdges {
    double S1 = 0.0, P1 = 0.0, P2 = 0.0, S2 = 0.0;
};

// A band transformation and where the mask's stop edges land in its prototype. Doubles: the
// order estimate reads them, and rounding there could raise the order above the minimum.
struct BandTransform {
    double centreSquared = 0.0;  // w0^2 = p1 x p2 of the design's pass edges p1, p2
    double width = 0.0;          // B = p2 - p1, the design's pass width
    double stopEdge = 0.0;       // the harder stop edge in the prototype (> 1 for a usable mask)
};

// s -> (s^2 + w0^2) / (B s): the prototype frequency of a band-pass stop edge ws,
// |ws^2 - w0^2| / (ws B); infinite at ws = 0.
double bandPassStopEdge(double ws, double centreSquared, double width);

// s -> B s / (s^2 + w0^2): the prototype frequency of a notch stop edge ws,
// ws B / |w0^2 - ws^2|; infinite at the centre.
double notchStopEdge(double ws, double centreSquared, double width);

// Band-pass: the pass edges are the design's (centre w0^2 = P1 P2, width P2 - P1); the stop edge
// nearer the pass band in the prototype decides.
BandTransform bandPassTransform(const BandEdges& e);

// The design pass edges p1 in [Fp1, Fs1] and p2 in [Fs2, Fp2] of a notch that put both stop
// edges furthest into the prototype's stop band, and so give the smallest order. Moving a pass
// edge inwards only tightens the pass band, so the entered mask still holds.
struct NotchPassEdges {
    double p1 = 0.0, p2 = 0.0;
};
NotchPassEdges notchPassEdges(const BandEdges& e);

// Notch: the transformation of notchPassEdges and both stop edges in its prototype.
BandTransform notchTransform(const BandEdges& e);

// The prototype stop frequency at which order n just reaches the attenuation, for the amplitude
// ratio V = (10^(A/10) - 1) / (10^(R/10) - 1): Butterworth V^(1/(2n)), Chebyshev
// cosh(acosh(sqrt V) / n).
double neededStopEdge(bool chebyshev, double V, int n);

// The width handed to synthesis. The rounded-up order leaves the slack s = stopEdge / needed >= 1;
// scaling the prototype by sqrt(s) spends it evenly on both sides of the mask (band-pass widens
// B by sqrt(s), notch narrows it), so the rounding quirks of the sections stay inside the mask
// at the pass edges too instead of only at the stop edges.
double slackSplitWidth(bool notch, double width, double stopEdge, double needed);

}  // namespace zqf
