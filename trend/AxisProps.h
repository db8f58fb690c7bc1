#pragma once

// The settings of one axis of a graph: title, unit and the number of
// decimals its values are shown with, in three forms: the value ("12.3"),
// the value and unit ("12.3 ℃") and the labelled value ("温度: 12.3 ℃").

#include "platform/afx/String.h"

class CArchive;

class CAxisProps {
public:
    // The forms of FormatValue.
    enum Kind : int { kValue = 0, kValueAndUnit = 1, kLabelledValue = 2 };

    CAxisProps() = default;
    virtual ~CAxisProps() = default;
    CAxisProps(const CAxisProps&) = default;
    CAxisProps& operator=(const CAxisProps&) = default;

    // int32 decimals, title, unit.
    virtual void Serialize(CArchive& ar);

    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& title) { m_title = title; }
    const CString& GetUnit() const { return m_unit; }
    void SetUnit(const CString& unit) { m_unit = unit; }
    int GetDecimals() const { return m_decimals; }
    void SetDecimals(int decimals) { m_decimals = decimals; }

    // The title, ", " and the unit.
    CString GetLabel() const;
    // What the axis's ruler shows at its end: "温度(℃)", or the title or
    // the unit alone when the other is empty.
    CString GetCaption() const;
    // The value in the given form; an empty text for another kind. Title and
    // unit are shown as they stand, whatever characters they hold.
    CString FormatValue(double value, int kind) const;

private:
    CString m_title;
    CString m_unit;
    int m_decimals = 2;
};
