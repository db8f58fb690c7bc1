/*
 * Lets the user choose paper, orientation and margin, starting from the page's present values. The
 * constructor splits the page size into a table entry and an orientation, and GetPageSize joins
 * them again from the controls as they stand. The margin differs: GetMargin gives the starting
 * value until accept has checked the typed one and stored it.
 */
#include "platform/diagramkit/FOPageSetupDialog.h"

#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "platform/ui/SpinButtonCtrl.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

const std::vector<CFOPageSetupDialog::Paper>& CFOPageSetupDialog::Papers()
{
    // Each size has its short side first; the search in the constructor and the swap in
    // GetPageSize both rely on this.
    static const std::vector<Paper> papers = {
        {"A4", {794, 1123}}, {"A3", {1123, 1587}}, {"Letter", {816, 1056}}, {"B5", {665, 944}}};
    return papers;
}

CFOPageSetupDialog::CFOPageSetupDialog(const CSize& pageSize, int margin, QWidget* parent)
    : CDialog(parent), m_paper(new QComboBox(this)), m_landscape(new QRadioButton("横向", this)),
      m_margin(new CNumberEdit(this)), m_marginValue(margin)
{
    setWindowTitle("页面设置");
    const int shortSide = std::min(pageSize.cx, pageSize.cy);
    const int longSide = std::max(pageSize.cx, pageSize.cy);
    // A size found in no entry leaves the first one chosen: 1000 by 1000 shows as A4 upright, and
    // GetPageSize then gives 794 by 1123.
    int current = 0;
    for (std::size_t i = 0; i < Papers().size(); ++i) {
        m_paper->addItem(Papers()[i].name);
        // Sorting the sides first lets a page of 1123 by 794 match A4, while its orientation is
        // read from the unsorted size below.
        if (Papers()[i].size == CSize(shortSide, longSide)) current = static_cast<int>(i);
    }
    m_paper->setCurrentIndex(current);
    auto* portrait = new QRadioButton("纵向", this);
    portrait->setChecked(pageSize.cx <= pageSize.cy);
    m_landscape->setChecked(pageSize.cx > pageSize.cy);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(portrait);
    orientation->addWidget(m_landscape);
    // The margin is typed as it is meant; OK refuses one outside its range.
    m_margin->setText(QString::number(margin));
    auto* marginSpin = new CSpinButtonCtrl(this);
    marginSpin->SetBuddy(m_margin);
    marginSpin->SetRange(kLeastMargin, kMostMargin);
    marginSpin->setFixedWidth(16);
    auto* marginRow = new QHBoxLayout;
    marginRow->setSpacing(0);
    marginRow->addWidget(m_margin);
    marginRow->addWidget(marginSpin);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so this connection reaches the override with the margin check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow("纸张", m_paper);
    form->addRow("方向", orientation);
    form->addRow("页边距", marginRow);
    form->addRow(buttons);
}

CSize CFOPageSetupDialog::GetPageSize() const
{
    // The combo box was filled in table order, so its index is also the table's; an index of -1 is
    // taken as the first entry.
    const CSize portrait = Papers()[static_cast<std::size_t>(std::max(0, m_paper->currentIndex()))].size;
    return m_landscape->isChecked() ? CSize(portrait.cy, portrait.cx) : portrait;
}

int CFOPageSetupDialog::GetMargin() const { return m_marginValue; }

void CFOPageSetupDialog::accept()
{
    const std::optional<int> margin = AcceptWholeNumberWithin("页边距", ToCString(m_margin->text()), kLeastMargin, kMostMargin);
    // A refused margin keeps the dialog open with the text selected for retyping, and
    // m_marginValue stays as it was.
    if (!margin) {
        m_margin->setFocus();
        m_margin->selectAll();
        return;
    }
    m_marginValue = *margin;
    CDialog::accept();
}
