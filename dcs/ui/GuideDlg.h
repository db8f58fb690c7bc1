#pragma once

// The operation step guide: a frameless window holding a grid of the steps
// (number, text, done mark). Only the done marks can be changed: ticking one
// marks the step done in the list. The page console keeps one beside itself
// (shown and hidden by its guide button); a guide shape shows one modally.

#include "dcs/StepGuideList.h"
#include "platform/ui/Dialog.h"

#include <QPoint>

#include <optional>

class CDataGrid;

class CGuideDlg : public CDialog {
public:
    static constexpr int IDD = 2012;

    // The list is not owned; null shows no steps.
    explicit CGuideDlg(StepGuideList* steps, QWidget* parent = nullptr);

    // The point the dialog's right edge and top stand at on the screen.
    void SetAnchor(const QPoint& point) { m_anchor = point; }
    // Fills the grid and places the dialog; the console calls it once before
    // showing, exec calls it itself.
    void Start();
    // Shows the list as it is now, every text whole (the window widens to
    // it, its right edge at the anchor once started).
    void Refill();
    int exec() override;

    CDataGrid& Grid() const { return *m_grid; }

private:
    // The right edge at the anchor, within the screen.
    void PlaceAtAnchor();
    void OnCellChanged(int row, int col);

    StepGuideList* m_steps;
    std::optional<QPoint> m_anchor;
    bool m_bFilled = false;
    bool m_bStarted = false;
    CDataGrid* m_grid;
};

// The colours of the step guide grids.
void SetStepGridColours(CDataGrid& grid);
