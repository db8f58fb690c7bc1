#pragma once

// The effectiveness-NTU rating of a two-stream heat exchanger.

namespace equipment {

// The film coefficient of a side: h + 0.1 while it flows (|flow| at least
// 1e-10), 0.1 without flow. (Written with the film factor f: f^0.8 h + 0.1,
// f the side's flow over a design flow; no design flow exists, so f is 1.)
double FilmCoefficient(double h, double flow);

// U = 1 / (1/h_tube + 1/h_shell + fouling + conduction); 0 when either film
// is below 1e-10 in magnitude.
double OverallCoefficient(double tubeFilm, double shellFilm, double fouling, double conduction);

// The number of transfer units UA / Cmin, kept within [0, 5].
double ClampedTransferUnits(double ua, double cMin);

// The share of the largest possible duty that passes, within [0, 1], for
// the capacity-rate ratio Cr = Cmin / Cmax. Counter-current:
// (1 - e) / (1 - Cr e) with e = exp(-NTU (1 - Cr)), NTU / (NTU + 1) when Cr
// is within 1e-5 of 1; co-current: (1 - exp(-NTU (1 + Cr))) / (1 + Cr).
double ExchangerEffectiveness(double ntu, double cr, bool counterCurrent);

} // namespace equipment
