/*
 * Edits a graph's curves on copies, which the handlers change without writing to the graph. The
 * constructor copies each curve together with its slot number, OnInitPage lists the copies, and
 * the buttons then work on the listed records. The list holds plain pointers while m_curves and
 * m_addedCurves own the records, so a record must outlive its list item. Deleting an existing
 * curve notes its slot in m_deletedIndexes; deleting a newly added one just drops its record.
 * Whether the graph is stand-alone decides what adding does and whether the modify button shows.
 */
#include "trend/ui/GraphicsPropertyPage.h"

#include "platform/afx/PromptService.h"
#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/DialogFocus.h"
#include "trend/ui/GraphAddNewDlg.h"
#include "trend/ui/GraphComboBox.h"
#include "trend/ui/GraphHost.h"
#include "trend/ui/GraphWnd.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QPushButton>

#include <algorithm>

namespace {

// A curve whose tag reads so cannot be deleted.
const char* const kUndeletableTag = "SLTREND";

// COLORREF keeps red in the low byte: 0x0000FF is red and 0xFF0000 blue. There are fifteen
// entries, one for each curve that kMostCurves admits.
constexpr COLORREF kDefaultColours[] = {0x0000FF, 0xFF0000, 0x008080, 0x808040, 0xFF00FF,
                                        0x008000, 0x0080FF, 0x000080, 0xC08080, 0x800080,
                                        0x808080, 0xC0C0C0, 0x000000, 0x00FF00, 0x00FFFF};

} // namespace

COLORREF CGraphicsPropertyPage::DefaultColour(int listed)
{
    constexpr int count = static_cast<int>(std::size(kDefaultColours));
    // Clamping keeps odd counts inside the table: -1 takes entry 0, and 20 takes entry 14, the
    // last.
    return kDefaultColours[std::clamp(listed, 0, count - 1)];
}

CGraphicsPropertyPage::CGraphicsPropertyPage(CGraphWnd& graph)
    : CPropertyPage("曲线"), m_graph(graph), m_list(new CGraphPropsComboBox(this)),
      m_add(new QPushButton(QStringLiteral("添加"), this)), m_modify(new QPushButton(QStringLiteral("修改"), this)),
      m_delete(new QPushButton(QStringLiteral("删除"), this)),
      m_colour(new QPushButton(QStringLiteral("定义颜色"), this)),
      m_hide(new QPushButton(QStringLiteral("隐藏"), this)),
      m_showAll(new QPushButton(QStringLiteral("显示所有"), this))
{
    int pos = -1;
    for (const CGraphProps* curve = graph.GetFirstGraph(&pos); curve; curve = graph.GetNextGraph(&pos)) {
        auto copy = std::make_unique<CGraphProps>(CGraphProps::WorkingCopy(*curve));
        // pos holds this curve's slot only until GetNextGraph moves it on. The copy must remember
        // it, since slots may differ from positions in m_curves and OnDelete reports slots.
        copy->SetIndex(pos);
        m_curves.push_back(std::move(copy));
    }
    m_modify->setVisible(graph.IsStandAlone());
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0, 7, 1);
    int row = 0;
    for (QPushButton* button : {m_add, m_modify, m_delete, m_colour, m_hide, m_showAll})
        layout->addWidget(button, row++, 1);
    // The six buttons fill rows 0 to 5, so row is 6 here: the stretch takes the spare height in
    // the list's seventh row and keeps the buttons together at the top.
    layout->setRowStretch(row, 1);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_modify, &QPushButton::clicked, this, [this] { OnModify(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_colour, &QPushButton::clicked, this, [this] { OnDefineColour(); });
    connect(m_hide, &QPushButton::clicked, this, [this] { OnHideOrShow(); });
    connect(m_showAll, &QPushButton::clicked, this, [this] { OnShowAll(); });
}

// The record vectors are members and go before the base class deletes the child widgets, so the
// list has to be emptied here, while the records still exist.
CGraphicsPropertyPage::~CGraphicsPropertyPage()
{
    // The list's items point at the records.
    m_list->clear();
}

void CGraphicsPropertyPage::OnInitPage()
{
    for (const std::unique_ptr<CGraphProps>& copy : m_curves)
        m_list->AddRecordItem(copy.get());
    m_list->setCurrentRow(m_list->count() > 0 ? 0 : -1);
    // Called directly as well, because currentRowChanged is not emitted when the row stays the
    // same.
    UpdateButtons();
    m_deletedIndexes.clear();
    m_addedCurves.clear();
    m_deleteConfirmed = false;
}

CGraphProps* CGraphicsPropertyPage::SelectedRecord() const
{
    return m_list->RecordOfItem(m_list->currentRow());
}

void CGraphicsPropertyPage::UpdateButtons()
{
    const CGraphProps* selected = SelectedRecord();
    if (!selected)
        return;
    m_hide->setText(selected->IsVisible() ? QStringLiteral("隐藏") : QStringLiteral("显示"));
    m_delete->setEnabled(selected->GetTag() != kUndeletableTag);
}

void CGraphicsPropertyPage::OnHideOrShow()
{
    if (CGraphProps* selected = SelectedRecord()) {
        selected->SetVisible(!selected->IsVisible());
        UpdateButtons();
    }
}

void CGraphicsPropertyPage::OnShowAll()
{
    if (!SelectedRecord())
        return;
    for (int row = 0; row < m_list->count(); ++row)
        m_list->RecordOfItem(row)->SetVisible(TRUE);
    UpdateButtons();
}

void CGraphicsPropertyPage::OnDefineColour()
{
    CGraphProps* selected = SelectedRecord();
    if (!selected)
        return;
    QColorDialog dialog(ToQColor(selected->GetColor()), this);
    if (ExecReturningFocus(dialog) != QDialog::Accepted)
        return;
    selected->SetColor(FromQColor(dialog.selectedColor()));
    m_list->viewport()->repaint();
}

void CGraphicsPropertyPage::OnAdd()
{
    if (m_graph.IsStandAlone()) {
        // The name asked for is not used: no curve is added here.
        if (m_list->count() > kMostStandAloneCurves)
            AfxMessageBox("显示曲线最大数目为10条!", MB_OK, "注意");
        else
            CGraphAddNewDlg(this).DoModal();
        return;
    }
    if (m_list->count() >= kMostCurves) {
        AfxMessageBox("显示曲线最大数目为15条!", MB_OK, "注意");
        return;
    }
    DWORD id = 0;
    CString caption;
    CGraphHost* host = m_graph.GetHost();
    if (!host || !host->PickDataItem(id, caption))
        return;
    // The count is taken before the new curve is listed: with three curves listed it gets entry 3,
    // 0x808040.
    auto curve = std::make_unique<CGraphProps>(DefaultColour(m_list->count()), caption);
    curve->SetDataItemID(id);
    curve->SetTag(caption);
    // The item's pointer stays good after the move below, which hands over ownership without
    // moving the record itself.
    m_list->AddRecordItem(curve.get());
    m_addedCurves.push_back(std::move(curve));
}

void CGraphicsPropertyPage::OnModify()
{
    CGraphProps* selected = SelectedRecord();
    if (!selected)
        return;
    CGraphAddNewDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    selected->SetTitle(dialog.GetTagName());
    selected->SetTag(CString());
    m_list->viewport()->update();
}

void CGraphicsPropertyPage::OnDelete()
{
    const char* const question = m_graph.IsStandAlone()
                                     ? "删除曲线后该曲线包含的历史数据将不可恢复！您是否要继续？"
                                     : "删除曲线后该曲线包含的历史数据将不可恢复！您是否要继承？";
    // One yes serves for the later deletions too, until OnInitPage resets the flag. A refusal
    // leaves it unset, so the next try asks again.
    if (!m_deleteConfirmed && AfxMessageBox(question, MB_YESNO, "注意") != IDYES)
        return;
    const int row = m_list->currentRow();
    CGraphProps* selected = SelectedRecord();
    if (!selected)
        return;
    // takeItem gives the item to the caller, who must delete it. The item goes before its record:
    // taking it can change the current row and run UpdateButtons, and the list must not hold a
    // dead pointer then.
    delete m_list->takeItem(row);
    const auto added = std::find_if(m_addedCurves.begin(), m_addedCurves.end(),
                                    [selected](const std::unique_ptr<CGraphProps>& curve) { return curve.get() == selected; });
    // Erasing destroys a new curve's record, so selected may not be used after it. An existing
    // curve's copy stays in m_curves, which keeps GetIndex valid in the other branch.
    if (added != m_addedCurves.end())
        m_addedCurves.erase(added);
    else
        m_deletedIndexes.push_back(selected->GetIndex());
    m_deleteConfirmed = true;
    m_list->setCurrentRow(-1);
    UpdateButtons();
}
