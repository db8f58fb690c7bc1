#pragma once

// The frame of the coefficient dialogs of a component's property functors:
// group boxes titled with their laws, one edit per coefficient and two for
// each temperature range (low, high), OK and Cancel. The dialog shows the
// functor's values; OK checks every field (a number, a range whose low end
// does not exceed its high end) and then stores all of them at once; Cancel
// stores nothing.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <cstddef>
#include <vector>

class QLineEdit;
class QPushButton;

// One line of a group: a coefficient, or a range when high is set.
struct CoefficientRow {
    const char* label;
    double* value;
    double* high = nullptr;
};

struct CoefficientGroup {
    const char* title;
    std::vector<CoefficientRow> rows;
};

struct CoefficientForm {
    const char* caption;
    std::vector<CoefficientGroup> groups;
};

class CCoefficientConfgDlg : public CDialog {
public:
    // Runs the dialog modally: IDOK or IDCANCEL.
    int DoModal();
    void accept() override;

    // The edits in form order, a range's low end before its high end.
    const std::vector<QLineEdit*>& Edits() const { return m_edits; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

protected:
    CCoefficientConfgDlg(const CoefficientForm& form, QWidget* parent);

private:
    struct Field {
        CString name;
        double* target;
    };
    // A range's fields by their place among the edits.
    struct Range {
        CString name;
        std::size_t low;
        std::size_t high;
    };

    QLineEdit* AddField(const CString& name, double* target);

    std::vector<Field> m_fields;
    std::vector<QLineEdit*> m_edits;
    std::vector<Range> m_ranges;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
