#pragma once

// A small published plant for the pick dialogs, registered in this order:
// the valve "V101", the pump group "P201" (主泵, 备泵 and their four
// valves), the source "A进料" holding water, and the instruments "FI101" and
// "LI102" (LI102's reading is made an operated item, so it has no measured
// property). Sorted by caption they read A进料, FI101, LI102, P201, V101.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSource.h"
#include "engine/flow/SimuDoublePumpGroup.h"
#include "engine/flow/SimuValve.h"
#include "engine/thermo/BuiltInMaterials.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/SimuEquationBank.h"
#include "platform/ui/QtText.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTreeWidgetItem>

#include <vector>

class PickerPlantTest : public testing::Test {
protected:
    PickerPlantTest()
    {
        EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank());
        m_valve = AddDevice<CSimuValve>(SIMUOBJECT_VALVE, "V101");
        m_group = AddDevice<CSimuDoublePumpGroup>(SIMUOBJECT_DOUBLE_PUMP_GROUP, "P201");
        m_source = AddDevice<CSimuSource>(SIMUOBJECT_SOURCE, "A进料");
        m_source->SetPhaseMaterialFraction(m_engine->GetSimuMaterial(kWaterMaterialID), MATERIAL_PHASE_LIQUID, 1.0);
        m_flow = AddIndicator("FI101");
        m_level = AddIndicator("LI102");
        m_level->GetPropertyByIndex(0)->SetDataItemType(2);
    }

    std::vector<CBaseSimuObject*> Objects() const
    {
        const auto& list = m_engine->GetSimuObjectList();
        return {list.begin(), list.end()};
    }

    static QStringList ChildTexts(const QTreeWidgetItem& item)
    {
        QStringList texts;
        for (int n = 0; n < item.childCount(); ++n)
            texts << item.child(n)->text(0);
        return texts;
    }

    // The child of item with that text; the test fails when there is none.
    static QTreeWidgetItem* Child(QTreeWidgetItem& item, const char* text)
    {
        for (int n = 0; n < item.childCount(); ++n) {
            if (item.child(n)->text(0) == QString::fromUtf8(text))
                return item.child(n);
        }
        ADD_FAILURE() << "no item " << text << " under " << item.text(0).toStdString();
        return &item;
    }

    static constexpr UINT kWaterMaterialID = 3;

    PublishedEngine<CMarvoltSimuEngine> m_engine;
    CSimuValve* m_valve;
    CSimuDoublePumpGroup* m_group;
    CSimuSource* m_source;
    CSimuIndicator* m_flow;
    CSimuIndicator* m_level;

private:
    template <typename Device>
    Device* AddDevice(SIMUOBJECT_TYPE type, const char* caption)
    {
        auto* device = static_cast<Device*>(m_engine->CreateSimuDeviceByTypeID(type));
        m_engine->AddSimuDevice(device);
        device->SetCaption(caption);
        return device;
    }

    CSimuIndicator* AddIndicator(const char* caption)
    {
        auto* indicator = static_cast<CSimuIndicator*>(m_engine->CreateSimuIndicatorByTypeID(SIMUOBJECT_INDICATOR));
        indicator->SetCaption(caption);
        return indicator;
    }
};
