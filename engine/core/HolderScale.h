#pragma once

// What a holder keeps once a draw has taken nearly all it held can be a
// residue of rounding: the last bits of the larger amounts that moved, its
// heat as much noise as its moles, so a temperature, composition or density
// read from the two is noise as well (a horizontal tank drained behind its
// 80 degrees C feed read 108.6 degrees C from 1e-22 of its fill). Against the
// holder's own scale, the moles of water its volume holds full, a billionth
// counts as nothing: what would be read from less stands as it was.
//
// Units: m3, mol.

class CHolderScale {
public:
    // Water's moles in a cubic metre.
    static constexpr double kFullMolesPerCubicMetre = 55'400.0;
    // The share of its fill below which a holder holds nothing.
    static constexpr double kNothingShare = 1e-9;

    // A holder of that volume; one of none (or no volume known) holds
    // nothing only below kNothingShare mol.
    explicit CHolderScale(double volume);
    // A cylinder's, standing or lying (m).
    static CHolderScale Cylinder(double radius, double length);

    // True when that amount counts as held: more than nothing.
    bool Holds(double moles) const { return moles > m_nothing; }
    // The most moles that count as nothing.
    double Nothing() const { return m_nothing; }

private:
    double m_nothing;
};
