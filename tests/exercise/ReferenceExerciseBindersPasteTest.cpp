// Every kind of shape or block of the reference exercise that carries
// settings or names a process data item, copied and pasted into the same
// project and into another: each carries the settings its copy operation
// copies, whatever became of the project it was copied in, and binds its
// own item in the same project and none of another project's.

#include "tests/exercise/ReferenceExerciseCopyTest.h"

#include "tests/support/exercise/ReferenceExercise.h"
#include "tests/support/qt/Screenshot.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/ExtDataModel.h"
#include "controllogic/ui/SLBlockShape.h"
#include "controllogic/ui/WendrelDoc.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuSource.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuTank.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/ui/FrameWnd.h"
#include "workbench/ProcessModeler.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/PMDDeviceShape.h"
#include "workbench/diagram/PMDDoc.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"
#include "workbench/diagram/shapes/PMDTextIndicatorShape.h"


#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Runs one parameterised test over a table of rows, where a row picks out one shape by a predicate
// and reads what it carries as text. The test copies that shape through its view, pastes it beside
// the original, then closes the project, creates another and pastes the same copy again. The
// helpers ask for the current project at the time of the call, so the same code serves both
// projects. What the original carried is read into text before the switch, because its shape goes
// with its project.
enum class Module { Diagram, Dcs, ControlLogic };

// What a shape or block carries: its caption, its settings and what it
// binds, as text.
struct Carried {
    // Compared only in rows whose captionSuffix is not null; the others leave it empty or unread.
    CString caption;
    // Must come out the same in both pastes, so a row puts in only what its copy operation
    // carries.
    CString settings;
    // An ID, a tag or a phrase, never a pointer, so that it can still be compared after the copied
    // shape's project is closed.
    CString binding;
};

// In captionSuffix, null and "" differ: null skips the caption check, while "" requires the
// caption to be pasted unchanged. The reader in carried dereferences its casts unchecked, so it
// may be given only a shape that isIt accepted or a paste of one.
struct BinderRow {
    // The test's name.
    const char* name;
    // Selects both the model that is searched and counted and the view that copies and pastes.
    Module module;
    // Tried on the module's shapes in turn until one matches, so it must answer false, not fail,
    // for shapes of other kinds.
    std::function<bool(CFODrawShape&)> isIt;
    // Called three times in a test: on the original, on the paste beside it and on the paste in
    // the other project.
    std::function<Carried(CFODrawShape&)> carried;
    // What a paste appends to the caption; null: the caption is not
    // carried (a new object's default).
    const char* captionSuffix;
    // What the copy binds in another project; null: what it binds there is
    // what it bound (a name, or its own new engine object).
    const char* bindingElsewhere;
};

// %g keeps six significant digits, so 0.5 gives "0.5" and 1234567 gives "1.23457e+06"; smaller
// differences do not show in a comparison. Flags and enumerators passed here print as their
// number, true as "1".
CString Number(double value)
{
    CString text;
    text.Format("%g", value);
    return text;
}

// Widening to long long keeps the sign of the source type: an int of -1 prints "-1", while an
// unsigned 32-bit value with all bits set prints "4294967295". The table's expected bindings rely
// on this difference.
CString Whole(long long value)
{
    CString text;
    text.Format("%lld", value);
    return text;
}

// Null for a shape that is no device shape, which IsDevice and OwnDevice both accept as "no
// device".
CSimuConnDevice* DeviceOf(CFODrawShape& shape)
{
    const auto* device = dynamic_cast<CPMDDeviceShape*>(&shape);
    return device != nullptr ? device->GetDevice() : nullptr;
}

// A device shape stands for a device of the open project's engine, its own.
CString OwnDevice(CFODrawShape& shape)
{
    CSimuConnDevice* device = DeviceOf(shape);
    CMarvoltSimuEngine* engine = GetCurrentProject()->GetEngine();
    // Comparing the pointer as well as looking up the ID matters: a device of another engine could
    // have an ID that is also in use here. The null test comes first because GetID needs a device.
    // The text names no particular device, so it reads the same in both projects.
    return device != nullptr && engine->GetSimuDeviceByID(device->GetID()) == device ? "本项目的设备" : "无设备";
}

// Type and caption must both match. A null from DeviceOf stays null through the dynamic_cast, so
// shapes without a device are simply refused.
template <typename Device>
bool IsDevice(CFODrawShape& shape, const char* caption)
{
    auto* device = dynamic_cast<Device*>(DeviceOf(shape));
    return device != nullptr && device->GetCaption() == caption;
}

// Writes each phase as number:fraction[caption=value ]. A phase 0 of fraction 1 holding only a
// material captioned A at 1 becomes "0:1[A=1 ]". Materials go in by caption, since their objects
// differ from project to project.
CString CompositionOf(CSimuConnDevice& device)
{
    CString text;
    for (const PhaseMaterialSet& phase : *device.GetMixPMaterialSet(nullptr)) {
        text += Number(phase.phase) + ":" + Number(phase.fraction) + "[";
        for (const auto& [material, value] : *phase.composition)
            text += material->GetCaption() + "=" + Number(value) + " ";
        text += "]";
    }
    return text;
}

// Null both for other shapes and for an instrument without an indicator; the LI201 searches test
// for it before they ask for a tag.
CSimuIndicator* IndicatorOf(CFODrawShape& shape)
{
    auto* instrument = dynamic_cast<CPMDInstrumentIndicatorShape*>(&shape);
    return instrument != nullptr ? instrument->GetIndicator() : nullptr;
}

// Inside this template, Module is the block type asked for and hides the enum of the same name. A
// shape without a module of that type gives null.
template <typename Module>
Module* ModuleOf(CFODrawShape& shape)
{
    return dynamic_cast<Module*>(shape.GetSLModule());
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in BinderRow's namespace;
// without it a failing row would be printed as raw bytes.
void PrintTo(const BinderRow& row, std::ostream* out) { *out << row.name; }

// A null last entry expects the original's binding text in the other project too. That suits the
// device rows, whose OwnDevice text is worked out against whichever project is current.
const BinderRow kBinders[] = {
    {"ValveFV201", Module::Diagram, [](CFODrawShape& s) { return IsDevice<CSimuValve>(s, "FV201"); },
     [](CFODrawShape& s) {
         // The reference cast throws std::bad_cast if the pasted device is not a valve, which
         // fails the test.
         auto& valve = dynamic_cast<CSimuValve&>(*DeviceOf(s));
         return Carried{valve.GetCaption(),
                        "Kv " + Number(valve.GetKv()) + " 开度 " + Number(valve.GetOpening()) + " " +
                            valve.GetCharacteristic(),
                        OwnDevice(s)};
     },
     "新的复制", nullptr},
    {"Feed201WithItsComposition", Module::Diagram,
     [](CFODrawShape& s) { return IsDevice<CSimuSource>(s, "原料201"); },
     [](CFODrawShape& s) {
         CSimuConnDevice& feed = *DeviceOf(s);
         return Carried{feed.GetCaption(),
                        Number(feed.Temperature(nullptr)) + " ℃ " + Number(feed.Pressure(nullptr)) + " Pa " +
                            CompositionOf(feed),
                        OwnDevice(s)};
     },
     "新的复制", nullptr},
    // A tank's paste copies none of its settings: it is a new tank.
    {"TankV201", Module::Diagram, [](CFODrawShape& s) { return IsDevice<CSimuTank>(s, "V201"); },
     [](CFODrawShape& s) { return Carried{"", "", OwnDevice(s)}; }, nullptr, nullptr},
    {"InstrumentLI201", Module::Diagram,
     [](CFODrawShape& s) { return IndicatorOf(s) != nullptr && IndicatorOf(s)->GetTag() == "LI201"; },
     [](CFODrawShape& s) {
         // The binding is the ID of the property the indicator shows. A paste in the other project
         // must read "0" there, although the tag and the limits come along.
         CSimuIndicator& indicator = *IndicatorOf(s);
         return Carried{indicator.GetCaption(),
                        indicator.GetTag() + " " + indicator.GetUnitText() + " " + Number(indicator.GetLowLimit()) +
                            ".." + Number(indicator.GetUpLimit()) + " 偏差 " + Number(indicator.GetFaultType()),
                        Whole(indicator.GetSimuGlobalProperty_ID())};
     },
     "新的复制", "0"},
    // The display label the fixture places beside V201.
    {"DisplayLabel", Module::Diagram, [](CFODrawShape& s) { return dynamic_cast<CPMDTextIndicatorShape*>(&s) != nullptr; },
     [](CFODrawShape& s) {
         // The binding is the label's data item ID, -1 when it has none. The label has no caption
         // to compare, so that field stays empty.
         auto& label = dynamic_cast<CPMDTextIndicatorShape&>(s);
         return Carried{"", label.GetPrefix() + " " + label.GetUnit(), Whole(label.GetDataItemID())};
     },
     nullptr, "-1"},
    {"DcsInstrumentLI201", Module::Dcs,
     [](CFODrawShape& s) {
         auto* instrument = dynamic_cast<CDataInstrumentShape*>(&s);
         return instrument != nullptr && instrument->m_strTag == "LI201";
     },
     [](CFODrawShape& s) {
         // The tag stands in for the caption, and the "" suffix requires it to be pasted as it
         // was. The unbound ID here is the largest unsigned 32-bit number, not -1.
         auto& instrument = dynamic_cast<CDataInstrumentShape&>(s);
         return Carried{instrument.m_strTag,
                        instrument.m_strItemUnit + " " + instrument.m_strDisplayUnit + " " +
                            Number(instrument.m_dBarHigh) + " HH " + Number(instrument.m_dHighHighLimit),
                        Whole(instrument.m_dwDataItemID)};
     },
     "", "4294967295"},
    {"DataSource", Module::ControlLogic, [](CFODrawShape& s) { return ModuleOf<CSLPlugInPortModule>(s) != nullptr; },
     [](CFODrawShape& s) {
         // ID and caption are joined by a space, so the expected "-1 " with its trailing space
         // means no item and an empty caption.
         auto& source = *ModuleOf<CSLPlugInPortModule>(s);
         return Carried{"", "", Whole(source.GetItemID()) + " " + source.GetCaption()};
     },
     nullptr, "-1 "},
    {"DataOutput", Module::ControlLogic,
     [](CFODrawShape& s) { return ModuleOf<CSLPlugOutPortModule>(s) != nullptr; },
     [](CFODrawShape& s) {
         auto& output = *ModuleOf<CSLPlugOutPortModule>(s);
         return Carried{"",
                        Number(output.GetLowerLimit()) + ".." + Number(output.GetUpperLimit()) + " 增量 " +
                            Number(output.IsIncrement()),
                        Whole(output.GetItemID()) + " " + output.GetCaption()};
     },
     nullptr, "-1 "},
    // A controller names its DCS record by its tag, which a paste keeps.
    {"PidController", Module::ControlLogic,
     [](CFODrawShape& s) { return ModuleOf<CSLPIDCtrlModule>(s) != nullptr; },
     [](CFODrawShape& s) {
         // The tag is the binding, and it is a name instead of an ID, so the same text is expected
         // in both projects.
         auto& pid = *ModuleOf<CSLPIDCtrlModule>(s);
         return Carried{"",
                        "Kc " + Number(pid.GetKc()) + " Ti " + Number(pid.GetTi()) + " PV " +
                            Number(pid.GetPVLow()) + ".." + Number(pid.GetPVHigh()) + " " + Number(pid.GetAction()),
                        pid.GetTag()};
     },
     nullptr, nullptr},
};

// Adds to the opened exercise the helpers that reach a module's model and view, paste, switch
// projects and compare. They hold no state of their own.
class ReferenceExerciseBindersPasteTest : public ReferenceExerciseCopyTest, public testing::WithParamInterface<BinderRow> {
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp only returns from that function; without this wrapper
        // the lines below would run with no project open.
        ASSERT_NO_FATAL_FAILURE(ReferenceExerciseCopyTest::SetUp());
        // A display label of V201's level, as the modeller adds one.
        CFODrawShapeList shapes = ModelOf(Module::Diagram)->GetFormObjects();
        // The label is to be bound to the property LI201 shows, so the instrument has to be found
        // first.
        const auto instrument = std::find_if(shapes.begin(), shapes.end(), [](CFODrawShape* s) {
            return IndicatorOf(*s) != nullptr && IndicatorOf(*s)->GetTag() == "LI201";
        });
        ASSERT_NE(instrument, shapes.end());
        CRect box(40, 20, 240, 40);
        // The label is added whichever row runs, and the test's search of the diagram comes later,
        // so the DisplayLabel row finds it.
        auto* label = dynamic_cast<CPMDTextIndicatorShape*>(
            Project()->GetPMDDataModel()->AddShapeByType(CPMDTextIndicatorShape::kShapeType, box));
        ASSERT_NE(label, nullptr);
        label->SetPrefix("V201液位");
        label->SetUnit("%");
        label->SetDataItemID(static_cast<int>(IndicatorOf(**instrument)->GetSimuGlobalProperty_ID()));
    }

    // Takes the active diagram, DCS page 0 or the first control logic document. None of these is
    // checked, so a project must have them before this is called; OpenAnotherProject adds page 0
    // for that reason.
    static CFODataModel* ModelOf(Module module)
    {
        CVelmoraProject* project = GetCurrentProject();
        switch (module) {
        case Module::Diagram:
            return project->GetModeler()->GetActiveDoc()->GetPMDDataModel();
        case Module::Dcs:
            return CHaldrin::GetDCSDocumentManager()->FindPage(0)->GetDataModel();
        case Module::ControlLogic:
            return project->GetControlLogic()->GetDocuments().front()->GetExtDataModel();
        }
        return nullptr;
    }
    static CFODrawView* ViewOf(Module module)
    {
        CVelmoraProject* project = GetCurrentProject();
        switch (module) {
        case Module::Diagram:
            return dynamic_cast<CFODrawView*>(project->GetModeler()->GetActiveDoc()->GetFirstView());
        case Module::Dcs:
            // The page is shown before its view is asked for, so getting the DCS view also changes
            // what is on screen.
            CHaldrin::GetDCSDocumentManager()->ShowPage(0);
            return CHaldrin::GetDCSDocumentManager()->FindPage(0)->GetPageView();
        case Module::ControlLogic:
            return dynamic_cast<CFODrawView*>(project->GetControlLogic()->GetDocuments().front()->GetFirstView());
        }
        return nullptr;
    }
    static CFODrawShape* Paste(Module module)
    {
        CFODataModel& model = *ModelOf(module);
        const int before = model.GetShapeCount();
        ViewOf(module)->OnFOPEditPaste();
        // The new shape is expected at the end of the list: with 12 shapes before and 13 after, it
        // is the one at index 12. Adding none or several gives null, which the test's assertions
        // stop at.
        return model.GetShapeCount() == before + 1 ? model.GetShapeAt(before) : nullptr;
    }
    // Another project with the same modules, whose engine holds enough
    // devices that the copied IDs name items of its own.
    void OpenAnotherProject(DWORD copiedIDs)
    {
        ASSERT_TRUE(m_app.CloseProject());
        NewProjectSettings settings = Settings("另一个装置");
        for (ProjectModule module : {ProjectModule::Modeler, ProjectModule::ControlLogic, ProjectModule::Dcs})
            settings.modules.Set(module);
        ASSERT_TRUE(m_app.CreateProject(settings));
        CMarvoltSimuEngine& engine = *Project()->GetEngine();
        // Raises this engine's property IDs past the highest one of the closed project. With a
        // last ID of 500 there, valves are added until it is at least 501 here. A paste that
        // wrongly kept its ID could then meet a real item, not just a gap.
        while (engine.GetLastPropertyID() <= copiedIDs)
            engine.AddSimuDevice(engine.CreateSimuDeviceByTypeID(SIMUOBJECT_VALVE));
        ASSERT_TRUE(CHaldrin::GetDCSDocumentManager()->AddPage(0));
    }
    static void ExpectCarried(const BinderRow& row, const Carried& copied, const Carried& pasted, bool elsewhere)
    {
        if (row.captionSuffix != nullptr) {
            EXPECT_EQ(pasted.caption, copied.caption + row.captionSuffix);
        }
        EXPECT_EQ(pasted.settings, copied.settings);
        // An indicator bound to ID 37 must give "37" in the same project and "0" in another. Rows
        // without an entry for elsewhere expect the original's text in both.
        const CString binding = elsewhere && row.bindingElsewhere != nullptr ? CString(row.bindingElsewhere) : copied.binding;
        EXPECT_EQ(pasted.binding, binding) << (elsewhere ? "in another project" : "in the same project");
    }
};

TEST_P(ReferenceExerciseBindersPasteTest, CarriesItsSettingsAndBindsItsOwnItemOrNone)
{
    const BinderRow& row = GetParam();
    CFODrawShapeList shapes = ModelOf(row.module)->GetFormObjects();
    const auto found = std::find_if(shapes.begin(), shapes.end(), [&row](CFODrawShape* s) { return row.isIt(*s); });
    ASSERT_NE(found, shapes.end());
    // Read before anything is pasted or closed; after OpenAnotherProject the found shape must not
    // be touched.
    const Carried copied = row.carried(**found);
    // The copy command takes no argument and works on the view's selection, so the shape is
    // selected first.
    ViewOf(row.module)->SelectShape(*found);
    ViewOf(row.module)->OnFOPEditCopy();

    CFODrawShape* same = Paste(row.module);
    ASSERT_NE(same, nullptr);
    ExpectCarried(row, copied, row.carried(*same), false);

    // The argument is evaluated before the call closes the project, and it also counts the
    // properties the first paste may have added.
    ASSERT_NO_FATAL_FAILURE(OpenAnotherProject(Project()->GetEngine()->GetLastPropertyID()));
    // Nothing is copied again, so this paste depends on copied data that outlives the closed
    // project.
    CFODrawShape* elsewhere = Paste(row.module);
    ASSERT_NE(elsewhere, nullptr);
    ExpectCarried(row, copied, row.carried(*elsewhere), true);
    ViewOf(row.module)->GetParentFrame()->ActivateFrame();
    // The row's name keeps the rows from overwriting one another's picture.
    const std::string screenshot = std::string("pasted-into-another-project-") + row.name + ".png";
    EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), screenshot.c_str()));
}

// The row names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Binders, ReferenceExerciseBindersPasteTest, testing::ValuesIn(kBinders),
                         [](const testing::TestParamInfo<BinderRow>& info) { return std::string(info.param.name); });

} // namespace
