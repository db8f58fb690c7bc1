#pragma once

// What the two instrument configuration dialogs share: the target chosen
// with "浏览" from the engine's data-source picker, the tag (which is also
// the instrument's caption), the unit and the range. OK checks every field
// before anything is written: a limit that is no number or a text a project
// file cannot hold keeps the dialog open with a message. The target changes
// only when "浏览" chose one while the dialog was open; Cancel changes
// nothing.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <optional>
#include <vector>

class CBaseQuorvel;
class CProcessDataItem;
class CSimuIndicator;
class QLineEdit;
class QPushButton;

class CIndicatorConfgDlgBase : public CDialog {
public:
    // Runs the dialog modally: IDOK or IDCANCEL.
    int DoModal();
    // Asks the engine for a target. The chosen item's caption goes to the
    // target field and the subclass takes its unit and range; nothing
    // changes without an engine or without a choice. Other fields keep what
    // was typed into them.
    void OnBrowse();
    void accept() override;

    QLineEdit& TargetEdit() const { return *m_target; }
    QLineEdit& TagEdit() const { return *m_tag; }
    QLineEdit& UnitEdit() const { return *m_unit; }
    QLineEdit& LowLimitEdit() const { return *m_lowLimit; }
    QLineEdit& UpLimitEdit() const { return *m_upLimit; }
    QPushButton& BrowseButton() const { return *m_browse; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

protected:
    // A labelled field of the dialog's own; a hidden row takes no room.
    struct Row {
        const char* label;
        QWidget* field;
        bool hidden = false;
    };

    CIndicatorConfgDlgBase(QWidget* parent, const char* caption);

    // Places the rows from the top: target, the rows before the tag, tag,
    // unit, the range, the rows after it; OK and Cancel below.
    void LayOut(const std::vector<Row>& beforeTag, const std::vector<Row>& afterRange);
    // Shows the instrument's tag, unit and range; the target field starts
    // empty. Null shows the defaults and OK writes nothing.
    void ShowIndicator(CSimuIndicator* indicator);
    void ShowRange(double low, double up);

    // The engine's picker for this kind of instrument; null for no choice.
    virtual CProcessDataItem* PickTarget(CBaseQuorvel& engine) = 0;
    // What a chosen target brings besides its caption.
    virtual void TakeTarget(CProcessDataItem& item) = 0;
    // Checks the subclass's own fields on OK; false keeps the dialog open
    // (the check has told the user why).
    virtual bool CheckOwnFields() const { return true; }
    // Writes the subclass's own fields after the shared ones.
    virtual void StoreOwnFields() = 0;

private:
    CSimuIndicator* m_indicator = nullptr;
    // The target chosen with "浏览" while the dialog is open.
    std::optional<DWORD> m_newTarget;
    QLineEdit* m_target;
    QPushButton* m_browse;
    QLineEdit* m_tag;
    QLineEdit* m_unit;
    QLineEdit* m_lowLimit;
    QLineEdit* m_upLimit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
