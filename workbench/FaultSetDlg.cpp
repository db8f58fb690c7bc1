/*
 * Runs the dialog in which faults are added to and removed from a list of engine objects. OnBrowse
 * picks an object and shows the faults it offers, OnAddFault adds the selected one through m_list,
 * and OnRemoveFault takes one out again. After each change FillAddedFaults rebuilds both the
 * visible lines and m_lines, which must stay in step because a removal uses the line number to
 * find the record. The caller reads the edited list after the dialog closes.
 */
#include "workbench/FaultSetDlg.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/BaseSimuObject.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kOneFaultPerObject = "同一设备只能添加一种故障！";
// Faults belong to the run: the project file keeps none.
const char* const kFaultsAreNotStored = "所设故障只在本次运行中有效，不保存在工程文件中。";

// The selected line, -1 when none is.
int SelectedLine(const QListWidget& list)
{
    // An item can be current without being selected, so the selection itself is asked for.
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.front());
}

} // namespace

CFaultSetDlg::CFaultSetDlg(CBaseQuorvel* engine, std::vector<FaultSetting> faults, QWidget* parent)
    : CDialog(parent), m_engine(engine), m_list(engine, std::move(faults)), m_browsed(new QListWidget(this)),
      m_objectFaults(new QListWidget(this)), m_added(new QListWidget(this)),
      m_browse(new QPushButton(QStringLiteral("设备浏览"), this)),
      m_add(new QPushButton(QStringLiteral("添加故障"), this)),
      m_remove(new QPushButton(QStringLiteral("取消故障"), this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("故障设置"));

    auto* chooser = new QGridLayout;
    chooser->addWidget(new QLabel(QStringLiteral("设备"), this), 0, 0);
    chooser->addWidget(new QLabel(QStringLiteral("故障"), this), 0, 2);
    chooser->addWidget(m_browsed, 1, 0);
    chooser->addWidget(new QLabel(QStringLiteral("+"), this), 1, 1);
    chooser->addWidget(m_objectFaults, 1, 2);
    auto* chooserButtons = new QHBoxLayout;
    chooserButtons->addWidget(m_browse);
    chooserButtons->addStretch();
    chooserButtons->addWidget(m_add);
    chooser->addLayout(chooserButtons, 2, 0, 1, 3);

    auto* addedButtons = new QHBoxLayout;
    addedButtons->addWidget(m_remove);
    addedButtons->addStretch();
    addedButtons->addWidget(m_ok);
    addedButtons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(chooser, 1);
    layout->addWidget(new QLabel(QStringLiteral("已添加故障"), this));
    layout->addWidget(m_added, 1);
    layout->addWidget(new QLabel(QString::fromUtf8(kFaultsAreNotStored), this));
    layout->addLayout(addedButtons);
    resize(480, 420);

    m_ok->setDefault(true);
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAddFault(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemoveFault(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The faults handed in show at once, before anything is browsed.
    FillAddedFaults();
}

void CFaultSetDlg::FillAddedFaults()
{
    // m_lines holds the record behind each visible row, so the two are always refilled together
    // and in the same order.
    m_lines = m_list.Lines();
    m_added->clear();
    for (const CFaultSetList::Line& line : m_lines)
        m_added->addItem(ToQString(line.text));
}

void CFaultSetDlg::OnBrowse()
{
    if (!m_engine)
        return;
    LONG ownerId = -1;
    CBaseSimuObject* object = m_engine->DoSelectTag(ownerId);
    if (!object)
        return;
    // An ownerId still at -1 becomes 0xFFFFFFFF here, which is kNoOwner and marks a top-level
    // object.
    const DWORD owner = static_cast<DWORD>(ownerId);
    // Refused before the browsed state changes, so the object browsed earlier stays on show and
    // can still be given a fault.
    if (m_list.HasFaultOn(object->GetID(), owner)) {
        AfxMessageBox(kOneFaultPerObject);
        return;
    }
    m_browsedObject = object;
    m_browsedOwner = owner;
    m_browsed->clear();
    m_objectFaults->clear();
    m_browsed->addItem(ToQString(object->GetCaption()));
    for (const CString& description : object->GetAllFaultDesList())
        m_objectFaults->addItem(ToQString(description));
}

void CFaultSetDlg::OnAddFault()
{
    // Having browsed is not enough: the object's line must also be selected.
    if (!m_browsedObject || SelectedLine(*m_browsed) < 0) {
        AfxMessageBox("请选择故障变量！");
        return;
    }
    // The row is used as the fault index, which works because OnBrowse filled this list in the
    // order of GetAllFaultDesList.
    const int fault = SelectedLine(*m_objectFaults);
    if (fault < 0) {
        AfxMessageBox("请选择具体故障！");
        return;
    }
    // Add checks again for an existing fault, since the browsed object may have been given one
    // after it was browsed; a second press of the add button ends in ObjectHasFault.
    switch (m_list.Add(*m_browsedObject, m_browsedOwner, fault)) {
    case CFaultSetList::AddResult::Added:
        FillAddedFaults();
        break;
    case CFaultSetList::AddResult::ObjectHasFault:
        AfxMessageBox(kOneFaultPerObject);
        break;
    case CFaultSetList::AddResult::NoSuchFault:
        AfxMessageBox("请选择具体故障！");
        break;
    }
}

void CFaultSetDlg::OnRemoveFault()
{
    const int line = SelectedLine(*m_added);
    if (line < 0 || static_cast<std::size_t>(line) >= m_lines.size()) {
        AfxMessageBox("请选择要删除的故障！");
        return;
    }
    // Row and record can differ, because a record whose object is gone has no row. With three
    // records and the first one's object gone, row 0 stands for record 1, and that is the one
    // erased.
    m_list.Remove(m_lines[static_cast<std::size_t>(line)].record);
    // Erasing moves the later records down by one, so the positions held in m_lines have to be
    // read anew.
    FillAddedFaults();
}
