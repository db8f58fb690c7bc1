#pragma once

// "坐标轴": title and unit of the time axis and of the current value axis
// (their decimals are kept but not shown). Texts a project file cannot hold
// keep the user on the page with a message.

#include "platform/propertygrid/PropertyPage.h"
#include "trend/AxisProps.h"

class QLineEdit;

class CAxisPropertyPage : public CPropertyPage {
public:
    CAxisPropertyPage();

    const CAxisProps& GetTimeAxis() const { return m_timeAxis; }
    void SetTimeAxis(const CAxisProps& axis) { m_timeAxis = axis; }
    const CAxisProps& GetValueAxis() const { return m_valueAxis; }
    void SetValueAxis(const CAxisProps& axis) { m_valueAxis = axis; }

    QLineEdit& TimeTitleEdit() const { return *m_timeTitle; }
    QLineEdit& TimeUnitEdit() const { return *m_timeUnit; }
    QLineEdit& ValueTitleEdit() const { return *m_valueTitle; }
    QLineEdit& ValueUnitEdit() const { return *m_valueUnit; }

protected:
    void OnInitPage() override;
    bool OnKillActive() override;

private:
    CAxisProps m_timeAxis;
    CAxisProps m_valueAxis;
    QLineEdit* m_timeTitle;
    QLineEdit* m_timeUnit;
    QLineEdit* m_valueTitle;
    QLineEdit* m_valueUnit;
};
