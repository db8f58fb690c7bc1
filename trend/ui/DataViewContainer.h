#pragma once

// CDataViewContainer: the points of a graph's current curve in a docking
// bar ("Points"): a grid of x and y under the titles of the curve's time and
// value axes, at most 5000 rows, following the graph's notifications. A
// cell the user edits moves its point; a cell that is no number is refused
// and restored.

#include "trend/ui/DockingBar.h"
#include "trend/ui/GraphBaseClass.h"
#include "trend/ui/GraphNotify.h"

class CDataGrid;
class CGraphProps;

class CDataViewContainer : public CDockingBar, public CGraphBaseClass, public CGraphNotifyReceiver {
public:
    static constexpr int kMaxRows = 5000;
    static constexpr int kGridControlId = 12581;

    explicit CDataViewContainer(QWidget* parent);

    CDataGrid& Grid() const { return *m_grid; }
    int GetCurrentSlot() const { return m_currentSlot; }

    void OnGraphNotify(int code, LPARAM record) override;
    // The edited row's x and y become that point of the current curve.
    void OnCellEdited(int row, int col);

protected:
    QWidget* GraphWidget() const override { return const_cast<CDataViewContainer*>(this); }
    void resizeEvent(QResizeEvent* event) override;

private:
    // The panel's current curve and its slot (-1 without one).
    CGraphProps* CurrentCurve(int* slot) const;
    // The grid down to its header, the header from the curve.
    void ResetGrid(const CGraphProps* curve);
    // The grid holds every point of the current curve.
    void Reload();
    void WriteRow(int row, double x, double y);

    CDataGrid* m_grid;
    int m_currentSlot = 0;
};
