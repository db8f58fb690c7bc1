#pragma once

// CDCSComboBox: the mode and set-point-source boxes of the DCS faceplates.
// The box holds exactly two items; what an item shows is the label and
// colour set in code for its index (so the index is its meaning: "Auto" 0
// and "Manual" 1, "Internal" 0 and "External" 1). An item without a colour
// is left blank.

#include "platform/afx/String.h"
#include "platform/diagramkit/DC.h"

#include <QComboBox>

#include <map>

class CDCSComboBox : public QComboBox {
public:
    // Two items, the first selected.
    explicit CDCSComboBox(QWidget* parent = nullptr);

    void SetItemLabel(int index, const CString& label, COLORREF colour);
    // "" for a negative index or one not below the number of labels.
    CString GetItemLabel(int index) const;
    // Null when the index has no colour.
    const COLORREF* GetItemColour(int index) const;

    // Fills rect (enlarged by 2 on every side) with the item's colour and
    // writes its label centred in bold Verdana; a focus frame when selected.
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::map<int, COLORREF> m_colours;
    std::map<int, CString> m_labels;
};
