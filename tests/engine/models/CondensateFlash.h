#pragma once

// How cold a liquid gets when it is let down and the gas dissolved in it
// boils off. A solvent cooled to t0 (degrees C) under a gas at a pressure
// of up to `held` (Pa) takes up that gas as far as its bubble pressure at t0
// reaches `held` (the solvent and the gas weighted by fraction and
// activity): all of it is liquid where the gas's own vapour pressure is not
// above `held`. Let down adiabatically to `low` (Pa), it boils until what
// stays liquid stands at its bubble point there, the vapour beside it in
// equilibrium with it (the volatilities as above), and the heat the feed
// brought is what both hold: the temperature at which that holds is
// answered (at least the feed's bubble point at `low`).
// The gas must be able to stay liquid at t0 (a dissolved gas past its
// liquid edge takes no heat leaving a liquid) and the solvent must not boil
// at `low` at t0.

class CSimuMaterial;

double CondensateFlashTemperature(CSimuMaterial& solvent, CSimuMaterial& gas, double t0, double held, double low);
