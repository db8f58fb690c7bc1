#pragma once

// The workbench with a new project that holds the engine and the process
// diagram, and helpers that draw on the diagram as the editor does.

#include "tests/workbench/WorkbenchFixture.h"
#include "tests/workbench/diagram/PMDTestDeviceShape.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "workbench/ProcessModeler.h"
#include "workbench/VelmoraDoc.h"
#include "workbench/diagram/PMDBaseLink.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/PMDDoc.h"
#include "workbench/diagram/PMDPortShape.h"

#include <QUndoStack>

class PMDProjectTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        NewProjectSettings settings = Settings("流程图");
        settings.modules.Set(ProjectModule::Modeler);
        AddModules(settings.modules);
        ASSERT_TRUE(m_app.CreateProject(settings));
        ASSERT_NE(Model(), nullptr);
    }

    // Further modules of the project besides the engine and the modeler.
    virtual void AddModules(ProjectModuleFlags&) {}

    CMarvoltSimuEngine* Engine() const { return Project()->GetEngine(); }
    CPMDDataModel* Model() const { return Project()->GetPMDDataModel(); }
    CPMDDoc* Doc() const { return Project()->GetModeler()->GetActiveDoc(); }

    // A bound shape put on the diagram as one undoable step, as the factory
    // and the paste do.
    template <typename Shape>
    Shape* Place(std::unique_ptr<Shape> shape)
    {
        Shape* placed = shape.get();
        Model()->AddBoundShape(placed);
        std::vector<std::unique_ptr<CFODrawShape>> shapes;
        shapes.push_back(std::move(shape));
        Model()->AddShapes(std::move(shapes));
        return placed;
    }
    // A device shape dropped on the diagram.
    CPMDTestDeviceShape* AddDevice(int left, int top, SIMUOBJECT_TYPE type = SIMUOBJECT_VALVE)
    {
        auto shape = std::make_unique<CPMDTestDeviceShape>(type);
        CRect box(left, top, left + 40, top + 40);
        shape->Create(box);
        return Place(std::move(shape));
    }
    static CPMDPortShape* Inlet(const CPMDTestDeviceShape* shape)
    {
        return dynamic_cast<CPMDPortShape*>(shape->GetPortAt(0));
    }
    static CPMDPortShape* Outlet(const CPMDTestDeviceShape* shape)
    {
        return dynamic_cast<CPMDPortShape*>(shape->GetPortAt(1));
    }
    CPMDBaseLink* Join(CPMDPortShape* from, CPMDPortShape* to)
    {
        return dynamic_cast<CPMDBaseLink*>(
            Model()->AddLinkShape(PMD_COMP_PIPE, {from->GetSpotPoint(), to->GetSpotPoint()}, from, to, 0));
    }
    // Saves the project, closes it and opens its file again.
    void ReopenProject()
    {
        ASSERT_EQ(Project()->Save(), 1);
        const CString path = Project()->GetDocument()->GetPathName();
        ASSERT_TRUE(m_app.CloseProject());
        ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
    }
    int UndoSteps() const { return Model()->GetUndoStack()->count(); }

    // Every device, stream, instrument and switch the engine lists is also
    // in its object list (so it is saved) and the other way round (so it is
    // simulated or read).
    void ExpectEngineListsAgree() const
    {
        const CMarvoltSimuEngine& engine = *Engine();
        std::size_t listed = 0;
        const auto expectKept = [&](CBaseSimuObject* object) {
            EXPECT_EQ(Engine()->GetSimuObjectByID(object->GetID()), object);
            ++listed;
        };
        for (CSimuConnDevice* device : engine.GetSimuDeviceList()) expectKept(device);
        for (CSimuStream* stream : engine.GetSimuStreamList()) expectKept(stream);
        for (CBaseSimuObject* indicator : engine.GetIndicatorList()) expectKept(indicator);
        for (CBaseSimuObject* simuSwitch : engine.GetSwitchList()) expectKept(simuSwitch);
        EXPECT_EQ(listed, engine.GetSimuObjectCount());
    }
};
