#pragma once

// The grid editor of the property dialog's collection properties: a
// composition (one fraction per component), a list composition (one
// composition per phase with a phase fraction), a double set and a
// composition set (named entries chosen from the owner's map). Show fills
// the grid from the property; 增加 and 删除 change only the grid; Apply
// rebuilds the property's children from the grid rows.
//
// Column 0 is hidden and holds the material ID where a row stands for a
// component; row 0 is the header row.

#include "platform/afx/String.h"

#include <map>
#include <utility>

class CDataGrid;
class CSimuMaterial;
class CSimuMaterialHolder;
class CSimuMixPhaseMaterialHolder;
class CSimuProperty;
class CSimuPropertyComposition;
class CSimuPropertyCompositionSet;
class CSimuPropertyDoubleSet;
class CSimuPropertyListComposition;

class CCollectionPropertyEditor {
public:
    enum GridMode : int {
        kNone = 0,
        kComposition = 1,
        kCompositionSet = 2,
        kListComposition = 3,
        kDoubleSet = 4,
    };
    // Phase (0 liquid, 1 gas, 2 solid) -> (its header row, its last row).
    using PhaseRowMap = std::map<int, std::pair<int, int>>;

    // Compositions and list compositions are rebuilt into the holders when
    // they are given (either may be null).
    CCollectionPropertyEditor(CDataGrid& grid, CSimuMixPhaseMaterialHolder* mixedHolder,
                              CSimuMaterialHolder* singleHolder);

    // The grid mode of the property's class; kNone for any other property.
    static GridMode ModeOf(CSimuProperty* property);

    // Fills the grid from a collection property and makes its values
    // editable unless the property is read-only or cannot be written back;
    // kNone (and an untouched grid) for any other property. Which entries
    // of an owner's values a set exposes is chosen even while the set is
    // read-only: read-only keeps the values from being typed, not the
    // entries from being exposed.
    GridMode Show(CSimuProperty* property);
    // Whether the shown property takes edits (增加, 删除 and 应用 apply).
    bool IsEditable() const { return m_editable; }
    // Only the value column of data rows is typed into, and only while the
    // values are editable (a composition set's summaries never are).
    bool IsEditableCell(int row, int col) const;
    // Forgets the shown property (after it was discarded).
    void Reset();

    // Checks the value cells: the first data row whose value is no number,
    // or 0 when every row is fine.
    int FindInvalidValueRow() const;
    // Rebuilds the shown property's children from the grid rows. Call after
    // FindInvalidValueRow found nothing. A read-only set takes only which
    // entries it exposes: the values stay the model's (a running model has
    // moved on from what the grid shows).
    void Apply();

    // 增加: a component row (composition; in a list composition under that
    // phase) with fraction 0.
    void AddMaterial(CSimuMaterial& material, int phase);
    // 增加: the owner's entry of that name (double set, composition set).
    void AddParameter(const CString& name);
    // 删除: the grid's current row (in a list composition a material row;
    // the phase header goes with the phase's last material).
    void DeleteCurrentRow();

    GridMode GetMode() const { return m_mode; }
    CSimuProperty* GetProperty() const { return m_property; }
    const PhaseRowMap& GetPhaseRows() const { return m_phaseRows; }

private:
    void PrepareGrid(const CString& nameHeader, const CString& valueHeader, const CString& valueFormat);
    // Writes a row's three cells; returns the row.
    int AppendRow(const CString& id, const CString& name, const CString& value);
    int InsertRow(int row, const CString& id, const CString& name, const CString& value);
    // A list composition's shaded header row of a phase.
    int AppendPhaseHeader(int phase, const CString& fraction);
    void FillComposition(CSimuPropertyComposition& composition);
    void FillListComposition(CSimuPropertyListComposition& list);
    void FillDoubleSet(CSimuPropertyDoubleSet& set);
    void FillCompositionSet(CSimuPropertyCompositionSet& set);

    void ApplyComposition(CSimuPropertyComposition& composition);
    void ApplyListComposition(CSimuPropertyListComposition& list);
    void ApplyDoubleSet(CSimuPropertyDoubleSet& set);
    void ApplyCompositionSet(CSimuPropertyCompositionSet& set);

    void AddListMaterialRow(CSimuMaterial& material, int phase);
    void DeleteListRow(int row);
    // Moves every phase that starts at or after the row by delta rows.
    void ShiftPhasesFrom(int row, int delta);
    // The bank's component named by the row's column 0, null when none.
    CSimuMaterial* RowMaterial(int row) const;

    CDataGrid& m_grid;
    CSimuMixPhaseMaterialHolder* m_mixedHolder;
    CSimuMaterialHolder* m_singleHolder;
    CSimuProperty* m_property = nullptr;
    GridMode m_mode = kNone;
    bool m_editable = false;
    bool m_valuesEditable = false;
    PhaseRowMap m_phaseRows;
};
