#pragma once

// The liquid in a horizontal cylinder of radius r and length L (m).

// Liquid height over diameter for the volume V (m3), by fitted polynomials;
// 0 for |V| < 1e-10.
double CalHorizontalLevelRatio(double v, double r, double l);

// The volume (m3) below the height h (m): the segment area times L. h is
// taken within [0, 2r]; 0 when r or L is not above 0.
double CalHorizontalLiquidVolume(double h, double r, double l);

// The height (m) whose volume is V, by bisection to 1e-5 m3, each guess
// drawn towards the previous height while that lies in the bracket: 0 for
// V <= 0 or r or L not above 0, 2r at once for V at or above the whole
// cylinder, else the last guess when the bracket can shrink no more.
double CalHorizontalLiquidHeight(double v, double r, double l, double previous);
