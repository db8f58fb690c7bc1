/*
 * Shows a titled list of text lines with a delete button. Clicks and deletions are passed on by
 * row number through m_onSelect and m_onDelete, so the owner can keep its own data in step with
 * the lines.
 */
#include "scoring/ui/StepItemList.h"

#include "platform/afx/PromptService.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CStepItemList::CStepItemList(const char* title, const char* noSelection, QWidget* parent)
    : QGroupBox(QString::fromUtf8(title), parent), m_noSelection(noSelection), m_list(new QListWidget(this)),
      m_delete(new QPushButton(QStringLiteral("删除"), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    auto* deleteColumn = new QVBoxLayout;
    deleteColumn->addWidget(m_delete);
    deleteColumn->addStretch();
    layout->addLayout(deleteColumn);
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* line) {
        if (m_onSelect)
            m_onSelect(m_list->row(line));
    });
}

void CStepItemList::AddLine(const QString& text)
{
    m_list->addItem(text);
}

void CStepItemList::DeleteSelected()
{
    const int row = m_list->currentRow();
    // A line can be current without being selected, so both are checked.
    if (row < 0 || !m_list->currentItem()->isSelected()) {
        AfxMessageBox(m_noSelection);
        return;
    }
    // takeItem() hands the item over to the caller, who must delete it.
    delete m_list->takeItem(row);
    // Told after the removal, with the position the line had before it.
    if (m_onDelete)
        m_onDelete(row);
}
