#pragma once

// CCtrlFacerView: a controller's faceplate (form 4005) as an operator sees
// it: the measured value as a green bar with the set point as a red marker
// above it, the output as a blue bar, the three values as numbers and the
// mode list. The operator drags the marker (the controller takes the new
// set point on release, in auto mode only), double-clicks the PV area to
// type a set point or, in manual mode, the OP area to type an output,
// chooses the mode and opens the controller's dialog with "配置". It
// refreshes with its controller once a tick. A faceplate whose controller
// is gone keeps its last display and ignores all input.

#include "controllogic/SLCtrlFaceplate.h"
#include "controllogic/ui/CtrlFacerGeometry.h"
#include "platform/afx/String.h"
#include "platform/ui/View.h"

#include <QRect>

class CHelpInputTextBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class CCtrlFacerView : public CView, public CSLCtrlFaceplate {
    DECLARE_DYNCREATE(CCtrlFacerView)

public:
    static constexpr int IDD = 4005;

    CCtrlFacerView();

    void RefreshFaceplate() override { UpdateIt(); }
    void BringFaceplateToTop() override;
    void CloseFaceplate() override;

    // Takes the controller's mode, values and ranges (the set point unless
    // the marker is being dragged) and repaints when any of them changed
    // (always the first time).
    void UpdateIt();
    void SetFirstLine(const CString& text);

    void OnInitialUpdate() override;
    void OnDraw(QPainter* painter) override;

    // The areas the bars are drawn in, in view coordinates.
    const QRect& GetPVArea() const { return m_rcPV; }
    const QRect& GetOPArea() const { return m_rcOP; }
    const QRect& GetSPMarker() const { return m_rcSPMarker; }
    // The set point shown (ahead of the controller's while dragging).
    double GetShownSP() const { return m_dSP; }
    QComboBox& ModeList() const { return *m_modeList; }
    QPushButton& ConfigButton() const { return *m_configButton; }
    QLineEdit& SPEdit() const { return *m_spEdit; }
    // The in-place value box; null until first used.
    CHelpInputTextBox* InputBox() const { return m_pInputBox; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    enum EditTarget { kEditSP = 0, kEditOP = 1 };

    // The PV and OP areas from their frames.
    void GetShowRect();
    void ShowFields();
    void OnModeChosen(int index);
    void OnTuneButton();
    // The typed value: a number goes to the set point or the output,
    // clamped; other text keeps the box open and changes nothing.
    void OnValueChange();
    void OpenInputBox(const QRect& area, EditTarget target);
    // Ends a press: the mouse released, the value box hidden.
    void EndMouse();
    int MarkerCentre() const { return m_rcSPMarker.left() + kFaceplateMarkerHalfWidth; }

    QComboBox* m_modeList;
    QFrame* m_pvFrame;
    QFrame* m_opFrame;
    QLabel* m_firstLine;
    QLineEdit* m_spEdit;
    QPushButton* m_configButton;

    QPoint m_lastPoint;
    bool m_bLButtonDown = false;
    QRect m_rcPV;
    QRect m_rcOP;
    QRect m_rcSPMarker;

    double m_dPV = 0.0;
    double m_dOP = 0.0;
    double m_dSP = 0.0;
    int m_nMode = 0;
    double m_dPVHigh = 100.0;
    double m_dPVLow = 0.0;
    double m_dOPHigh = 100.0;
    double m_dOPLow = 0.0;

    EditTarget m_nEditTarget = kEditSP;
    CHelpInputTextBox* m_pInputBox = nullptr;
    bool m_bDragSP = false;
    // The block's values shown once: later refreshes repaint only changes.
    bool m_bShown = false;
    bool m_bBoxJustOpened = false;
};
