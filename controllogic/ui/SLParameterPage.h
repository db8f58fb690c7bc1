#pragma once

// CSLParameterPage: a block's own page "参数": its picture and the block's
// parameters as number fields, each in its group box. It shows the
// module's values when first shown; leaving the page takes every field
// (text that is no number gets the standard message and keeps the page),
// asks the block's check, and writes the values into the module.

#include "platform/afx/String.h"
#include "platform/afx/AfxTypes.h"
#include "platform/propertygrid/PropertyPage.h"

#include <functional>
#include <optional>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;

class CSLParameterPage : public CPropertyPage {
public:
    struct Field {
        const char* group;  // the group box it stands in ("" for none)
        const char* label;
        std::function<double()> read;
        std::function<void(double)> write;
    };
    // Refusal text for the values in field order, or nothing.
    using Check = std::function<std::optional<CString>(const std::vector<double>&)>;

    CSLParameterPage(UINT blockType, std::vector<Field> fields, Check check = {});

    QLineEdit& FieldEdit(int field) const { return *m_edits.at(static_cast<std::size_t>(field)); }
    // A button under the fields that acts at once.
    QPushButton& AddButton(const char* text, std::function<void()> action);

protected:
    void OnInitPage() override;
    bool OnKillActive() override;

private:
    const UINT m_nBlockType;
    std::vector<Field> m_fields;
    Check m_check;
    std::vector<QLineEdit*> m_edits;
    int m_nextTop = 8;
};
