#pragma once

// The page set-up dialog of a diagram: paper, orientation and margin.

#include "platform/diagramkit/Geometry.h"
#include "platform/ui/Dialog.h"

class QComboBox;
class QRadioButton;
class QSpinBox;

class CFOPageSetupDialog : public CDialog {
public:
    CFOPageSetupDialog(const CSize& pageSize, int margin, QWidget* parent = nullptr);

    // In logical units (1/96 inch).
    CSize GetPageSize() const;
    int GetMargin() const;

    // The papers offered: name and portrait size in logical units.
    struct Paper {
        const char* name;
        CSize size;
    };
    static const std::vector<Paper>& Papers();

private:
    QComboBox* m_paper;
    QRadioButton* m_landscape;
    QSpinBox* m_margin;
};
