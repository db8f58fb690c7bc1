#pragma once

// The faceplate of a data instrument ("<tag> Meas.value monitoring block"):
// the value in the display unit, the alarm limits, the hysteresis and the
// bar range, and a bar graph of the value against the limits. A press on a
// limit field asks for the number in the value entry dialog; the entry is
// kept between its neighbours (LL <= L <= H <= HH, bar low <= bar high,
// hysteresis >= 0) and goes to the instrument at once. The instrument
// refreshes the value after every step while the faceplate is open.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <QPoint>

#include <array>

class CDataInstrumentShape;
class QLabel;
class QLineEdit;
class QWidget;

class CDataInstrumentDlg : public CDialog {
public:
    static constexpr int IDD = 2017;

    // The limit fields, in the order of the faceplate.
    enum Limit { kHighHigh, kHigh, kHysteresis, kLow, kLowLow, kBarHigh, kBarLow, kLimitCount };

    // The dialog stands at the screen point (kept inside the screen).
    CDataInstrumentDlg(const QPoint& point, CDataInstrumentShape* shape, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    // The value text the instrument shows now; the bar graph follows.
    void ShowValue(const CString& valueText);
    // The entry of one limit through the value entry dialog.
    void EnterLimit(Limit limit);

    QLineEdit& ValueField() const { return *m_value; }
    QLabel& UnitLabel() const { return *m_unit; }
    QLineEdit& LimitField(Limit limit) const { return *m_limits[limit]; }
    QWidget& BarGraph() const { return *m_bars; }

private:
    void ShowLimits();
    void PaintTitle(QWidget& strip) const;
    void PaintBars(QWidget& area) const;

    QPoint m_point;
    CDataInstrumentShape* m_shape;
    QLineEdit* m_value;
    QLabel* m_unit;
    std::array<QLineEdit*, kLimitCount> m_limits{};
    QWidget* m_bars;
};
