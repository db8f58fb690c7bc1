#pragma once

// CSLBasicPropConPage: the input page "连接" (dialog 4044) of a
// three-input block: the signs of U1, U2, U3 (a ticked box is "-"), the
// values U10, U20, U30 that open inputs take, and the block's picture.
// The division has no U3 and refuses U20 = 0; the switch takes no U10,
// since its U1 must be linked. Leaving the page writes the module once
// every value passed.

#include "platform/afx/AfxTypes.h"
#include "platform/propertygrid/PropertyPage.h"

#include <array>

class CSLBaseXGModule;
class QCheckBox;
class QLabel;
class QLineEdit;

class CSLBasicPropConPage : public CPropertyPage {
public:
    static constexpr int IDD = 4044;

    CSLBasicPropConPage(CSLBaseXGModule& module, UINT blockType);

    QCheckBox& SignBox(int input) const { return *m_signs.at(static_cast<std::size_t>(input)); }
    QLineEdit& DefaultEdit(int input) const { return *m_defaults.at(static_cast<std::size_t>(input)); }

protected:
    void OnInitPage() override;
    bool OnKillActive() override;

private:
    CSLBaseXGModule& m_module;
    const UINT m_nBlockType;
    std::array<QCheckBox*, 3> m_signs{};
    std::array<QLineEdit*, 3> m_defaults{};
    std::array<QLabel*, 3> m_labels{};
    QLabel* m_picture;
};
