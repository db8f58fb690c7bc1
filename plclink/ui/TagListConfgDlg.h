#pragma once

// "Input/Output Tag List Configuration": the digital and the analog points of
// one data area in two grids, added, inserted, edited (double click) and
// deleted through the tag dialog. A list refuses a second point of the same
// data item, and a point the 400-byte area could no longer hold.

#include "platform/ui/Dialog.h"
#include "plclink/DataSource.h"

class CDataGrid;
class QPushButton;

class CTagListConfgDlg : public CDialog {
public:
    static constexpr int IDD = 4007;

    // mode 0: the area written to the PLC, 1: the area read from it. The
    // data format sizes the area.
    CTagListConfgDlg(int mode, int dataFormat, QWidget* parent = nullptr);

    // Set before the dialog opens; read after OK.
    CDataSourceList m_DigitalList;
    CDataSourceList m_AnalogList;

    // Fills the grids and titles the dialog by its mode.
    void OnInitDialog();
    void OnAdd(bool digital);
    void OnInsert(bool digital);
    void OnDelete(bool digital);
    void OnDoubleClick(bool digital);

    CDataGrid& Grid(bool digital) const { return digital ? *m_digitalGrid : *m_analogGrid; }
    QPushButton& AddButton(bool digital) const { return *m_buttons[digital ? 0 : 1][0]; }
    QPushButton& InsertButton(bool digital) const { return *m_buttons[digital ? 0 : 1][1]; }
    QPushButton& DeleteButton(bool digital) const { return *m_buttons[digital ? 0 : 1][2]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CDataSourceList& List(bool digital) { return digital ? m_DigitalList : m_AnalogList; }
    // The new point from the tag dialog, after the list's checks.
    bool AskNewPoint(bool digital, const char* duplicateMessage, const char* fullMessage, CDataSource& point);
    void ShowRow(bool digital, int row);
    void Renumber(bool digital);

    const int m_nMode;
    const int m_nDataFormat;
    CDataGrid* m_digitalGrid;
    CDataGrid* m_analogGrid;
    QPushButton* m_buttons[2][3];
    bool m_initialised = false;
};
