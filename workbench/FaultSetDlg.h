#pragma once

// "故障设置": the trainer browses for an engine object, picks one of the
// faults it offers and adds it to the list; each object carries one fault.
// The dialog edits a copy: the caller hands GetFaults to the project and the
// engine on OK.

#include "platform/ui/Dialog.h"
#include "workbench/FaultSetList.h"

class CBaseQuorvel;
class CBaseSimuObject;
class QListWidget;
class QPushButton;

class CFaultSetDlg : public CDialog {
public:
    static constexpr int IDD = 138;

    // A null engine shows empty lists and finds nothing to browse.
    CFaultSetDlg(CBaseQuorvel* engine, std::vector<FaultSetting> faults, QWidget* parent = nullptr);

    const std::vector<FaultSetting>& GetFaults() const { return m_list.GetFaults(); }

    // "设备浏览", "添加故障", "取消故障".
    void OnBrowse();
    void OnAddFault();
    void OnRemoveFault();

    QListWidget& BrowsedObjectList() const { return *m_browsed; }
    QListWidget& ObjectFaultList() const { return *m_objectFaults; }
    QListWidget& AddedFaultList() const { return *m_added; }
    QPushButton& BrowseButton() const { return *m_browse; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& RemoveButton() const { return *m_remove; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

private:
    void FillAddedFaults();

    CBaseQuorvel* m_engine;
    CFaultSetList m_list;
    // What the added-fault lines show, in line order.
    std::vector<CFaultSetList::Line> m_lines;
    CBaseSimuObject* m_browsedObject = nullptr;
    DWORD m_browsedOwner = CFaultSetList::kNoOwner;
    QListWidget* m_browsed;
    QListWidget* m_objectFaults;
    QListWidget* m_added;
    QPushButton* m_browse;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
