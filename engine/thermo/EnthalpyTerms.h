#pragma once

// An enthalpy law about one temperature T: H = constant + T (linear +
// quadratic T). Where the law does not vary with T (outside a regression's
// range, or without a regression) all of it is the constant. Both the
// enthalpy at T and the temperature of an enthalpy follow these terms.
struct EnthalpyTerms {
    double constant = 0.0;
    double linear = 0.0;
    double quadratic = 0.0;

    double At(double t) const { return constant + t * (linear + quadratic * t); }
    // Adds weight times the other's terms.
    void Add(const EnthalpyTerms& other, double weight)
    {
        constant += weight * other.constant;
        linear += weight * other.linear;
        quadratic += weight * other.quadratic;
    }
};
