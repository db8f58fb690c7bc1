/*
 * Builds a tree of engine objects with their properties and returns the ID of the property the
 * user takes. FillTree selects and sorts the top-level objects, then AddContents and AddProperties
 * descend through child objects and child properties. The mode, the current filter and the
 * composition flag decide what appears, so the flag must be set before the tree is filled. Objects
 * and properties both hang on the items as data, and TakeChoice tells them apart by runtime class.
 */
#include "engine/dialogs/SimuDataItemSelectDlg.h"

#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/flow/SimuAutoValveGroup.h"
#include "engine/flow/SimuDoublePumpGroup.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuPumpLeft.h"
#include "engine/flow/SimuPumpOfVacuum.h"
#include "engine/flow/SimuPumpOfVacuumLeft.h"
#include "engine/flow/SimuValve.h"
#include "engine/flow/SimuValve_ShutOff.h"
#include "platform/afx/Cp936.h"
#include "processdata/ProcessDataItem.h"

#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace {

constexpr int kMeasuredItemType = 1;
constexpr int kOperatedItemType = 2;

bool IsInstrument(const CBaseSimuObject& object)
{
    // IsKindOf also accepts derived classes, so specialised indicators count as instruments too.
    return object.IsKindOf(RUNTIME_CLASS(CSimuIndicator));
}

// The pumps and valves whose settings an operator changes.
bool IsOperatedDevice(const CBaseSimuObject& object)
{
    static const std::array<const CRuntimeClass*, 8> operated = {
        RUNTIME_CLASS(CSimuPump),          RUNTIME_CLASS(CSimuPumpLeft),         RUNTIME_CLASS(CSimuValve),
        RUNTIME_CLASS(CSimuAutoValveGroup), RUNTIME_CLASS(CSimuDoublePumpGroup), RUNTIME_CLASS(CSimuPumpOfVacuum),
        RUNTIME_CLASS(CSimuPumpOfVacuumLeft), RUNTIME_CLASS(CSimuValve_ShutOff)};
    return std::any_of(operated.begin(), operated.end(),
                       [&](const CRuntimeClass* runtimeClass) { return object.IsKindOf(runtimeClass); });
}

bool IsComposition(const CSimuProperty& property)
{
    return property.IsKindOf(RUNTIME_CLASS(CSimuPropertyComposition)) ||
           property.IsKindOf(RUNTIME_CLASS(CSimuPropertyListComposition));
}

// The caption as the project file spells it (CP936), letters in lower case:
// Chinese captions sort in the order of that code page.
std::string SortKeyOf(const CString& caption)
{
    // A caption that CP936 cannot encode falls back to its UTF-8 bytes, so it still gets a usable
    // key.
    std::string key = cp936::CanEncode(caption.GetString()) ? cp936::FromUtf8(caption.GetString())
                                                            : std::string(caption.GetString());
    std::transform(key.begin(), key.end(), key.begin(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Only bytes below 0x80 are lowered. The unsigned cast matters because std::tolower is
        // undefined for negative values, which a plain char may hold.
        return byte < 0x80 ? static_cast<char>(std::tolower(byte)) : c;
    });
    return key;
}

} // namespace

CSimuDataItemSelectDlg::CSimuDataItemSelectDlg(int mode, QWidget* parent)
    : CSimuTreePickDlg("数据源", "组件", {"全部", "仪表", "操作"}, parent), m_mode(mode)
{
    // An instrument's target is chosen from all non-instruments, so the two narrower filters have
    // no use in this mode.
    if (m_mode == 1) {
        FilterButton(FILTER_INSTRUMENTS).hide();
        FilterButton(FILTER_OPERATED).hide();
    }
}

bool CSimuDataItemSelectDlg::IsShown(CBaseSimuObject& object) const
{
    switch (GetFilter()) {
    case FILTER_INSTRUMENTS:
        return IsInstrument(object);
    case FILTER_OPERATED:
        // The instrument test comes first, so no object appears under both narrower filters.
        return !IsInstrument(object) && IsOperatedDevice(object);
    default:
        return m_mode != 1 || !IsInstrument(object);
    }
}

bool CSimuDataItemSelectDlg::IsListed(CSimuProperty& property) const
{
    // The composition flag overrides the filter: a property is then judged by its class alone and
    // its data item type is ignored.
    if (m_compositionOnly)
        return IsComposition(property);
    switch (GetFilter()) {
    case FILTER_INSTRUMENTS:
        return property.GetDataItemType() == kMeasuredItemType;
    case FILTER_OPERATED:
        return property.GetDataItemType() == kOperatedItemType;
    default:
        return true;
    }
}

void CSimuDataItemSelectDlg::FillTree()
{
    std::vector<std::pair<std::string, CBaseSimuObject*>> shown;
    for (CBaseSimuObject* object : Objects()) {
        if (object && IsShown(*object))
            shown.emplace_back(SortKeyOf(object->GetCaption()), object);
    }
    // Only the keys are compared, so objects whose captions differ just in ASCII case keep their
    // order from Objects(). Comparing whole pairs would order such ties by pointer value.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, object] : shown)
        AddContents(*AppendItem(Root(), object->GetCaption(), object), *object);
}

void CSimuDataItemSelectDlg::AddContents(QTreeWidgetItem& item, CBaseSimuObject& object) const
{
    // Properties are added before child objects, so they stand first under each object; children
    // follow in the order of their set, unsorted.
    AddProperties(item, object.GetPropertySet());
    for (CBaseSimuObject* child : object.GetChildSimuObjectSet()) {
        if (child)
            AddContents(*AppendItem(item, child->GetCaption(), child), *child);
    }
}

void CSimuDataItemSelectDlg::AddProperties(QTreeWidgetItem& parent,
                                           const std::vector<CSimuProperty*>& properties) const
{
    for (CSimuProperty* property : properties) {
        // A property that is not listed takes its whole subtree with it, since its children are
        // reached only through its own item.
        if (!property || !IsListed(*property))
            continue;
        QTreeWidgetItem* item = AppendItem(parent, property->GetName(), property);
        // In composition mode the descent stops at the composition itself, so its parts are not
        // offered as targets.
        if (!m_compositionOnly && property->hasChildProperty())
            AddProperties(*item, property->GetChildPropertySet());
    }
}

bool CSimuDataItemSelectDlg::TakeChoice(QTreeWidgetItem* selected)
{
    if (!selected)
        return false;
    if (m_compositionOnly) {
        // Refuses the root and the top-level objects; a child object deeper down passes here and
        // is stopped by the class test below.
        if (selected == &Root() || selected->parent() == &Root())
            return false;
    } else if (selected->childCount() > 0) {
        // An item with children is a heading here, so only a leaf can be taken.
        return false;
    }
    CObject* data = ItemData(*selected);
    // An object without properties or children is a leaf too, so the class must be checked before
    // the cast to CSimuProperty.
    if (!data || !data->IsKindOf(RUNTIME_CLASS(CSimuProperty)))
        return false;
    // Written only after all tests pass, so a refused choice leaves the earlier ID, or kNoChoice,
    // in place.
    m_chosenId = static_cast<CSimuProperty*>(data)->GetID();
    return true;
}
