/*
 * Shows a collection property as rows of a three-column grid and, on Apply, rebuilds the
 * property's children from those rows. Show picks a mode from the property's class, fills the grid
 * and decides what may be edited; adding and deleting rows then touches only the grid until Apply
 * runs. In list mode the rows of several phases share the grid, and m_phaseRows records where each
 * phase starts and ends, so whatever inserts or removes rows there has to keep it in step.
 */
#include "engine/dialogs/CollectionPropertyEditor.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuPropertyChildList.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyCompositionSet.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/core/SimuPropertyDoubleSet.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuPropertyPercent.h"
#include "engine/dialogs/PhaseHeaderShade.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuMaterialHolder.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"

#include <cmath>
#include <limits>
#include <memory>
#include <set>

namespace {

// The id column is hidden. It holds the material's id on component rows and stays blank on phase
// headers and in the two set modes, where the name identifies the row.
constexpr int kIdCol = 0;
constexpr int kNameCol = 1;
constexpr int kValueCol = 2;
// The component column's width in composition mode, in twips.
constexpr int kComponentColWidth = 1600;

const char* const kComponentHeader = "组份";
const char* const kFractionHeader = "摩尔比(%)";
const char* const kFractionFormat = "#0.00%";
const char* const kValueFormat = "#0.00";

// Answers 0 when there is no engine to hand out ids.
DWORD NewPropertyID()
{
    CBaseQuorvel* engine = GetSimuEngine();
    return engine ? engine->GetnerateNewPropertyID() : 0;
}

// The set's add calls can answer null, and then there is nothing to register. Passing their result
// straight in keeps that check in one place.
void RegisterIfAdded(CSimuProperty* added)
{
    if (added)
        RegisterChildProperty(added);
}

// "水:0;氮气:1": each component's caption and its value cut to a whole
// number.
CString CompositionSummary(const MaterialSet* composition)
{
    // A value is cut, not rounded: 0.75 gives "0" and 1.0 gives "1". A null composition gives an
    // empty summary.
    CString summary;
    if (!composition)
        return summary;
    for (const auto& [material, value] : *composition) {
        CString part;
        part.Format("%s:%d;", material->GetCaption().GetString(), static_cast<int>(std::trunc(value)));
        summary += part;
    }
    // Each part ends in a semicolon, so the last one is dropped; an empty composition has none to
    // drop.
    if (!summary.IsEmpty())
        summary = summary.Left(summary.GetLength() - 1);
    return summary;
}

// Erases the components that are not listed; the kept entries keep their
// addresses.
void KeepOnly(MaterialSet& composition, const std::set<UINT>& materialIds)
{
    // erase answers the entry after the removed one, so the iterator is advanced by hand only when
    // an entry is kept.
    for (auto it = composition.begin(); it != composition.end();) {
        if (materialIds.count(it->first->GetID()))
            ++it;
        else
            it = composition.erase(it);
    }
}

} // namespace

// Either holder may be null. Without the mixed holder a list composition can only be viewed;
// without the single holder ApplyComposition updates the property alone. The grid and holders are
// referenced, not owned.
CCollectionPropertyEditor::CCollectionPropertyEditor(CDataGrid& grid, CSimuMixPhaseMaterialHolder* mixedHolder,
                                                     CSimuMaterialHolder* singleHolder)
    : m_grid(grid), m_mixedHolder(mixedHolder), m_singleHolder(singleHolder)
{
}

// IsKindOf also accepts derived classes, so the first test that matches decides the mode. Null and
// other classes give kNone.
CCollectionPropertyEditor::GridMode CCollectionPropertyEditor::ModeOf(CSimuProperty* property)
{
    if (!property)
        return kNone;
    if (property->IsKindOf(RUNTIME_CLASS(CSimuPropertyComposition)))
        return kComposition;
    if (property->IsKindOf(RUNTIME_CLASS(CSimuPropertyListComposition)))
        return kListComposition;
    if (property->IsKindOf(RUNTIME_CLASS(CSimuPropertyDoubleSet)))
        return kDoubleSet;
    if (property->IsKindOf(RUNTIME_CLASS(CSimuPropertyCompositionSet)))
        return kCompositionSet;
    return kNone;
}

// Forgets the property but leaves the grid's rows alone. With m_editable false, Apply and the add
// and delete calls do nothing.
void CCollectionPropertyEditor::Reset()
{
    m_property = nullptr;
    m_mode = kNone;
    m_editable = false;
    m_valuesEditable = false;
    m_phaseRows.clear();
}

// Resets first, so a property without a grid mode leaves the editor inert and the grid untouched.
CCollectionPropertyEditor::GridMode CCollectionPropertyEditor::Show(CSimuProperty* property)
{
    Reset();
    const GridMode mode = ModeOf(property);
    if (mode == kNone)
        return kNone;
    m_property = property;
    m_mode = mode;
    bool writable = true;
    switch (mode) {
    case kComposition: {
        auto& composition = static_cast<CSimuPropertyComposition&>(*property);
        FillComposition(composition);
        // Without a material set there is nothing to edit, so the rows stay view-only.
        writable = composition.GetMaterialSet() != nullptr;
        break;
    }
    case kListComposition:
        FillListComposition(static_cast<CSimuPropertyListComposition&>(*property));
        // The phases are rebuilt into the contents holder; without one
        // nothing could be written back.
        writable = m_mixedHolder != nullptr;
        break;
    case kDoubleSet:
        FillDoubleSet(static_cast<CSimuPropertyDoubleSet&>(*property));
        break;
    case kCompositionSet:
        FillCompositionSet(static_cast<CSimuPropertyCompositionSet&>(*property));
        break;
    case kNone:
        break;
    }
    // Rows added later (增加) and values typed show whole too.
    m_grid.WidenToContents(kNameCol, kValueCol);
    // Two levels of editing: m_valuesEditable lets values be typed, m_editable lets rows be added,
    // deleted and applied. A read-only double set has the first false and the second true, so the
    // user can still choose which entries it exposes. A read-only composition has both false.
    m_valuesEditable = writable && !property->isReadOnly();
    const bool exposesEntries = mode == kDoubleSet || mode == kCompositionSet;
    m_editable = m_valuesEditable || (writable && exposesEntries);
    m_grid.SetEditable(m_valuesEditable ? GridEditable::KeyboardMouse : GridEditable::None);
    return mode;
}

// Row 0 is the heading. Phase headers in list mode do count as editable, since their value is the
// phase's share. Composition sets show summary text, which is not typed.
bool CCollectionPropertyEditor::IsEditableCell(int row, int col) const
{
    return m_valuesEditable && row > 0 && col == kValueCol && m_mode != kCompositionSet;
}

// Cuts the grid back to its heading row, so the fill functions append from row 1.
void CCollectionPropertyEditor::PrepareGrid(const CString& nameHeader, const CString& valueHeader,
                                            const CString& valueFormat)
{
    m_grid.SetCols(3);
    m_grid.SetRows(1);
    m_grid.Clear();
    m_grid.SetColHidden(kIdCol, true);
    m_grid.SetColFormat(kValueCol, valueFormat);
    m_grid.SetTextMatrix(0, kNameCol, nameHeader);
    m_grid.SetTextMatrix(0, kValueCol, valueHeader);
}

// The row count is also the index of the next row: with only the heading present, the new row is
// 1.
int CCollectionPropertyEditor::AppendRow(const CString& id, const CString& name, const CString& value)
{
    return InsertRow(m_grid.GetRows(), id, name, value);
}

int CCollectionPropertyEditor::InsertRow(int row, const CString& id, const CString& name, const CString& value)
{
    m_grid.AddItem("", row);
    m_grid.SetTextMatrix(row, kIdCol, id);
    m_grid.SetTextMatrix(row, kNameCol, name);
    m_grid.SetTextMatrix(row, kValueCol, value);
    return row;
}

// A phase header is an ordinary row with a blank id and a coloured background. What marks it as a
// header for the code is its place in m_phaseRows, not the colour.
int CCollectionPropertyEditor::AppendPhaseHeader(int phase, const CString& fraction)
{
    const int row = AppendRow("", GetPhaseName(static_cast<MaterialPhaseState>(phase)), fraction);
    m_grid.SetCellBackColor(row, kNameCol, row, kValueCol, kPhaseHeaderColor);
    return row;
}

void CCollectionPropertyEditor::FillComposition(CSimuPropertyComposition& composition)
{
    PrepareGrid(kComponentHeader, kFractionHeader, kFractionFormat);
    if (const MaterialSet* set = composition.GetMaterialSet()) {
        // The cell gets the plain fraction; the percent form comes from the column format, so
        // Apply reads back the same kind of number.
        for (const auto& [material, fraction] : *set)
            AppendRow(DecimalText(material->GetID()), material->GetCaption(), DecimalText(fraction));
    }
    m_grid.SetColWidth(kNameCol, kComponentColWidth);
}

void CCollectionPropertyEditor::FillListComposition(CSimuPropertyListComposition& list)
{
    PrepareGrid(kComponentHeader, kFractionHeader, kFractionFormat);
    if (const MixPMaterialSet* phases = list.GetMixPMaterialSet()) {
        for (const PhaseMaterialSet& entry : *phases) {
            const int header = AppendPhaseHeader(entry.phase, DecimalText(entry.fraction));
            int last = header;
            if (entry.composition) {
                for (const auto& [material, fraction] : *entry.composition)
                    last = AppendRow(DecimalText(material->GetID()), material->GetCaption(), DecimalText(fraction));
            }
            // Stores the header row and the last component row, both inclusive. A phase with two
            // components followed by one with a single component gives {1, 3} and {4, 5}. A phase
            // without components has both equal to its header.
            m_phaseRows[entry.phase] = {header, last};
        }
    }
    m_grid.AutoSize(kNameCol, kValueCol);
}

void CCollectionPropertyEditor::FillDoubleSet(CSimuPropertyDoubleSet& set)
{
    PrepareGrid(set.GetName(), "数值(" + set.GetUnit() + ")", kValueFormat);
    // Lists only the bound entries; AddParameter draws on the owner's wider offer. A null value
    // shows as 0.
    for (const auto& [name, value] : set.GetBoundValues())
        AppendRow("", name, DecimalText(value ? *value : 0.0));
    m_grid.AutoSize(kNameCol, kValueCol);
}

void CCollectionPropertyEditor::FillCompositionSet(CSimuPropertyCompositionSet& set)
{
    PrepareGrid(set.GetName(), kFractionHeader, "");
    for (const auto& [name, composition] : set.GetBoundCompositions())
        AppendRow("", name, CompositionSummary(composition));
    m_grid.AutoSize(kNameCol, kValueCol);
}

// Answers the first row whose value is not a number, or 0 for none, which is free to mean that
// because row 0 is the heading. Phase headers are checked like other rows. Composition sets are
// skipped because their summaries are not numbers.
int CCollectionPropertyEditor::FindInvalidValueRow() const
{
    if (m_mode == kNone || m_mode == kCompositionSet)
        return 0;
    for (int row = 1; row < m_grid.GetRows(); ++row) {
        if (!ParseDecimal(m_grid.GetTextMatrix(row, kValueCol)))
            return row;
    }
    return 0;
}

// The casts rely on m_mode having been set together with m_property in Show.
void CCollectionPropertyEditor::Apply()
{
    if (!m_property || !m_editable)
        return;
    switch (m_mode) {
    case kComposition:
        ApplyComposition(static_cast<CSimuPropertyComposition&>(*m_property));
        break;
    case kListComposition:
        ApplyListComposition(static_cast<CSimuPropertyListComposition&>(*m_property));
        break;
    case kDoubleSet:
        ApplyDoubleSet(static_cast<CSimuPropertyDoubleSet&>(*m_property));
        break;
    case kCompositionSet:
        ApplyCompositionSet(static_cast<CSimuPropertyCompositionSet&>(*m_property));
        break;
    case kNone:
        break;
    }
}

// Null when the row's id names no material; callers skip such rows.
CSimuMaterial* CCollectionPropertyEditor::RowMaterial(int row) const
{
    const double id = std::trunc(m_grid.GetValueMatrix(row, kIdCol));
    CBaseQuorvel* engine = GetSimuEngine();
    // Checked before the cast, because converting a double outside the range of UINT is undefined.
    // Writing the test as !(id >= 0.0) also turns away NaN.
    if (!engine || !(id >= 0.0) || id > std::numeric_limits<UINT>::max())
        return nullptr;
    return engine->GetSimuMaterial(static_cast<UINT>(id));
}

void CCollectionPropertyEditor::ApplyComposition(CSimuPropertyComposition& composition)
{
    // The rows become the composition: components the rows no longer list
    // leave it, the others take the rows' fractions.
    std::set<UINT> listed;
    // The ids are gathered in a pass of their own so that both sets are pruned before the second
    // pass writes fractions. A row without a material adds no id, so it cannot keep an entry
    // alive.
    for (int row = 1; row < m_grid.GetRows(); ++row) {
        if (CSimuMaterial* material = RowMaterial(row))
            listed.insert(material->GetID());
    }
    composition.ClearConcentrationProperties();
    if (MaterialSet* own = composition.GetMaterialSet())
        KeepOnly(*own, listed);
    if (m_singleHolder)
        KeepOnly(*m_singleHolder->GetComposition(), listed);
    for (int row = 1; row < m_grid.GetRows(); ++row) {
        CSimuMaterial* material = RowMaterial(row);
        if (!material)
            continue;
        double fraction = m_grid.GetValueMatrix(row, kValueCol);
        if (m_singleHolder)
            m_singleHolder->SetMaterialFraction(material, fraction);
        auto child = std::make_unique<CSimuPropertyPercent>(NewPropertyID(), material->GetID(),
                                                            material->GetCaption(), &fraction);
        child->SetReadOnly(composition.isReadOnly());
        RegisterIfAdded(composition.AddMaterialProperty(std::move(child)));
    }
}

// Runs only with a mixed holder: Show leaves m_editable false for a list without one, and Apply
// stops there. The grid and m_phaseRows are the only source for the rebuild, since the holder and
// the list are emptied first.
void CCollectionPropertyEditor::ApplyListComposition(CSimuPropertyListComposition& list)
{
    m_mixedHolder->ClearMixPMaterialSet();
    list.ClearListCompositionProperties();
    for (const auto& [phase, rows] : m_phaseRows) {
        const auto phaseState = static_cast<MaterialPhaseState>(phase);
        auto composition = std::make_unique<CSimuPropertyComposition>(
            NewPropertyID(), static_cast<UINT>(phase), GetPhaseName(phaseState),
            m_mixedHolder->GetPhaseComposition(phase));
        composition->SetOwner(list.GetOwner());
        composition->SetReadOnly(list.isReadOnly());
        // Starts below the header, whose value is the phase's share and not a component's. For {4,
        // 5} only row 5 is read; for a phase without components the loop does not run and the
        // phase is still added.
        for (int row = rows.first + 1; row <= rows.second; ++row) {
            CSimuMaterial* material = RowMaterial(row);
            if (!material)
                continue;
            // The child is built on the address the holder answers, not on a local copy of the
            // cell's value.
            double* stored =
                m_mixedHolder->SetPhaseMaterialFraction(material, phaseState, m_grid.GetValueMatrix(row, kValueCol));
            auto child = std::make_unique<CSimuPropertyPercent>(NewPropertyID(), material->GetID(),
                                                                material->GetCaption(), stored);
            child->SetReadOnly(composition->isReadOnly());
            RegisterIfAdded(composition->AddMaterialProperty(std::move(child)));
        }
        double fraction = m_grid.GetValueMatrix(rows.first, kValueCol);
        // A share of 0 is stored as the whole, 1.0, so a listed phase never goes into the holder
        // with a zero share.
        if (fraction == 0.0)
            fraction = 1.0;
        m_mixedHolder->SetPhaseFraction(phaseState, fraction);
        // Comes last because the move gives the composition away, and the loop above still adds
        // children to it.
        RegisterIfAdded(list.AddPhaseMaterialSetProperty(std::move(composition)));
    }
}

// Rebuilds one child per row, matched by the name in the row. Deleting a row therefore removes its
// entry from the set at Apply.
void CCollectionPropertyEditor::ApplyDoubleSet(CSimuPropertyDoubleSet& set)
{
    set.ClearChildProperties();
    for (int row = 1; row < m_grid.GetRows(); ++row) {
        double value = m_grid.GetValueMatrix(row, kValueCol);
        auto child =
            std::make_unique<CSimuPropertyDouble>(NewPropertyID(), 1, m_grid.GetTextMatrix(row, kNameCol), &value);
        child->SetUnitString(set.GetUnit());
        child->SetReadOnly(set.isReadOnly());
        // Rows of values the modeller may not type show what they read
        // when filled: the model keeps its own.
        RegisterIfAdded(m_valuesEditable ? set.AddDoubleProperty(std::move(child))
                                         : set.ExposeOwnerValue(std::move(child)));
    }
}

void CCollectionPropertyEditor::ApplyCompositionSet(CSimuPropertyCompositionSet& set)
{
    // A copy of the owner's map, taken before the children are cleared, so the lookups below do
    // not depend on what clearing does to the set.
    const SimuNamedCompositions offered =
        set.GetOwnerCompositions() ? *set.GetOwnerCompositions() : SimuNamedCompositions{};
    set.ClearChildProperties();
    for (int row = 1; row < m_grid.GetRows(); ++row) {
        const CString name = m_grid.GetTextMatrix(row, kNameCol);
        // The composition comes from the owner by name, not from the summary in the cell. A name
        // the owner does not offer gets a child with a null composition.
        const auto found = offered.find(name);
        auto child = std::make_unique<CSimuPropertyComposition>(NewPropertyID(), 1, name,
                                                                found == offered.end() ? nullptr : found->second);
        child->SetUnitString(set.GetUnit());
        child->SetReadOnly(set.isReadOnly());
        RegisterIfAdded(set.AddCompositionProperty(std::move(child)));
    }
}

// Adds a row with fraction 0.0 to the grid; the model sees it at Apply. The phase matters only in
// list mode, where anything other than a single phase is ignored.
void CCollectionPropertyEditor::AddMaterial(CSimuMaterial& material, int phase)
{
    if (!m_editable)
        return;
    if (m_mode == kComposition)
        AppendRow(DecimalText(material.GetID()), material.GetCaption(), "0.0");
    else if (m_mode == kListComposition && IsSinglePhase(phase))
        AddListMaterialRow(material, phase);
}

void CCollectionPropertyEditor::AddListMaterialRow(CSimuMaterial& material, int phase)
{
    const auto found = m_phaseRows.find(phase);
    if (found == m_phaseRows.end()) {
        // A new phase: its header (whole share until edited), then the row.
        const int header = AppendPhaseHeader(phase, "1");
        const int row = AppendRow(DecimalText(material.GetID()), material.GetCaption(), "0.0");
        m_phaseRows[phase] = {header, row};
        return;
    }
    // The row goes directly below the phase's last one, and the phases after it move down. With
    // {1, 3} and {4, 5}, adding to the first inserts row 4 and gives {1, 4} and {5, 6}. The
    // phase's own header lies above the new row, so the shift leaves it alone.
    const int row = found->second.second + 1;
    InsertRow(row, DecimalText(material.GetID()), material.GetCaption(), "0.0");
    found->second.second = row;
    ShiftPhasesFrom(row, 1);
}

// Accepts only names the property's owner offers and ignores others. In both branches the null
// test on the offer comes first, so the placeholder iterator is never compared or read.
void CCollectionPropertyEditor::AddParameter(const CString& name)
{
    if (!m_editable || name.IsEmpty())
        return;
    if (m_mode == kDoubleSet) {
        const SimuNamedDoubles* offered = static_cast<CSimuPropertyDoubleSet&>(*m_property).GetOwnerValues();
        const auto found = offered ? offered->find(name) : SimuNamedDoubles::const_iterator{};
        if (!offered || found == offered->end())
            return;
        AppendRow("", name, DecimalText(found->second ? *found->second : 0.0));
    } else if (m_mode == kCompositionSet) {
        const SimuNamedCompositions* offered =
            static_cast<CSimuPropertyCompositionSet&>(*m_property).GetOwnerCompositions();
        const auto found = offered ? offered->find(name) : SimuNamedCompositions::const_iterator{};
        if (!offered || found == offered->end())
            return;
        AppendRow("", name, CompositionSummary(found->second));
    }
}

// A current row of 0 or less is the heading or no row, and neither is deleted.
void CCollectionPropertyEditor::DeleteCurrentRow()
{
    if (!m_editable)
        return;
    const int row = m_grid.GetRow();
    if (row <= 0)
        return;
    if (m_mode == kListComposition)
        DeleteListRow(row);
    else if (m_mode != kNone)
        m_grid.RemoveItem(row);
}

// Only component rows can be deleted. A phase header falls within no phase's component range, so
// choosing one does nothing.
void CCollectionPropertyEditor::DeleteListRow(int row)
{
    for (auto it = m_phaseRows.begin(); it != m_phaseRows.end(); ++it) {
        auto& [header, last] = it->second;
        if (row <= header || row > last)
            continue;
        // The component row goes before its header, because removing the header first would move
        // the component up by one. With {1, 3}, {4, 5} and {6, 7}, deleting row 5 removes rows 5
        // and 4, and the last phase becomes {4, 5}.
        if (last == header + 1) {
            // The phase's only component: its header goes with it.
            m_grid.RemoveItem(row);
            m_grid.RemoveItem(header);
            m_phaseRows.erase(it);
            ShiftPhasesFrom(row, -2);
        } else {
            m_grid.RemoveItem(row);
            --last;
            // With {1, 3} and {4, 5}, deleting row 2 leaves {1, 2} and {3, 4}: this phase loses
            // its last row and the later one moves up whole.
            ShiftPhasesFrom(row, -1);
        }
        return;
    }
}

// Corrects the records only, so the grid must have been changed already. Phases are picked by
// their header row, and a phase whose header lies above the given row keeps its place; its caller
// adjusts its end.
void CCollectionPropertyEditor::ShiftPhasesFrom(int row, int delta)
{
    for (auto& [phase, rows] : m_phaseRows) {
        if (rows.first >= row) {
            rows.first += delta;
            rows.second += delta;
        }
    }
}
