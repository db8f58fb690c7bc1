#pragma once

// "数据源": picks one property of one engine object as a process data item.
// Filters 全部 (every object), 仪表 (instruments with their measured
// properties) and 操作 (the operated devices, pumps and valves, with their
// operated properties). Top-level objects are sorted by caption; beneath
// each come its properties, then its child objects with theirs.
//
// Mode 0 picks a data source or sink; mode 1 an instrument's target: it
// offers only 全部 and lists no instruments. The composition flag (honoured
// in mode 1 only) lists only composition and list-composition properties.
// OK takes a property item (in composition mode any property below an
// object, otherwise one without children); anything else shows
// "请选择数据源！" and the dialog stays open.

#include "engine/dialogs/SimuTreePickDlg.h"
#include "platform/afx/AfxTypes.h"

class CSimuProperty;

class CSimuDataItemSelectDlg : public CSimuTreePickDlg {
public:
    static constexpr int IDD = 8035;
    static constexpr DWORD kNoChoice = static_cast<DWORD>(-1);

    enum Filter : int { FILTER_ALL = 1, FILTER_INSTRUMENTS = 2, FILTER_OPERATED = 3 };

    explicit CSimuDataItemSelectDlg(int mode, QWidget* parent = nullptr);

    void SetCompositionOnly(bool compositionOnly) { m_compositionOnly = compositionOnly && m_mode != 0; }
    bool IsCompositionOnly() const { return m_compositionOnly; }

    // The chosen property's ID; kNoChoice until OK takes one.
    DWORD GetChosenPropertyID() const { return m_chosenId; }

protected:
    void FillTree() override;
    bool TakeChoice(QTreeWidgetItem* selected) override;

private:
    bool IsShown(CBaseSimuObject& object) const;
    bool IsListed(CSimuProperty& property) const;
    // The object's properties, then its children with their contents.
    void AddContents(QTreeWidgetItem& item, CBaseSimuObject& object) const;
    void AddProperties(QTreeWidgetItem& parent, const std::vector<CSimuProperty*>& properties) const;

    int m_mode;
    bool m_compositionOnly = false;
    DWORD m_chosenId = kNoChoice;
};
