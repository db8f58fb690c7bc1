#pragma once

// "操作进度列表": the operation steps of every phase with their process
// conditions, actions and operation requirements, the step in progress
// shown green. The rows are written once, when the window is made; every
// scoring step recolours them from the rules' states. Closing the window
// only hides it.

#include "platform/ui/Dialog.h"

class CDataGrid;

class COperationStateDlg : public CDialog {
public:
    static constexpr int IDD = 10025;

    explicit COperationStateDlg(QWidget* parent = nullptr);

    // Columns 1 to 4 of the first step in progress (in phase and list
    // order) turn green, every other step's lose their colour.
    void Refresh();

    CDataGrid& Grid() const { return *m_grid; }

private:
    void Fill();

    CDataGrid* m_grid;
};
