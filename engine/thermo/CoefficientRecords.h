#pragma once

// Coefficient sets that travel between components, media agents, column
// models and the coefficient dialogs.

#include "platform/afx/AfxTypes.h"

#include <array>
#include <map>
#include <vector>

// Activity polynomial gamma = a0 + a1 T + ... + a6 T^6 (T in degrees C).
struct Activityies {
    std::array<double, 7> a{};
    bool operator==(const Activityies&) const = default;
};

// Antoine law log10(P / kPa) = A - B / (T + 273.15 + C), T clamped to
// [Tmin, Tmax] in degrees C.
struct EquilPFacs {
    double A = 0.0;
    double B = 0.0;
    double C = 0.0;
    double Tmin = 0.0;
    double Tmax = 0.0;
    bool operator==(const EquilPFacs&) const = default;
};

// Simple phase-equilibrium constant K = a / b.
struct PhaseEquilFacs {
    double a = 0.0;
    double b = 0.0;
    bool operator==(const PhaseEquilFacs&) const = default;
};

// Henry coefficient E = A + B T + C T^2 + D T^3 of one solute in one solvent,
// T clamped to [Tmin, Tmax] in degrees C.
struct HenryRegressionCoefs {
    double A = 0.0;
    double B = 0.0;
    double C = 0.0;
    double D = 0.0;
    double Tmin = 0.0;
    double Tmax = 0.0;
    bool operator==(const HenryRegressionCoefs&) const = default;
};

// Solvent material ID -> Henry coefficients of a solute in that solvent.
using HenryCoefficientMap = std::map<UINT, HenryRegressionCoefs>;

// Solute material ID -> its solvent map: the Henry data one column section
// puts into the components while it steps. The settings dialog calls it a
// HenrySet; it is the same type.
using SectionHenryMap = std::map<UINT, HenryCoefficientMap>;
using HenrySet = SectionHenryMap;
// One SectionHenryMap per column section, in the column's section order.
using HenrySectionSet = std::vector<SectionHenryMap>;

// Value that stands for "no data" (a blocked element, an absent coefficient);
// results at or above it count as absent.
constexpr double kAbsentValue = 1e20;
