/*
 * Fills the picker's tree with engine objects and their nested children, and accepts only an item
 * without children as the choice. The filter tests the runtime class of the top-level objects
 * alone. Each item carries its object's pointer, from which the chosen object and its direct
 * parent are recovered.
 */
#include "engine/dialogs/SimuTagBrowseDlg.h"

#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuIndicator.h"
#include "engine/flow/SimuAutoValveGroup.h"
#include "engine/flow/SimuDoublePumpGroup.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuPumpLeft.h"
#include "engine/flow/SimuValve.h"

#include <QTreeWidget>

CSimuTagBrowseDlg::CSimuTagBrowseDlg(QWidget* parent)
    : CSimuTreePickDlg("设备", "设备", {"全部", "仪表", "阀门", "泵"}, parent)
{
}

bool CSimuTagBrowseDlg::IsShown(const CBaseSimuObject& object) const
{
    switch (GetFilter()) {
    case FILTER_INSTRUMENTS:
        return object.IsKindOf(RUNTIME_CLASS(CSimuIndicator));
    case FILTER_VALVES:
        return object.IsKindOf(RUNTIME_CLASS(CSimuValve)) || object.IsKindOf(RUNTIME_CLASS(CSimuAutoValveGroup));
    case FILTER_PUMPS:
        return object.IsKindOf(RUNTIME_CLASS(CSimuPump)) || object.IsKindOf(RUNTIME_CLASS(CSimuPumpLeft)) ||
               object.IsKindOf(RUNTIME_CLASS(CSimuDoublePumpGroup));
    default:
        return true;
    }
}

void CSimuTagBrowseDlg::FillTree()
{
    for (CBaseSimuObject* object : Objects()) {
        // IsShown() is not asked again for the children: under the valve filter a listed group
        // shows its parts whatever their class.
        if (object && IsShown(*object))
            AddChildren(*AppendItem(Root(), object->GetCaption(), object), *object);
    }
}

void CSimuTagBrowseDlg::AddChildren(QTreeWidgetItem& item, const CBaseSimuObject& object)
{
    for (CBaseSimuObject* child : object.GetChildSimuObjectSet()) {
        if (child)
            AddChildren(*AppendItem(item, child->GetCaption(), child), *child);
    }
}

bool CSimuTagBrowseDlg::TakeChoice(QTreeWidgetItem* selected)
{
    if (!selected || selected->childCount() > 0)
        return false;
    auto* object = static_cast<CBaseSimuObject*>(ItemData(*selected));
    // When the filter leaves the tree empty, the current item is the root; it has no children but
    // also no object, so it is refused here.
    if (!object)
        return false;
    m_chosen = object;
    QTreeWidgetItem* parent = selected->parent();
    // The root stands for no object, so a top-level choice has no parent and GetChosenParentID()
    // gives -1.
    m_chosenParent = parent && parent != &Root() ? static_cast<CBaseSimuObject*>(ItemData(*parent)) : nullptr;
    return true;
}

LONG CSimuTagBrowseDlg::GetChosenID() const
{
    return m_chosen ? static_cast<LONG>(m_chosen->GetID()) : -1;
}

LONG CSimuTagBrowseDlg::GetChosenParentID() const
{
    return m_chosenParent ? static_cast<LONG>(m_chosenParent->GetID()) : -1;
}
