#pragma once

// "位号设置": the tag of a PID controller and the unit its faceplates show
// SP, PV and the PV range in. The units offered follow the tag's first
// letter (F flows, P pressures, T temperature, anything else percent) and
// are offered afresh whenever the tag field loses the focus. OK with a
// changed tag renames the record and re-files it in the parameter center;
// the unit is the list entry its field names: a unit typed that no entry
// names is refused with a message and the dialog stays open.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <QPoint>

#include <optional>
#include <vector>

struct PIDModuleParameters;
class QComboBox;
class QLineEdit;
class QPushButton;

class CPIDControllerConfgDlg : public CDialog {
public:
    static constexpr int IDD = 2034;

    CPIDControllerConfgDlg(PIDModuleParameters& record, const CString& displayUnit, QWidget* parent = nullptr);

    // The screen point the dialog stands at (kept inside the screen).
    void SetPosition(const QPoint& point) { m_position = point; }
    // IDOK or IDCANCEL.
    int DoModal();
    void accept() override;
    const CString& GetDisplayUnit() const { return m_strDisplayUnit; }

    // The units offered for a tag.
    static std::vector<CString> UnitsForTag(const CString& tag);
    // Fills the unit list for the tag in the field and selects its first
    // entry.
    void FillUnitList();

    QLineEdit& TagEdit() const { return *m_tag; }
    QComboBox& UnitCombo() const { return *m_unit; }
    QPushButton& OkButton() const { return *m_ok; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PIDModuleParameters& m_record;
    CString m_strDisplayUnit;
    std::optional<QPoint> m_position;
    QLineEdit* m_tag;
    QComboBox* m_unit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
