/*
 * Edits scoring phases and their rules on cloned phases and hands them to the scoring state in
 * accept. The tree selection sets m_selectedPhase, through which the name, minutes, start mark and
 * rule grid reach the phase they edit. workPhases and m_phaseItems run in parallel, so an index
 * into one is valid for the other and both must change together. A grid row stands for a rule only
 * while its detail cell reads kConfigured; the rule is then found by the row's type and name.
 * m_phasesEdited records changes to the working copy for the question on closing.
 */
#include "scoring/ui/DraskelConfgDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "scoring/Draskel.h"
#include "scoring/DraskelDialogs.h"
#include "scoring/ScoringState.h"
#include "scoring/ui/RuleDialogFields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// These type names are both cell text and keys: OnDetail and OnDeleteRule compare the cell with
// them to pick the rule list, so they must match the grid's combo list exactly.
constexpr const char* kQualityType = "控制回路";
constexpr const char* kSafetyType = "稳定与安全要求";
constexpr const char* kAccumulativeType = "累积量";
// The detail cell's text is the row's state: kConfigured means that a rule in the working copy
// backs the row.
constexpr const char* kNotConfigured = "未配置";
constexpr const char* kConfigured = "已配置";
// Marks the phase scoring starts with.
constexpr const char* kStartMark = "\t*";

// The EditRule overloads let DetailRule open the right dialog from the rule's type alone.
bool EditRule(CQualityRule& rule)
{
    return DraskelDialogs().EditQualityRule(rule);
}

bool EditRule(CSafetyRule& rule)
{
    return DraskelDialogs().EditSafetyRule(rule);
}

bool EditRule(CAccumulativeRule& rule)
{
    return DraskelDialogs().EditAccumulativeRule(rule);
}

// The first rule of the list with that name.
template <typename Rule>
typename std::vector<std::unique_ptr<Rule>>::iterator FindRule(std::vector<std::unique_ptr<Rule>>& rules,
                                                               const CString& name)
{
    // Gives end() when no rule has the name. Each kind has its own list, so a quality rule and a
    // safety rule may share a name.
    return std::find_if(rules.begin(), rules.end(), [&](const auto& rule) { return rule->name == name; });
}

// "详细" on a row of the rule's kind: a new rule joins the list only when
// its dialog ends with "确定"; a configured one takes the edited copy back
// only then, regraded by what its run stored when its phase was graded.
// Returns whether the list changed (a new rule joined it or a configured one
// took its copy back).
template <typename Rule>
bool DetailRule(std::vector<std::unique_ptr<Rule>>& rules, const CString& name, bool configured, bool graded)
{
    const auto found = FindRule(rules, name);
    if (!configured) {
        // Refused before the dialog opens, so no settings are typed in vain. A second rule of the
        // same name could not be reached, as lookups stop at the first.
        if (found != rules.end()) {
            AfxMessageBox("规则名称已存在！");
            return false;
        }
        auto rule = std::make_unique<Rule>();
        if (!EditRule(*rule))
            return false;
        rule->name = name;
        rules.push_back(std::move(rule));
        return true;
    }
    if (found == rules.end())
        return false;
    Rule copy;
    copy.CopyFrom(**found);
    if (!EditRule(copy))
        return false;
    copy.name = name;
    // Must run before the copy is taken back, while the old rule still holds what its run stored.
    if (graded)
        copy.RegradeAfterEdit(**found);
    (*found)->CopyFrom(copy);
    return true;
}

// Whether the list held a rule of that name.
template <typename Rule>
bool RemoveRule(std::vector<std::unique_ptr<Rule>>& rules, const CString& name)
{
    const auto found = FindRule(rules, name);
    if (found == rules.end())
        return false;
    rules.erase(found);
    return true;
}

// Each row comes from an existing rule, so it starts as configured, which locks its name and type
// against editing.
template <typename Rule>
void AddRuleRows(CDataGrid& grid, const std::vector<std::unique_ptr<Rule>>& rules, const char* type)
{
    for (const auto& rule : rules) {
        const int row = AppendNumberedRow(grid);
        grid.SetTextMatrix(row, CDraskelConfgDlg::kNameCol, rule->name);
        grid.SetTextMatrix(row, CDraskelConfgDlg::kTypeCol, type);
        grid.SetTextMatrix(row, CDraskelConfgDlg::kDetailCol, kConfigured);
    }
}

} // namespace

CDraskelConfgDlg::CDraskelConfgDlg(CDraskel& module, QWidget* parent)
    : CDialog(parent), m_module(module), m_tree(new QTreeWidget(this)), m_root(new QTreeWidgetItem),
      m_name(new QLineEdit(this)), m_minutes(new CNumberEdit(this)),
      m_startHere(new QCheckBox(QStringLiteral("从本阶段开始评分"), this)), m_grid(new CDataGrid(this)),
      m_addPhase(new QPushButton(QStringLiteral("添加阶段"), this)),
      m_deletePhase(new QPushButton(QStringLiteral("删除阶段"), this)),
      m_addRule(new QPushButton(QStringLiteral("添加规则"), this)),
      m_deleteRule(new QPushButton(QStringLiteral("删除规则"), this)), m_ok(new QPushButton(QStringLiteral("确定"), this))
{
    setWindowTitle(QStringLiteral("评分规则配置"));
    // A phase owns its rules through unique_ptr, so it is cloned explicitly; edits then stay out
    // of the scoring state until accept.
    for (const ScorePhase& phase : Scoring().scorePhases)
        workPhases.push_back(phase.Clone());

    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_root->setText(0, QStringLiteral("评分阶段"));
    m_root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    m_tree->addTopLevelItem(m_root);
    // Needs workPhases filled, because AddPhaseItem reads the name back from there by index.
    for (const ScorePhase& phase : workPhases)
        AddPhaseItem(phase);
    m_root->setExpanded(true);

    // The order fixes the column constants: the row number is column 0, then kNameCol 1, kTypeCol
    // 2 and kDetailCol 3.
    SetUpRuleGrid(*m_grid, {{"序号", 600}, {"名称", 2400}, {"规则类型", 2000}, {"详细", 1200}});
    m_grid->SetColComboList(kTypeCol, "控制回路|稳定与安全要求|累积量");
    m_grid->SetColComboList(kDetailCol, "...");
    m_grid->SetExtendLastCol(true);
    m_grid->SetSelectionMode(GridSelection::ByRow);

    auto* phaseBox = new QGroupBox(QStringLiteral("评分阶段"), this);
    auto* phaseButtons = new QHBoxLayout;
    phaseButtons->addWidget(m_addPhase);
    phaseButtons->addWidget(m_deletePhase);
    auto* phaseLayout = new QVBoxLayout(phaseBox);
    phaseLayout->addWidget(m_tree, 1);
    phaseLayout->addLayout(phaseButtons);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("阶段名称"), m_name);
    fields->addRow(QStringLiteral("时间(分钟)"), m_minutes);
    fields->addRow(QString(), m_startHere);
    auto* ruleButtons = new QHBoxLayout;
    ruleButtons->addWidget(m_addRule);
    ruleButtons->addWidget(m_deleteRule);
    ruleButtons->addStretch();
    ruleButtons->addWidget(m_ok);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(m_grid, 1);
    right->addLayout(ruleButtons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(phaseBox, 2);
    layout->addLayout(right, 5);
    resize(760, 440);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { OnPhaseSelected(item); });
    // textChanged also fires when code sets the text, so OnPhaseSelected has to block it. The
    // textEdited and clicked signals of the next two fields come from the user alone.
    connect(m_name, &QLineEdit::textChanged, this, [this] { OnNameEdited(); });
    connect(m_minutes, &QLineEdit::textEdited, this, [this] { OnMinutesEdited(); });
    connect(m_startHere, &QCheckBox::clicked, this, [this](bool checked) { OnStartHereClicked(checked); });
    connect(m_addPhase, &QPushButton::clicked, this, [this] { OnAddPhase(); });
    connect(m_deletePhase, &QPushButton::clicked, this, [this] { OnDeletePhase(); });
    connect(m_addRule, &QPushButton::clicked, this, [this] { OnAddRule(); });
    connect(m_deleteRule, &QPushButton::clicked, this, [this] { OnDeleteRule(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_grid, &CDataGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        // The name and type of a configured row are the key to its rule; changing them in the grid
        // would cut the row off from it.
        if (col != kDetailCol && m_grid->GetTextMatrix(row, kDetailCol) == kConfigured)
            *cancel = true;
        if (col == kDetailCol)
            m_detailText = m_grid->GetTextMatrix(row, kDetailCol);
    });
    connect(m_grid, &CDataGrid::afterEdit, this, [this](int row, int col) {
        // Puts back the text saved in beforeEdit, so that an edit cannot alter the state the cell
        // stands for.
        if (col == kDetailCol)
            m_grid->SetTextMatrix(row, kDetailCol, m_detailText);
    });
    connect(m_grid, &CDataGrid::cellButtonClicked, this, [this](int row, int col) {
        if (col == kDetailCol)
            OnDetail(row);
    });
}

ScorePhase* CDraskelConfgDlg::Selected()
{
    // Null while no phase is selected. The pointer goes into workPhases and is void once a phase
    // is added or removed.
    return m_selectedPhase >= 0 ? &workPhases[static_cast<std::size_t>(m_selectedPhase)] : nullptr;
}

void CDraskelConfgDlg::AddPhaseItem(const ScorePhase& phase)
{
    auto* item = new QTreeWidgetItem(m_root);
    QIcon icon(style()->standardIcon(QStyle::SP_FileIcon));
    icon.addPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16), QIcon::Selected);
    item->setIcon(0, icon);
    m_phaseItems.push_back(item);
    // The new item is the last one, so its phase must already be at the same index of workPhases:
    // the third item shows the name of workPhases[2].
    ShowPhaseName(m_phaseItems.size() - 1, phase.startHere != 0);
}

void CDraskelConfgDlg::ShowPhaseName(std::size_t phase, bool withMark)
{
    // The mark goes into the tree text alone, never into the phase's name: "A" shows as "A\t*" and
    // stays "A" in workPhases.
    CString text = workPhases[phase].name;
    if (withMark)
        text += kStartMark;
    m_phaseItems[phase]->setText(0, ToQString(text));
}

void CDraskelConfgDlg::OnPhaseSelected(QTreeWidgetItem* item)
{
    const auto found = std::find(m_phaseItems.begin(), m_phaseItems.end(), item);
    // The root item and a null item are not in m_phaseItems and give -1, which empties the grid
    // and makes the edit handlers do nothing.
    m_selectedPhase = found == m_phaseItems.end() ? -1 : static_cast<int>(found - m_phaseItems.begin());
    const ScorePhase* phase = Selected();
    if (phase) {
        // Without the blockers, filling in the name would run OnNameEdited and mark the phases as
        // edited by a mere selection.
        const QSignalBlocker nameBlocker(m_name);
        const QSignalBlocker minutesBlocker(m_minutes);
        m_minutes->setText(QString::number(phase->minutes));
        m_name->setText(ToQString(phase->name));
        m_startHere->setChecked(phase->startHere != 0);
    }
    FillRuleGrid();
}

void CDraskelConfgDlg::FillRuleGrid()
{
    // Row 0 is the header and stays. Rows not yet configured exist in the grid alone, so they are
    // gone after this.
    m_grid->SetRows(1);
    const ScorePhase* phase = Selected();
    if (!phase)
        return;
    AddRuleRows(*m_grid, phase->qualityRules, kQualityType);
    AddRuleRows(*m_grid, phase->safetyRules, kSafetyType);
    AddRuleRows(*m_grid, phase->accumulativeRules, kAccumulativeType);
}

void CDraskelConfgDlg::OnNameEdited()
{
    ScorePhase* phase = Selected();
    if (!phase)
        return;
    // Taken over at each keystroke; whether the text can be stored is checked in accept.
    phase->name = ToCString(m_name->text());
    m_phasesEdited = true;
    ShowPhaseName(static_cast<std::size_t>(m_selectedPhase), phase->startHere != 0);
}

std::optional<int> CDraskelConfgDlg::MinutesTyped() const
{
    const std::optional<double> minutes = ParseDecimal(ToCString(m_minutes->text()));
    // 2.5 fails because its whole part is 2. The upper limit, 2147483647 / 60 = 35791394, also
    // keeps the cast within an int.
    if (!minutes || *minutes != std::trunc(*minutes) || *minutes < 0 || *minutes > kMostMinutes)
        return std::nullopt;
    return static_cast<int>(*minutes);
}

void CDraskelConfgDlg::OnMinutesEdited()
{
    // A text that is no such number yet changes nothing; OK names it.
    ScorePhase* phase = Selected();
    if (const std::optional<int> minutes = MinutesTyped(); phase && minutes) {
        phase->minutes = *minutes;
        m_phasesEdited = true;
    }
}

void CDraskelConfgDlg::OnStartHereClicked(bool checked)
{
    if (m_selectedPhase < 0)
        return;
    for (std::size_t i = 0; i < workPhases.size(); ++i)
        workPhases[i].startHere = static_cast<int>(i) == m_selectedPhase && checked ? 1 : 0;
    m_phasesEdited = true;
    if (checked) {
        for (std::size_t i = 0; i < workPhases.size(); ++i)
            ShowPhaseName(i, static_cast<int>(i) == m_selectedPhase);
    } else {
        ShowPhaseName(static_cast<std::size_t>(m_selectedPhase), false);
    }
}

void CDraskelConfgDlg::OnAddPhase()
{
    // The dialog keeps at most one phase; projects may bring more.
    if (!workPhases.empty())
        return;
    ScorePhase phase;
    phase.name = ScorePhase::NewPhaseName(workPhases.size());
    workPhases.push_back(std::move(phase));
    m_phasesEdited = true;
    // Passes the stored phase, since the local one has been moved from.
    AddPhaseItem(workPhases.back());
    m_root->setExpanded(true);
}

void CDraskelConfgDlg::OnDeletePhase()
{
    const auto found = std::find(m_phaseItems.begin(), m_phaseItems.end(), m_tree->currentItem());
    if (found == m_phaseItems.end()) {
        AfxMessageBox("请选择要删除的阶段！");
        return;
    }
    if (AfxMessageBox("确定要删除所选阶段吗？", MB_YESNO | MB_ICONQUESTION, "删除阶段") != IDYES)
        return;
    const std::size_t phase = static_cast<std::size_t>(found - m_phaseItems.begin());
    // Moves the selection away first: deleting the current item would make the tree report a new
    // one while m_phaseItems still held the deleted pointer. The change also runs OnPhaseSelected,
    // which empties the grid.
    m_tree->setCurrentItem(m_root);
    m_selectedPhase = -1;
    // Deleting the item takes it out of the tree; the two erases below then keep items and phases
    // at equal indexes.
    delete m_phaseItems[phase];
    m_phaseItems.erase(m_phaseItems.begin() + static_cast<std::ptrdiff_t>(phase));
    workPhases.erase(workPhases.begin() + static_cast<std::ptrdiff_t>(phase));
    m_phasesEdited = true;
}

void CDraskelConfgDlg::OnAddRule()
{
    if (m_selectedPhase < 0) {
        AfxMessageBox("请选择要配置的评分阶段！");
        return;
    }
    // The row has no rule behind it until OnDetail succeeds, so the phases do not count as edited
    // yet.
    const int row = AppendNumberedRow(*m_grid);
    m_grid->SetTextMatrix(row, kDetailCol, kNotConfigured);
}

void CDraskelConfgDlg::OnDeleteRule()
{
    const int row = m_grid->GetRow();
    // Row 0 is the header; a lower number means no row.
    if (row < 1)
        return;
    if (AfxMessageBox("确定要删除所选规则吗？", MB_YESNO | MB_ICONQUESTION, "删除规则") != IDYES)
        return;
    ScorePhase* phase = Selected();
    // An unconfigured row may carry the name of a configured rule, so it must not remove anything
    // from the lists.
    if (phase && m_grid->GetTextMatrix(row, kDetailCol) == kConfigured) {
        const CString name = m_grid->GetTextMatrix(row, kNameCol);
        const CString type = m_grid->GetTextMatrix(row, kTypeCol);
        if (type == kQualityType)
            m_phasesEdited |= RemoveRule(phase->qualityRules, name);
        else if (type == kSafetyType)
            m_phasesEdited |= RemoveRule(phase->safetyRules, name);
        else if (type == kAccumulativeType)
            m_phasesEdited |= RemoveRule(phase->accumulativeRules, name);
    }
    m_grid->RemoveItem(row);
    RenumberRows(*m_grid);
}

void CDraskelConfgDlg::OnDetail(int row)
{
    ScorePhase* phase = Selected();
    if (!phase)
        return;
    const CString name = m_grid->GetTextMatrix(row, kNameCol);
    const CString type = m_grid->GetTextMatrix(row, kTypeCol);
    if (name.IsEmpty()) {
        AfxMessageBox("请填写规则名称！");
        return;
    }
    if (type.IsEmpty()) {
        AfxMessageBox("请选择规则类型！");
        return;
    }
    if (!AcceptStorableText("名称", name))
        return;
    const bool configured = m_grid->GetTextMatrix(row, kDetailCol) == kConfigured;
    // A run counted steps in the phase: its rules hold what it earned.
    const bool graded = phase->elapsedTicks > 0 || phase->finished != 0;
    bool changed = false;
    if (type == kQualityType)
        changed = DetailRule(phase->qualityRules, name, configured, graded);
    else if (type == kSafetyType)
        changed = DetailRule(phase->safetyRules, name, configured, graded);
    else if (type == kAccumulativeType)
        changed = DetailRule(phase->accumulativeRules, name, configured, graded);
    // A cancelled dialog or a refused name leaves the row as it was, so a new rule can be tried
    // again from the same row.
    if (changed) {
        m_phasesEdited = true;
        m_grid->SetTextMatrix(row, kDetailCol, kConfigured);
    }
}

void CDraskelConfgDlg::accept()
{
    // Every check comes before FreeResource, so a refusal leaves the scoring state as it was and
    // the dialog open.
    if (Scoring().runState != kScoringStopped) {
        AfxMessageBox("评分未完成！");
        return;
    }
    for (const ScorePhase& phase : workPhases) {
        if (!AcceptStorableText("阶段名称", phase.name))
            return;
    }
    // The selected phase alone can differ from its field: selecting another phase refills the
    // field from the last valid minutes stored.
    if (Selected() && !MinutesTyped() &&
        !AcceptWholeNumberWithin("时间(分钟)", ToCString(m_minutes->text()), 0, kMostMinutes)) {
        m_minutes->setFocus();
        m_minutes->selectAll();
        return;
    }
    // Has to come before the loop, which appends to scorePhases and would otherwise add the edited
    // phases to the old ones.
    m_module.FreeResource();
    for (const ScorePhase& phase : workPhases)
        Scoring().scorePhases.push_back(phase.Clone());
    QDialog::accept();
}
