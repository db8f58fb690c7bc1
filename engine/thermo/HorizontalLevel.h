#pragma once

// Liquid height over diameter of a horizontal cylinder of radius r and
// length L (m) holding the volume V (m3); 0 for |V| < 1e-10.
double CalHorizontalLevelRatio(double v, double r, double l);
