/*
 * Runs a modal tree picker whose content and verdict come from a subclass. DoModal() starts with
 * the first filter, each SetFilter() empties the root and calls FillTree(), and OK hands the
 * current item to TakeChoice(). The filter number is stored before the refill so that FillTree()
 * can read it. Items hold plain object pointers and own nothing.
 */
#include "engine/dialogs/SimuTreePickDlg.h"

#include "platform/afx/Object.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/QtText.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

constexpr int kDataRole = Qt::UserRole;

} // namespace

CSimuTreePickDlg::CSimuTreePickDlg(const char* title, const char* rootText,
                                   const std::vector<const char*>& filterTexts, QWidget* parent)
    : CDialog(parent), m_tree(new QTreeWidget(this)), m_root(new QTreeWidgetItem(m_tree)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QString::fromUtf8(title));
    const DialogUnits units(font());
    setFixedSize(units.X(220), units.Y(250));
    int x = 7;
    for (const char* text : filterTexts) {
        auto* button = new QRadioButton(QString::fromUtf8(text), this);
        button->setGeometry(units.Rect(x, 7, 45, 12));
        const int filter = static_cast<int>(m_filterButtons.size()) + 1;
        // Unlike toggled, clicked is not emitted by setChecked(), so SetFilter() does not re-enter
        // itself through the buttons.
        connect(button, &QRadioButton::clicked, this, [this, filter] { SetFilter(filter); });
        m_filterButtons.push_back(button);
        x += 50;
    }
    m_tree->setGeometry(units.Rect(7, 23, 206, 198));
    m_tree->setHeaderHidden(true);
    m_root->setText(0, QString::fromUtf8(rootText));
    m_ok->setGeometry(units.Rect(53, 229, 50, 14));
    m_cancel->setGeometry(units.Rect(117, 229, 50, 14));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CSimuTreePickDlg::DoModal()
{
    // The first fill happens here and not in the constructor, where a call to the subclass's
    // FillTree() could not be dispatched yet.
    SetFilter(1);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSimuTreePickDlg::SetFilter(int filter)
{
    m_filter = filter;
    for (std::size_t n = 0; n < m_filterButtons.size(); ++n)
        m_filterButtons[n]->setChecked(static_cast<int>(n) + 1 == filter);
    RefillTree();
}

QRadioButton& CSimuTreePickDlg::FilterButton(int filter) const
{
    return *m_filterButtons.at(static_cast<std::size_t>(filter - 1));
}

void CSimuTreePickDlg::RefillTree()
{
    // Detaches the old items and deletes them; the engine objects they point to are left alone.
    qDeleteAll(m_root->takeChildren());
    FillTree();
    m_root->setExpanded(true);
    m_tree->setCurrentItem(m_root->childCount() > 0 ? m_root->child(0) : m_root);
}

CObject* CSimuTreePickDlg::ItemData(const QTreeWidgetItem& item)
{
    // The root is given no data, so its empty variant converts to 0 and thus to null.
    return reinterpret_cast<CObject*>(item.data(0, kDataRole).value<quintptr>());
}

QTreeWidgetItem* CSimuTreePickDlg::AppendItem(QTreeWidgetItem& parent, const CString& text, CObject* data)
{
    auto* item = new QTreeWidgetItem(&parent);
    item->setText(0, ToQString(text));
    // The address stored is that of the CObject base, so readers must cast back through CObject*,
    // as ItemData() does.
    item->setData(0, kDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
    return item;
}

void CSimuTreePickDlg::accept()
{
    if (!TakeChoice(m_tree->currentItem())) {
        AfxMessageBox(kNothingChosen);
        return;
    }
    QDialog::accept();
}
