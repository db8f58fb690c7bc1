#pragma once

// The page set-up dialog of a diagram: paper, orientation and margin.

#include "platform/diagramkit/Geometry.h"
#include "platform/ui/Dialog.h"

#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;

class CFOPageSetupDialog : public CDialog {
public:
    CFOPageSetupDialog(const CSize& pageSize, int margin, QWidget* parent = nullptr);

    // In logical units (1/96 inch).
    CSize GetPageSize() const;
    // The margin taken on OK, in logical units within kLeastMargin..kMostMargin.
    int GetMargin() const;
    QLineEdit& MarginField() const { return *m_margin; }
    static constexpr int kLeastMargin = 0;
    static constexpr int kMostMargin = 200;

    // The papers offered: name and portrait size in logical units.
    struct Paper {
        const char* name;
        CSize size;
    };
    static const std::vector<Paper>& Papers();

    // Refuses a margin that is no whole number within its range, with a
    // message naming the range; the dialog then stays open.
    void accept() override;

private:
    QComboBox* m_paper;
    QRadioButton* m_landscape;
    QLineEdit* m_margin;
    int m_marginValue;
};
