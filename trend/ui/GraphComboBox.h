#pragma once

// The curve lists of a graph: every item shows a colour swatch and a title.
// CGraphComboBox lists curves of the graph window above it by slot;
// CGraphPropsComboBox (the curve page's list) lists curve records of the
// page itself (working copies and new curves).

#include "trend/ui/GraphBaseClass.h"

#include <QListWidget>

class CGraphProps;

class CGraphComboBox : public QListWidget, public CGraphBaseClass {
public:
    static constexpr int kItemHeight = 20;

    explicit CGraphComboBox(QWidget* parent = nullptr);

    // An item for the curve in the slot of the graph window.
    void AddCurveItem(const QString& title, int slot);
    // The curve an item shows; null when there is none.
    virtual const CGraphProps* CurveOfItem(int row) const;

protected:
    QWidget* GraphWidget() const override { return const_cast<CGraphComboBox*>(this); }
};

class CGraphPropsComboBox : public CGraphComboBox {
public:
    using CGraphComboBox::CGraphComboBox;

    // An item for a curve record, which must outlive the item.
    void AddRecordItem(CGraphProps* record);
    CGraphProps* RecordOfItem(int row) const;
    const CGraphProps* CurveOfItem(int row) const override;
};
