/*
 * Follows a source's edited pressure and composition from the property dialog to the stream it
 * feeds. The fixture fills the material and equation banks, links a water source to a sink by a
 * pipe and registers the dialog service. The test edits both properties through the dialog, then
 * initialises the engine and runs one step, because the stream line is where the new values must
 * appear. Finally it looks at the source's own property tree for the added component.
 */
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuObjectType.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/thermo/SimuEquationBank.h"
#include "platform/grid/DataGrid.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/workbench/NextModalDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A source joined to a sink by a pipe, with the dialog service installed.
class SourceConfigureTest : public ::testing::Test {
protected:
    SourceConfigureTest()
    {
        // The banks must be filled before the source is set up, since the water looked up for its
        // composition comes from them.
        EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank());
        source = static_cast<CSimuSource*>(m_engine->CreateSimuDeviceByTypeID(SIMUOBJECT_SOURCE));
        m_engine->AddSimuDevice(source);
        source->SetPhaseMaterialFraction(Material(WATER), MATERIAL_PHASE_LIQUID, 1.0);
        auto* sink = static_cast<CSimuSink*>(m_engine->CreateSimuDeviceByTypeID(SIMUOBJECT_SINK));
        m_engine->AddSimuDevice(sink);
        CSimuStream* pipe = m_engine->CreateSimuStreamByTypeID(SIMUOBJECT_STREAM);
        m_engine->LinkDeviceWithStream(source->GetConnPointByIndex(0), sink->GetConnPointByIndex(0), pipe);
        CSimuEngineDialogs::Install(&m_service);
    }
    ~SourceConfigureTest() override { CSimuEngineDialogs::Install(nullptr); }

    CSimuMaterial* Material(UINT id) const { return m_engine->GetSimuMaterial(id); }

    // Declared ahead of the service and the source pointer, so the engine exists before the
    // constructor body uses it and outlives the service.
    PublishedEngine<CMarvoltSimuEngine> m_engine;
    CEngineDialogService m_service{nullptr};
    CSimuSource* source = nullptr;
};

// Looks through the object's own property set without descending into children, and returns the
// first match or nullptr when no name is equal.
CSimuProperty* PropertyNamed(CBaseSimuObject& object, const char* name)
{
    for (CSimuProperty* property : object.GetPropertySet()) {
        if (property->GetName() == CString(name))
            return property;
    }
    return nullptr;
}

TEST_F(SourceConfigureTest, EditedPressureAndCompositionReachTheNextStep)
{
    WhenNextModalOpens<CSimuObjectPropertyConfgDlg>([this](CSimuObjectPropertyConfgDlg& dialog) {
        dialog.Tree().setCurrentItem(dialog.FindItem(PropertyNamed(*source, "压力")));
        // The value edit and OnApply act on the tree's current item, so the pressure is applied
        // before the selection moves on to the composition.
        dialog.ValueEdit().setText("250000");
        dialog.OnApply();

        dialog.Tree().setCurrentItem(dialog.FindItem(PropertyNamed(*source, "组份")));
        dialog.Collection().AddMaterial(*Material(NITROGEN), MATERIAL_PHASE_LIQUID);
        // Shares that "关闭" scales to a whole.
        dialog.Grid().SetTextMatrix(2, 2, "3");
        // Row 2 is water and row 3 the nitrogen just added. Shares of 3 and 1 add up to 4, so the
        // stream must carry 3/4 = 0.75 water and 1/4 = 0.25 nitrogen.
        dialog.Grid().SetTextMatrix(3, 2, "1");
        dialog.OnApply();
        dialog.CloseButton().click();
    });
    source->DoConfigure();

    ASSERT_TRUE(m_engine->DoInitialize());
    m_engine->DoSimulationOnce(1.0);
    const CSimuStreamLine* line = source->GetConnPointByIndex(0)->GetLinkStreamLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPressure(), 250000.0);
    const MaterialSet* liquid = line->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    ASSERT_NE(liquid, nullptr);
    EXPECT_EQ(*liquid, (MaterialSet{{Material(WATER), 0.75}, {Material(NITROGEN), 0.25}}));
    // The source's composition property lists the new component.
    auto* composition = static_cast<CSimuPropertyListComposition*>(PropertyNamed(*source, "组份"));
    // Asserted first because the next line calls through this child to look for nitrogen.
    ASSERT_NE(composition->GetChildProperty(MATERIAL_PHASE_LIQUID), nullptr);
    EXPECT_NE(composition->GetChildProperty(MATERIAL_PHASE_LIQUID)->GetMaterialProperty(NITROGEN), nullptr);
}

} // namespace
