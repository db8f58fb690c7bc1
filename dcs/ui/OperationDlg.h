#pragma once

// "阀门": the opening of a valve-operation shape's item, a whole number of
// percent from 0 to 100, typed or stepped with the up-down control. OK
// refuses anything else and keeps the dialog open; a changed opening is
// written into the item as the simulated DCS (an unchanged one writes
// nothing, so 37.8 stays 37.8). The dialog has no cancel: closing it
// otherwise with a changed opening asks whether to keep it.

#include "platform/ui/Dialog.h"

#include <QPoint>

class COperationShape;
class CSpinButtonCtrl;
class QGroupBox;
class QLineEdit;
class QPushButton;

class COperationDlg : public CDialog {
public:
    static constexpr int IDD = 2062;

    // The dialog stands at the screen point (kept inside the screen).
    COperationDlg(const QPoint& point, COperationShape* shape, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    void accept() override;

    QGroupBox& TagGroup() const { return *m_group; }
    QLineEdit& OpeningEdit() const { return *m_opening; }
    CSpinButtonCtrl& Spin() const { return *m_spin; }
    QPushButton& OkButton() const { return *m_ok; }

protected:
    Closing ClosingWithoutOk() const override;

private:
    QPoint m_point;
    COperationShape* m_shape;
    // The opening shown at the start.
    int m_nOpening = 0;
    QGroupBox* m_group;
    QLineEdit* m_opening;
    CSpinButtonCtrl* m_spin;
    QPushButton* m_ok;
};
