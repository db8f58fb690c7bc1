#pragma once

// The group box of both Henry editors that shows one solute-solvent pair's
// coefficients of E = A + B T + C T^2 + D T^3 (T clamped to [Tmin, Tmax]):
// its title names the tree item selected, and it holds the law and the six
// edits A, B, C, D, Tmin, Tmax.

#include "engine/thermo/CoefficientRecords.h"
#include "platform/afx/String.h"

#include <QGroupBox>

#include <array>
#include <optional>

class QLineEdit;

class CHenryCoefficientBox : public QGroupBox {
public:
    explicit CHenryCoefficientBox(QWidget* parent = nullptr);

    void Show(const HenryRegressionCoefs& coefs);
    // The pair's coefficients in the set, zeros when it has none.
    void ShowPair(const SectionHenryMap& henry, UINT soluteID, UINT solventID);
    // The six values typed; nothing (the user was told which field to
    // change) when one is no number or Tmin exceeds Tmax.
    std::optional<HenryRegressionCoefs> Read() const;
    void SetEditable(bool editable);

    // A, B, C, D, Tmin, Tmax.
    const std::array<QLineEdit*, 6>& Edits() const { return m_edits; }

private:
    std::array<QLineEdit*, 6> m_edits{};
};
