#pragma once

// "设备": picks one engine object, or one part of a composite device, for the
// fault settings. Filters 全部, 仪表 (instruments), 阀门 (valves and valve
// groups) and 泵 (pumps and pump groups); top-level objects in registration
// order, each with its child objects beneath. OK takes an item without
// children; a group item shows "请选择数据源！" and the dialog stays open.

#include "engine/dialogs/SimuTreePickDlg.h"
#include "platform/afx/AfxTypes.h"

class CSimuTagBrowseDlg : public CSimuTreePickDlg {
public:
    static constexpr int IDD = 8132;

    enum Filter : int { FILTER_ALL = 1, FILTER_INSTRUMENTS = 2, FILTER_VALVES = 3, FILTER_PUMPS = 4 };

    explicit CSimuTagBrowseDlg(QWidget* parent = nullptr);

    // The object chosen with OK and the object it is a part of (null for a
    // top-level object); both null until OK takes a choice.
    CBaseSimuObject* GetChosenObject() const { return m_chosen; }
    CBaseSimuObject* GetChosenParent() const { return m_chosenParent; }
    // Their IDs; -1 while there is none.
    LONG GetChosenID() const;
    LONG GetChosenParentID() const;

protected:
    void FillTree() override;
    bool TakeChoice(QTreeWidgetItem* selected) override;

private:
    bool IsShown(const CBaseSimuObject& object) const;
    static void AddChildren(QTreeWidgetItem& item, const CBaseSimuObject& object);

    CBaseSimuObject* m_chosen = nullptr;
    CBaseSimuObject* m_chosenParent = nullptr;
};
