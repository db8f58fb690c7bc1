/*
 * Checks the equipment pictures of the diagram against a table of expected facts and follows them
 * through construction, placing, copying, storing, reading and drawing. The table drives the tests
 * that loop over the classes, while single classes such as the pump and the tank serve the
 * detailed ones. A newly built shape holds a device the engine does not list; Create lists it and
 * makes the ports, so tests that need ports or a listed device call Create first. Where calls to
 * the device matter, a recording device is registered for the engine type before the shape is
 * built.
 */
#include "tests/workbench/diagram/PMDProjectFixture.h"
#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/diagram/shapes/PaintedShape.h"
#include "tests/workbench/diagram/shapes/RecordingDevice.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/File.h"
#include "platform/grid/DataGrid.h"
#include "platform/diagramkit/FOPCanvasCore.h"
#include "platform/diagramkit/ProgramFolder.h"
#include "workbench/diagram/PMDShapeTable.h"
#include "workbench/diagram/shapes/PMDEquipmentShapes.h"
#include "workbench/diagram/shapes/PMDShapeConnPointConfgDlg.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

// One row of expected values. The scheme letter becomes the enum value by subtracting 'A', so
// PMDDblClickScheme has to number its schemes from A = 0 without gaps up to G = 6.
struct CatalogueRow {
    const char* className;
    // Compared with GetType() and also passed to DoCreateShapeByType, so the one number has to fit
    // both the built shape and the factory.
    UINT kitType;
    // A value of -1 matches traits without an engine type. Such a class must not derive from
    // CPMDEquipmentShape, and the tests that need a device skip its row.
    int engineType;  // -1: bound to nothing
    char scheme;
    // Whether the class accepts a stored schema number other than its own. A change here alters
    // which older records can be read, because a class that is not versionable throws on them.
    bool versionable;
};

// The equipment picture classes as the project file and the tool box know them.
const CatalogueRow kCatalogue[] = {
    {"CPMDValveShape", 1301, 3, 'A', true},
    {"CPMDHandValveShape", 1302, 3, 'D', false},
    {"CPMDQuickCutValveShape", 1303, -1, 'G', false},
    {"CPMDPumpRightShape", 1304, 5, 'A', true},
    {"CPMDPumpLeftShape", 1305, 21, 'A', true},
    {"CPMDReboilerShape", 1308, 11, 'F', true},
    {"CPMDSwitchValveShape", 1311, -1, 'G', false},
    {"CPMDReactorShape", 1312, 17, 'B', true},
    {"CPMDReboilerWithWaterShape", 1314, 16, 'F', true},
    {"CPMDHeatExchangerVShape", 1315, 23, 'F', true},
    {"CPMDVerticalTankShape", 1316, 19, 'E', true},
    {"CPMDAutoValveGroupShape", 1318, 13, 'C', true},
    {"CPMDDoublePumpGroupShape", 1319, 14, 'A', true},
    {"CPMDAutoValveShape", 1321, 3, 'C', true},
    {"CPMDCondenserwithLevelShape", 1322, 15, 'E', true},
    {"CPMDDISC001Shape", 1326, 27, 'E', true},
    {"CPMDEvaporTankShape", 1327, 28, 'E', true},
    {"CPMDAbsorptionTowerShape", 1328, 32, 'E', true},
    {"CPMDAmmoniaCoolerShape", 1329, 33, 'F', true},
    {"CPMDFlashTankHorizontalShape", 1330, 29, 'E', true},
    {"CPMDGasifierShape", 1331, 34, 'B', true},
    {"CPMDReactorOfMeOHShape", 1332, 18, 'B', true},
    {"CPMDHeatExchangerCShape", 1333, 25, 'F', true},
    {"CPMDValveShutOffShape", 1334, 4, 'D', true},
    {"CPMDCompressorShape", 1335, 35, 'F', true},
    {"CPMDFlashTowerShape", 1336, 37, 'F', true},
    {"CPMDShiftConverterShape", 1337, 38, 'B', true},
    {"CPMDStreamDrumShape", 1338, 40, 'B', false},
    {"CPMDSeparatorShape", 1339, 41, 'E', false},
    {"CPMDStreamConverterShape", 1340, 42, 'B', false},
    {"CPMDThermalRegenerateTowerShape", 1341, 39, 'F', true},
    {"CPMDWashingTowerShape", 1342, 43, 'F', true},
    {"CPMDVenturiScrubberShape", 1343, 44, 'A', true},
    {"CPMDLLSeparatorTankShape", 1344, 31, 'E', true},
    {"CPMDHorizontalTankShape", 1345, 20, 'E', true},
    {"CPMDCondenserBShape", 1346, 10, 'E', true},
    {"CPMDPumpOfVacuumShape", 1347, 22, 'A', true},
    {"CPMDExtractionColumnBShape", 1349, 45, 'F', true},
    {"CPMDHeatExchangerDShape", 1350, 24, 'F', true},
    {"CPMDAnalyticalTowerShape", 1352, 46, 'F', true},
    {"CPMDMethanolRecoveryTowerShape", 1354, 47, 'B', true},
    {"CPMDFlashTankShape", 1355, 30, 'E', true},
    {"CPMDMixTankShape", 1356, 48, 'E', true},
    {"CPMDPumpOfVacuumLeftShape", 1360, 50, 'A', true},
    {"CPMDHeatExchangerEShape", 1361, 26, 'F', true},
    {"CPMDMixTowerShape", 1362, 51, 'E', true},
    {"CPMDCompressorOfMultistageShape", 1364, 36, 'F', true},
};

// Builds a shape from its registered class name alone, as reading a file does. The result is null
// both when nothing was created and when the created object is no picture, so callers test it
// before use.
std::unique_ptr<CPMDPictureShape> MakePictureByName(const char* className)
{
    CObject* object = CRuntimeClass::CreateObject(className);
    auto* shape = dynamic_cast<CPMDPictureShape*>(object);
    // An object of another class would have no owner after the failed cast, so it is deleted here.
    // If nothing was created the pointer is null and the delete does nothing.
    if (shape == nullptr) delete object;
    return std::unique_ptr<CPMDPictureShape>(shape);
}

// A bound catalogue class made while a recording device stands for its
// engine type.
struct RecordedShape {
    // The row must have an engine type, since -1 would be cast to a type and registered. The
    // shape's constructor asks the engine for its device, so the recording type has to be in place
    // by then.
    explicit RecordedShape(const CatalogueRow& row)
        : registration(static_cast<SIMUOBJECT_TYPE>(row.engineType), SimuObjectKind::Device,
                       &CreateSimuObject<CRecordingDevice>),
          shape(MakePictureByName(row.className))
    {
    }
    // The cast to a reference throws std::bad_cast for a picture that binds nothing, while the
    // outer cast to a pointer gives null when the device is not a recording one. Callers assert
    // that the result is not null.
    CRecordingDevice* Device() const
    {
        return dynamic_cast<CRecordingDevice*>(dynamic_cast<CPMDEquipmentShape&>(*shape).GetDevice());
    }

    // Members are built in the order they are declared and destroyed in reverse. With the
    // registration first, it is there when the shape makes its device and still there when the
    // shape is destroyed, so these two lines must keep their order.
    CSimuObjectTypeRegistration registration;
    std::unique_ptr<CPMDPictureShape> shape;
};

constexpr UINT kShift = MK_SHIFT;
constexpr UINT kCtrl = MK_CONTROL;
// The order matches the four columns of ExpectedSchemes(), because one index picks both the key
// state and the expected action. Reordering either list alone would compare the wrong pairs.
constexpr UINT kKeyStates[] = {0, kShift, kCtrl, kShift | kCtrl};

// What the scheme's letter opens for no key, Shift, Ctrl and Ctrl+Shift.
const std::map<char, std::array<PMDDblClickAction, 4>>& ExpectedSchemes()
{
    using A = PMDDblClickAction;
    // Built once, on the first call. As an example, scheme 'E' with index 1, the Shift key, gives
    // ConnPoints, whereas 'F' with the same key gives ConnPointsFixed.
    static const std::map<char, std::array<PMDDblClickAction, 4>> schemes{
        {'A', {A::Configure, A::Configure, A::Configure, A::Configure}},
        {'B', {A::Configure, A::Configure, A::Parameters, A::Testing}},
        {'C', {A::Configure, A::Configure, A::ConnPoints, A::Configure}},
        {'D', {A::Configure, A::Configure, A::ConnPoints, A::Testing}},
        {'E', {A::Configure, A::ConnPoints, A::Parameters, A::Testing}},
        {'F', {A::Configure, A::ConnPointsFixed, A::Parameters, A::Testing}},
        {'G', {A::Nothing, A::Nothing, A::Nothing, A::Nothing}},
    };
    return schemes;
}

// Returns the bare record that Serialize writes, with no class tag in front. The byte positions at
// the end of a record are therefore the same whichever way the shape is stored later.
std::vector<BYTE> Store(CPMDPictureShape& shape)
{
    CMemFile file;
    {
        // The archive lives in its own block so that it is flushed and destroyed before the file's
        // bytes are taken; data still in its buffer would otherwise be absent from the result.
        CArchive ar(&file, CArchive::store);
        shape.Serialize(ar);
        ar.Flush();
    }
    return file.GetData();
}

// Reads a bare record into a shape that exists already. The record names no class, so the caller
// has to choose one whose Serialize expects the same layout.
void Load(CPMDPictureShape& shape, std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    shape.Serialize(ar);
}

// Unlike Store, this writes through the archive's object operator, which puts the class tag,
// schema number and class name before the record. LoadObject needs that header to know what to
// create.
std::vector<BYTE> StoreAsObject(const CObject& shape)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << &shape;
        ar.Flush();
    }
    return file.GetData();
}

// The null argument asks for no particular class, so the one named in the bytes is created and
// read. The caller owns the result, and a CArchiveException passes through to the test when the
// archive refuses the record.
std::unique_ptr<CObject> LoadObject(std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    return std::unique_ptr<CObject>(ar.ReadObject(nullptr));
}

// Adds the placed pump to the project fixture, which supplies the model, the engine and the
// scripted prompts.
class EquipmentShapeTest : public PMDProjectTest {
protected:
    // A pump picture placed on a 40 x 40 box at (100, 100).
    std::unique_ptr<CPMDPumpRightShape> PlacedPump()
    {
        auto pump = std::make_unique<CPMDPumpRightShape>();
        CRect box(100, 100, 140, 140);
        // Without this call the pump would have a device that the engine does not list, and the
        // tests that look the device up by its ID would fail.
        pump->Create(box);
        return pump;
    }
};

// Builds each row by name and compares its runtime class and traits. Adding a picture class means
// adding a row above, or none of the table-driven tests will see it.
TEST_F(EquipmentShapeTest, EveryCatalogueClassHasItsNameKitTypeEngineTypeSchemeAndSchema)
{
    for (const CatalogueRow& row : kCatalogue) {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<CPMDPictureShape> shape = MakePictureByName(row.className);
        ASSERT_NE(shape, nullptr);
        const CRuntimeClass* runtimeClass = shape->GetRuntimeClass();
        EXPECT_STREQ(runtimeClass->m_lpszClassName, row.className);
        EXPECT_EQ(runtimeClass->IsVersionable(), row.versionable);
        // The schema is 0 for versionable and other classes alike; the flag changes what may be
        // read, not what is written.
        EXPECT_EQ(runtimeClass->GetStoredSchema(), 0);
        EXPECT_EQ(shape->GetType(), row.kitType);
        const PMDPictureTraits& traits = shape->GetTraits();
        // An empty optional is turned into -1 so that bound and unbound rows can share one
        // comparison.
        EXPECT_EQ(traits.engineType ? static_cast<int>(*traits.engineType) : -1, row.engineType);
        EXPECT_EQ(traits.scheme, static_cast<PMDDblClickScheme>(row.scheme - 'A'));
        // Compares two truth values, so it fails both when a bound row lacks the equipment base
        // class and when an unbound row has it.
        EXPECT_EQ(row.engineType >= 0, dynamic_cast<CPMDEquipmentShape*>(shape.get()) != nullptr);
        EXPECT_TRUE(shape->IsPolyObject());
        EXPECT_TRUE(shape->IsMultiLine());
        // A shape that binds nothing, or whose device type the engine lacks,
        // holds no device; every other one holds an unlisted device.
        if (auto* bound = dynamic_cast<CPMDEquipmentShape*>(shape.get()); bound && bound->GetDevice()) {
            // The device already has an ID, yet looking that ID up finds nothing, because only
            // placing the shape enters the device in the engine's list.
            EXPECT_EQ(Engine()->GetSimuDeviceByID(bound->GetDevice()->GetID()), nullptr);
        }
    }
}

// Tests the plain function that maps a scheme and key flags to an action, so it needs no project.
// It is also the test that covers the row for scheme 'G', whose classes have no device and are
// skipped by the double-click tests.
TEST(EquipmentDblClickSchemes, KeysPickTheActionOfEachScheme)
{
    for (const auto& [letter, actions] : ExpectedSchemes()) {
        for (std::size_t keys = 0; keys < 4; ++keys) {
            SCOPED_TRACE(std::string(1, letter) + " keys " + std::to_string(kKeyStates[keys]));
            const auto scheme = static_cast<PMDDblClickScheme>(letter - 'A');
            EXPECT_EQ(DblClickActionOf(scheme, kKeyStates[keys]), actions[keys]);
            // Other bits of the mouse flags change nothing.
            EXPECT_EQ(DblClickActionOf(scheme, kKeyStates[keys] | 0x0001 | 0x0010), actions[keys]);
        }
    }
}

// Sends real double-clicks to each bound class. The actions split in two: those in the map below
// must reach the device, and the connection-point ones must end in a message because a pipe is
// attached.
TEST_F(EquipmentShapeTest, DoubleClickCallsTheDeviceOperationOfTheClassScheme)
{
    // The connection-point actions are left out on purpose, so that a failed lookup selects the
    // branch that expects a refusal. Adding them here would make the test wait for a device call.
    const std::map<PMDDblClickAction, std::string> called{
        {PMDDblClickAction::Configure, "configure"},
        {PMDDblClickAction::Parameters, "parameters"},
        {PMDDblClickAction::Testing, "testing"},
    };
    for (const CatalogueRow& row : kCatalogue) {
        if (row.engineType < 0) continue;
        SCOPED_TRACE(row.className);
        const RecordedShape recorded(row);
        CPMDPictureShape* shape = recorded.shape.get();
        CRecordingDevice* device = recorded.Device();
        ASSERT_NE(device, nullptr);
        // With a pipe on a point the connection-point editing is refused.
        device->pipeAttached = true;
        for (std::size_t keys = 0; keys < 4; ++keys) {
            SCOPED_TRACE(kKeyStates[keys]);
            // The recorded calls are cleared and the message count is noted for each key state,
            // since the same device and prompts serve all four. Without this, earlier clicks would
            // count towards later ones.
            device->calls.clear();
            const std::size_t messages = Prompts().Messages().size();
            shape->OnLButtonDblClk(kKeyStates[keys], CPoint(7, 9));
            const PMDDblClickAction action = ExpectedSchemes().at(row.scheme)[keys];
            // Either exactly one device call and no new message, or no call and exactly one new
            // message. For a row of scheme 'C', no key gives "configure" and Ctrl gives the
            // refusal.
            if (auto it = called.find(action); it != called.end()) {
                EXPECT_EQ(device->calls, std::vector<std::string>{it->second});
                EXPECT_EQ(Prompts().Messages().size(), messages);
            } else {
                EXPECT_TRUE(device->calls.empty());
                ASSERT_EQ(Prompts().Messages().size(), messages + 1);
                EXPECT_EQ(Prompts().Messages().back().text, CString("配置连接点时，请确保无任何管路连接到连接点！"));
            }
        }
    }
}

// The counterpart of the refusal above: no pipe is attached here, so the same keys open the
// connection-point dialog, and the device is told once the dialog has closed.
TEST_F(EquipmentShapeTest, ConnectionPointEditingOpensTheDialogAndTellsTheDeviceAfterwards)
{
    for (const CatalogueRow& row : kCatalogue) {
        if (row.engineType < 0) continue;
        SCOPED_TRACE(row.className);
        const RecordedShape recorded(row);
        CPMDPictureShape* shape = recorded.shape.get();
        CRect box(0, 0, 40, 40);
        // Creates the ports, which the dialog lists row by row; a shape that was only constructed
        // would have none to show.
        shape->Create(box);
        CRecordingDevice* device = recorded.Device();
        ASSERT_NE(device, nullptr);
        for (std::size_t keys = 0; keys < 4; ++keys) {
            const PMDDblClickAction action = ExpectedSchemes().at(row.scheme)[keys];
            if (action != PMDDblClickAction::ConnPoints && action != PMDDblClickAction::ConnPointsFixed) continue;
            SCOPED_TRACE(kKeyStates[keys]);
            device->calls.clear();
            // The count starts at -1 so that a dialog that never opens is noticed: the expected
            // value, 1 plus the number of ports, is at least 1.
            int rows = -1;
            bool addShown = true;
            bool deleteShown = true;
            // Has to be set up before the double-click, because the modal dialog blocks that call
            // until the callback rejects it. The grid and buttons are read inside the callback,
            // while the dialog is open.
            WhenNextModalOpens<CPMDShapeConnPointConfgDlg>([&](CPMDShapeConnPointConfgDlg& dialog) {
                rows = dialog.Grid().GetRows();
                addShown = dialog.AddButton().isVisible();
                deleteShown = dialog.DeleteButton().isVisible();
                dialog.reject();
            });
            shape->OnLButtonDblClk(kKeyStates[keys], CPoint());
            // One header row and one row per port.
            EXPECT_EQ(rows, 1 + shape->GetPortsCount());
            // The dialog itself hides adding and deleting for the hand valve
            // and the automatic valves.
            const bool fixedType = row.kitType == 1302 || row.kitType == 1318 || row.kitType == 1321;
            // The buttons show only if the scheme allows free editing and the type does not forbid
            // it. A vertical tank, 1316, with Shift shows them; a hand valve, 1302, with Ctrl has
            // the ConnPoints action too but hides them.
            const bool expectShown = action == PMDDblClickAction::ConnPoints && !fixedType;
            EXPECT_EQ(addShown, expectShown);
            EXPECT_EQ(deleteShown, expectShown);
            // The call is expected although the dialog was rejected, so the device is notified
            // however the dialog ends.
            EXPECT_EQ(device->calls, std::vector<std::string>{"after points"});
        }
    }
    EXPECT_TRUE(Prompts().Messages().empty());
}

// Drops each type on the model and checks class, size, binding and picture against the shape
// table. It ties three sources together: the catalogue, the factory and the PMDShapeRow entries.
TEST_F(EquipmentShapeTest, TheFactoryMakesEveryPictureOfTheToolBoxBoundAndListedOnce)
{
    for (const CatalogueRow& row : kCatalogue) {
        SCOPED_TRACE(row.className);
        // A rectangle without extent acts as a drop point. The factory is expected to centre the
        // table's size on it, not to keep the empty box.
        CRect dropped(100, 100, 100, 100);
        const std::unique_ptr<CFODrawShape> made = Model()->DoCreateShapeByType(row.kitType, dropped, "", nullptr);
        const PMDShapeRow* tableRow = FindPMDShapeRow(row.kitType);
        // The valve, quick-cut and switch valve pictures come only from files.
        if (row.kitType == 1301 || row.kitType == 1303 || row.kitType == 1311) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(tableRow, nullptr);
        auto* shape = dynamic_cast<CPMDEquipmentShape*>(made.get());
        ASSERT_NE(shape, nullptr);
        EXPECT_STREQ(shape->GetRuntimeClass()->m_lpszClassName, row.className);
        const int w = tableRow->width;
        const int h = tableRow->height;
        // Each half is an integer division, so an odd size loses one unit: a width of 41 would
        // give 100 - 20 to 100 + 20, which is 40 wide.
        EXPECT_EQ(shape->GetPosition(), CRect(100 - w / 2, 100 - h / 2, 100 + w / 2, 100 + h / 2));
        const auto& bound = Model()->GetBoundShapes();
        EXPECT_EQ(std::count(bound.begin(), bound.end(), shape), 1);
        // The device may be null when the engine does not make the type; the listing and the ports
        // are then not compared, but the shape must still be bound to the model.
        if (CSimuConnDevice* device = shape->GetDevice()) {
            EXPECT_EQ(Engine()->GetSimuDeviceByID(device->GetID()), device);
            EXPECT_EQ(static_cast<std::size_t>(shape->GetPortsCount()), device->GetConnPointsCount());
        }
        // A picture file that is missing leaves the shape without picture.
        const bool pictureThere = QFile::exists(ToQString(FOGetProgramFile("pmdres", tableRow->picture)));
        // Compares with the presence of the file instead of demanding a picture, so the test holds
        // with or without the picture files installed.
        EXPECT_EQ(shape->HasImage() != FALSE, pictureThere);
    }
}

// Takes a pump through saving and reopening the project. The binding is restored by the stored
// device ID, and the ports must then follow the device's points index by index.
TEST_F(EquipmentShapeTest, AReopenedProjectBindsItsPicturesToTheStoredDevicesAndPorts)
{
    CRect dropped(200, 200, 200, 200);
    std::vector<std::unique_ptr<CFODrawShape>> shapes;
    shapes.push_back(Model()->DoCreateShapeByType(1304, dropped, "", nullptr));
    // Ownership of the shape moves to the model here, and the returned list is used to get a plain
    // pointer to it.
    auto* pump = dynamic_cast<CPMDPumpRightShape*>(Model()->AddShapes(std::move(shapes)).front());
    ASSERT_NE(pump, nullptr);
    ASSERT_NE(pump->GetDevice(), nullptr);
    // The ID and the port count are kept as values, and the pump is searched for again in Model()
    // after reopening, so nothing later relies on the earlier shape pointer.
    const DWORD id = pump->GetDevice()->GetID();
    const int ports = pump->GetPortsCount();
    ASSERT_GT(ports, 0);

    ReopenProject();
    CPMDPumpRightShape* read = nullptr;
    for (CFODrawShape* shape : Model()->GetFormObjects()) {
        if (auto* found = dynamic_cast<CPMDPumpRightShape*>(shape)) read = found;
    }
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetDevice(), nullptr);
    EXPECT_EQ(read->GetDevice()->GetID(), id);
    EXPECT_EQ(Engine()->GetSimuDeviceByID(id), read->GetDevice());
    ASSERT_EQ(read->GetPortsCount(), ports);
    for (int i = 0; i < ports; ++i)
        EXPECT_EQ(dynamic_cast<CPMDPortShape*>(read->GetPortAt(i))->GetSimuObject(),
                  read->GetDevice()->GetConnPointByIndex(static_cast<std::size_t>(i)));
    ExpectEngineListsAgree();
}

// An outline's corners are percentages of the box, measured from its left and top. The expected
// lists fix the order of the points as well as their places.
TEST_F(EquipmentShapeTest, OutlinesFollowTheCreationBox)
{
    using Points = std::vector<CPoint>;
    // With a box of 100 by 100 the coordinates are the percentages themselves. This outline ends
    // on its first point again, unlike the plain box below, which has four points and is not
    // closed.
    EXPECT_EQ(BuildPictureOutline(PMDOutline::Gasifier, CRect(0, 0, 100, 100)),
              (Points{{0, 8}, {0, 100}, {40, 100}, {40, 52}, {100, 52}, {100, 0}, {40, 0}, {40, 8}, {0, 8}}));
    EXPECT_EQ(BuildPictureOutline(PMDOutline::Box, CRect(10, 20, 50, 80)),
              (Points{{10, 20}, {50, 20}, {50, 80}, {10, 80}}));
    // Percentages truncate: half of 3 is 1.
    EXPECT_EQ(BuildPictureOutline(PMDOutline::VenturiScrubber, CRect(10, 0, 13, 100)),
              (Points{{10, 0}, {10, 100}, {13, 100}, {13, 15}, {11, 15}, {11, 0}}));
    // For a box of 180 by 360, the cut corner lies at 30 percent both ways: 54 of 180 across and
    // 108 of 360 down.
    const Points converter = BuildPictureOutline(PMDOutline::StreamConverter, CRect(0, 0, 180, 360));
    EXPECT_EQ(converter, (Points{{0, 108}, {0, 360}, {180, 360}, {180, 0}, {54, 0}, {54, 108}, {0, 108}}));
    // An empty box still gives the full nine points, all in one place, so code that counts points
    // does not have to treat it separately.
    EXPECT_EQ(BuildPictureOutline(PMDOutline::Gasifier, CRect(5, 5, 5, 5)), Points(9, CPoint(5, 5)));

    // Create builds the class's outline; the position is its bounding box.
    CPMDGasifierShape gasifier;
    CRect box(0, 0, 100, 100);
    gasifier.Create(box);
    EXPECT_EQ(gasifier.GetPointArray(), BuildPictureOutline(PMDOutline::Gasifier, box));
    EXPECT_EQ(gasifier.GetPosition(), box);
    EXPECT_EQ(gasifier.GetPictureBox(false), box);
    // With true, the picture gets only the left column of the outline, from 8 down to 100 and 40
    // wide, whereas false gives the whole box. For the stream converter below, true gives the
    // whole box as well.
    EXPECT_EQ(gasifier.GetPictureBox(true), CRect(0, 8, 40, 100));
    CPMDStreamConverterShape converterShape;
    CRect tall(0, 0, 180, 360);
    converterShape.Create(tall);
    EXPECT_EQ(converterShape.GetPictureBox(true), tall);
}

// The position is worked out again only when there is both an area to report to and an outline to
// measure; if either is absent the position stays as it was.
TEST_F(EquipmentShapeTest, GeometryUpdatedNeedsAnAreaAndAnOutline)
{
    const auto pump = PlacedPump();
    const CRect before = pump->GetPosition();
    pump->GeometryUpdated(nullptr);
    EXPECT_EQ(pump->GetPosition(), before);

    // This shape is never created, so it has no outline points. Its position is set by hand to a
    // value that a recalculation from no points could hardly return.
    CPMDSwitchValveShape bare;
    bare.SetPosition(CRect(1, 2, 3, 4));
    CFOArea area;
    bare.GeometryUpdated(&area);
    EXPECT_EQ(bare.GetPosition(), CRect(1, 2, 3, 4));

    pump->OffsetShape(10, 0);
    EXPECT_EQ(pump->GetPosition(), CRect(110, 100, 150, 140));
    // The image box starts at the shape's top left corner and takes the image's own size: 110 + 32
    // = 142 and 100 + 32 = 132, independent of the 40 by 40 shape.
    EXPECT_EQ(pump->DoInitImagePos(32, 32), CRect(110, 100, 142, 132));
}

TEST_F(EquipmentShapeTest, PlacingAShapeRegistersItsDeviceAndBindsOnePortPerPointInOrder)
{
    // Declared before the tank so that the tank's constructor already gets a recording device, and
    // so that the registration outlives the tank when the test ends.
    const CSimuObjectTypeRegistration recording(SIMUOBJECT_TANK_VERTICAL, SimuObjectKind::Device,
                                                &CreateSimuObject<CRecordingDevice>);
    const std::size_t devicesBefore = Engine()->GetSimuDeviceCount();
    CPMDVerticalTankShape tank;
    CSimuConnDevice* device = tank.GetDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(Engine()->GetSimuDeviceCount(), devicesBefore);

    CRect box(0, 0, 40, 40);
    tank.Create(box);
    // The count rises here and not at construction: Create lists the very device the constructor
    // made, as the next line shows by comparing pointers.
    EXPECT_EQ(Engine()->GetSimuDeviceCount(), devicesBefore + 1);
    EXPECT_EQ(Engine()->GetSimuDeviceByID(device->GetID()), device);
    ASSERT_EQ(tank.GetPortsCount(), 2);
    const std::vector<CSimuConnPoint*> points = device->GetConnPointList();
    for (int i = 0; i < 2; ++i) {
        auto* port = dynamic_cast<CPMDPortShape*>(tank.GetPortAt(i));
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->GetSimuObject(), points[static_cast<std::size_t>(i)]);
    }
    // The inlet at x 0, z 0.25 sits on the left edge, a quarter up.
    EXPECT_EQ(tank.GetPortAt(0)->GetSpotPoint(), CPoint(0, 30));
    // The second port is on the right edge, three quarters up. Screen y grows downwards, so a
    // height of 0.75 in a box of 40 becomes 40 - 30 = 10.
    EXPECT_EQ(tank.GetPortAt(1)->GetSpotPoint(), CPoint(40, 10));
}

// A copy takes over the outline, caption and traits but starts unbound, with ID 0 and no model.
// Two shapes therefore do not share a device through copying.
TEST_F(EquipmentShapeTest, ACopyHasTheKitDataButNoDeviceAndChangesNothingInTheEngine)
{
    const auto pump = PlacedPump();
    pump->SetObjectCaption("P-101");
    const std::size_t devices = Engine()->GetSimuDeviceCount();
    const std::size_t objects = Engine()->GetSimuObjectCount();
    {
        // The copy is destroyed at the end of this block, before the engine is counted again, so
        // the checks that follow also prove that its destruction does not remove the original's
        // device.
        const std::unique_ptr<CFODrawShape> copy = pump->Copy();
        auto* copied = dynamic_cast<CPMDPumpRightShape*>(copy.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->GetDevice(), nullptr);
        EXPECT_EQ(copied->GetSimuObjectID(), 0u);
        EXPECT_EQ(copied->GetBoundModel(), nullptr);
        EXPECT_EQ(copied->GetType(), 1304u);
        EXPECT_EQ(copied->GetObjectCaption(), CString("P-101"));
        EXPECT_EQ(copied->GetPointArray(), pump->GetPointArray());
        // Compares addresses: both shapes refer to the same traits object, so traits are not
        // duplicated for each shape.
        EXPECT_EQ(&copied->GetTraits(), &pump->GetTraits());
        // Without a device a double-click does nothing.
        copied->OnLButtonDblClk(kCtrl, CPoint());
    }
    EXPECT_EQ(Engine()->GetSimuDeviceCount(), devices);
    EXPECT_EQ(Engine()->GetSimuObjectCount(), objects);
    EXPECT_EQ(Engine()->GetSimuDeviceByID(pump->GetDevice()->GetID()), pump->GetDevice());
}

// The binding is the last 16 bytes of a record, four words of 32 bits, of which the second is the
// device ID. Reading uses that ID to find the device the engine already holds.
TEST_F(EquipmentShapeTest, ARecordEndsWithTheBindingAndIsReadBackBoundToTheStoredDevice)
{
    const auto pump = PlacedPump();
    CSimuConnDevice* device = pump->GetDevice();
    ASSERT_NE(device, nullptr);
    const std::vector<BYTE> record = Store(*pump);
    ASSERT_GE(record.size(), 16u);
    const DWORD id = device->GetID();
    // The ID is laid out with its lowest byte first, so 0x3039 would be stored as 39 30 00 00. The
    // other three words are written as zero.
    const BYTE tail[16] = {0, 0, 0, 0, BYTE(id), BYTE(id >> 8), BYTE(id >> 16), BYTE(id >> 24), 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(record.data() + record.size() - 16, tail, 16), 0);

    const std::size_t devices = Engine()->GetSimuDeviceCount();
    const std::size_t properties = Engine()->GetPropertyMap().size();
    // Goes through the class name on purpose, so that the class's own constructor runs and makes a
    // device that reading then has to replace by the stored one.
    const std::unique_ptr<CObject> loaded = LoadObject(StoreAsObject(*pump));
    auto* read = dynamic_cast<CPMDPumpRightShape*>(loaded.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetDevice(), device);
    EXPECT_EQ(read->GetSimuObjectID(), id);
    EXPECT_EQ(read->GetBoundModel(), Model());
    ASSERT_EQ(read->GetPortsCount(), static_cast<int>(device->GetConnPointsCount()));
    for (int i = 0; i < read->GetPortsCount(); ++i)
        EXPECT_EQ(dynamic_cast<CPMDPortShape*>(read->GetPortAt(i))->GetSimuObject(),
                  device->GetConnPointByIndex(static_cast<std::size_t>(i)));
    // The placeholder the reading constructor made is gone, not listed, and
    // none of its properties stays in the engine's map.
    EXPECT_EQ(Engine()->GetSimuDeviceCount(), devices);
    EXPECT_EQ(Engine()->GetPropertyMap().size(), properties);
}

// Alters the schema number in otherwise valid bytes. The hand valve is the class that must refuse
// it and the valve the one that must still load, as their catalogue rows say.
TEST_F(EquipmentShapeTest, OnlyVersionableClassesReadAnotherStoredSchema)
{
    CPMDHandValveShape hand;
    CPMDValveShape valve;
    for (CPMDPictureShape* shape : {static_cast<CPMDPictureShape*>(&hand), static_cast<CPMDPictureShape*>(&valve)}) {
        std::vector<BYTE> bytes = StoreAsObject(*shape);
        // The new-class tag, then the class's schema number.
        ASSERT_EQ(bytes[0], 0xFF);
        // The tag takes bytes 0 and 1, so byte 2 is the low byte of the schema number. Both
        // classes store 0, which makes 1 a different schema.
        bytes[2] = 1;
        if (shape == &hand) {
            EXPECT_THROW(LoadObject(bytes), CArchiveException);
        } else {
            EXPECT_NE(dynamic_cast<CPMDValveShape*>(LoadObject(bytes).get()), nullptr);
        }
    }
}

// An ID the engine does not know is no error. The shape keeps the number without a device, so
// saving the project again does not lose the reference.
TEST_F(EquipmentShapeTest, AnUnknownIdLeavesTheShapeUnboundButListedAndIsWrittenAgain)
{
    const auto pump = PlacedPump();
    std::vector<BYTE> record = Store(*pump);
    // Point the record at an ID the engine does not have, with version words 5.
    const BYTE tail[16] = {5, 0, 0, 0, 0x39, 0x30, 0, 0, 5, 0, 0, 0, 5, 0, 0, 0};
    // Only the last 16 bytes are replaced, so the kit part stays as the pump wrote it. The bytes
    // 0x39, 0x30 read as 0x3039, which is 12345.
    std::memcpy(record.data() + record.size() - 16, tail, 16);

    CPMDPumpRightShape read;
    Load(read, record);
    EXPECT_EQ(read.GetDevice(), nullptr);
    EXPECT_EQ(read.GetSimuObjectID(), 12345u);
    EXPECT_EQ(read.GetBoundModel(), Model());
    for (int i = 0; i < read.GetPortsCount(); ++i)
        EXPECT_EQ(dynamic_cast<CPMDPortShape*>(read.GetPortAt(i))->GetSimuObject(), nullptr);
    const std::vector<BYTE> again = Store(read);
    // The ID survives the round trip, but the words that were read as 5 are written as 0: those
    // values are accepted on reading and not carried along.
    const BYTE rewritten[16] = {0, 0, 0, 0, 0x39, 0x30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(again.data() + again.size() - 16, rewritten, 16), 0);
    // Drawing and double-clicking an unbound shape are safe.
    PaintedOnWhite(read, 200, 200);
    read.OnLButtonDblClk(kShift, CPoint());
}

// Classes without an engine type must add nothing to the base class's record. Extra bytes would
// shift everything that follows them in a project file.
TEST_F(EquipmentShapeTest, UnboundPicturesWriteAndReadTheKitPartAlone)
{
    CPMDSwitchValveShape valve;
    CRect box(0, 0, 20, 20);
    valve.Create(box);
    EXPECT_EQ(valve.GetPortsCount(), 0);
    CMemFile kitOnly;
    {
        CArchive ar(&kitOnly, CArchive::store);
        // The qualified name bypasses the virtual call, so this gives the base class's bytes alone
        // to compare with what the shape's own Serialize writes.
        valve.CFOImageShape::Serialize(ar);
        ar.Flush();
    }
    EXPECT_EQ(Store(valve), kitOnly.GetData());
    // A different class from the one that was stored. That works because a bare record names no
    // class and both unbound pictures have the same layout.
    CPMDQuickCutValveShape read;
    Load(read, Store(valve));
    EXPECT_EQ(read.GetPointArray(), valve.GetPointArray());
}

// A shape has to stand on its own when the engine returns no device: it can be created, drawn and
// double-clicked, has no ports and adds nothing to the engine.
TEST_F(EquipmentShapeTest, ADeviceTypeTheEngineDoesNotMakeLeavesTheShapeWithoutDevice)
{
    // The engine refuses a device type entered as another kind.
    const CSimuObjectTypeRegistration notADevice(SIMUOBJECT_REACTOR, SimuObjectKind::Stream,
                                                 &CreateSimuObject<CRecordingDevice>);
    const std::size_t devices = Engine()->GetSimuDeviceCount();
    CPMDReactorShape reactor;
    EXPECT_EQ(reactor.GetDevice(), nullptr);
    CRect box(0, 0, 40, 40);
    reactor.Create(box);
    EXPECT_EQ(reactor.GetPortsCount(), 0);
    EXPECT_EQ(Engine()->GetSimuDeviceCount(), devices);
    // Tries all four key states, because the reactor's scheme has a different action for Ctrl and
    // for Ctrl+Shift. None may act or show a message without a device.
    for (UINT keys : kKeyStates) reactor.OnLButtonDblClk(keys, CPoint());
    PaintedOnWhite(reactor, 60, 60);
    EXPECT_TRUE(Prompts().Messages().empty());
}

// Covers saving and opening a single shape as a file. Failures are expected as a FALSE result, not
// as an exception that reaches the caller.
TEST_F(EquipmentShapeTest, OwnFilesHoldTheBareRecordAndNeverReplaceADeviceTheEngineHolds)
{
    const auto pump = PlacedPump();
    const CString path = PathOf("pump.shape");
    ASSERT_TRUE(pump->SaveDocument(path));
    // Equal sizes show that the file has no header or class tag around the record.
    EXPECT_EQ(ReadFile(path).size(), Store(*pump).size());
    EXPECT_FALSE(pump->SaveDocument(PathOf("missing/pump.shape")));

    // A shape already in a diagram is not read over: its device stays.
    CSimuConnDevice* device = pump->GetDevice();
    // Refused because the pump has been placed. Reading would rebind it, and its listed device
    // must neither be replaced nor leave the engine.
    EXPECT_FALSE(pump->OpenDocument(path));
    EXPECT_EQ(pump->GetDevice(), device);
    EXPECT_EQ(Engine()->GetSimuDeviceByID(device->GetID()), device);

    // A new shape reads the file and binds the stored device.
    CPMDPumpRightShape fresh;
    // This shape was only constructed, so its own device is not listed and may be given up for the
    // one the file names.
    ASSERT_TRUE(fresh.OpenDocument(path));
    EXPECT_EQ(fresh.GetDevice(), device);

    CPMDPumpRightShape untouched;
    const CString empty = PathOf("empty.shape");
    WriteFile(empty, QByteArray());
    CSimuConnDevice* placeholder = untouched.GetDevice();
    // An empty file counts as opened and changes nothing, so the device made by the constructor
    // stays. A record that is cut short, as below, is a failure.
    EXPECT_TRUE(untouched.OpenDocument(empty));
    EXPECT_EQ(untouched.GetDevice(), placeholder);

    const CString shortFile = PathOf("short.shape");
    // The first 20 bytes end in the middle of the record, so reading runs out of data.
    WriteFile(shortFile, ReadFile(path).left(20));
    CPMDPumpRightShape damaged;
    EXPECT_FALSE(damaged.OpenDocument(shortFile));
}

// The caption's size is the width of its widest line and the heights of its lines added up, with
// blank lines counted too.
TEST_F(EquipmentShapeTest, TheCaptionMeasuresItsWidestLineAndTheSumOfItsLineHeights)
{
    CPMDHandValveShape valve;
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    // The expected sizes are measured with the font the shape itself uses; another font would make
    // the comparison meaningless. The device context and painter are declared after the image, so
    // they end before it does.
    dc.SelectFont(valve.GetDefaultProperty()->GetFont());
    TEXTMETRIC metrics;
    dc.GetTextMetrics(&metrics);
    const CSize wide = dc.GetTextExtent("进料泵出口阀");
    const CSize narrow = dc.GetTextExtent("V1");
    const CRect box(-2000, -2000, 2020, 2020);

    EXPECT_EQ(valve.GetCaptionTextSize(&dc, box, ""), CSize(0, 0));
    // A lone line break makes two blank lines, each one font height tall, and the width is then 1.
    // Only an empty caption gives no size at all.
    EXPECT_EQ(valve.GetCaptionTextSize(&dc, box, "\n"), CSize(1, 2 * metrics.tmHeight));
    EXPECT_EQ(valve.GetCaptionTextSize(&dc, box, "V1\n\n进料泵出口阀"),
              CSize(wide.cx, narrow.cy + metrics.tmHeight + wide.cy));
}

// Draws the pump into a small image and probes single pixels, first with a caption, then without
// one, then hidden.
TEST_F(EquipmentShapeTest, ThePictureSitsAboveAFramedCaptionStrip)
{
    const auto pump = PlacedPump();
    pump->OffsetShape(-90, -90);  // box (10, 10, 50, 50)
    QImage picture(8, 8, QImage::Format_ARGB32);
    // Solid blue differs from both the white background and the white fill, so one pixel is enough
    // to tell whether the picture reaches a place.
    picture.fill(QColor(0, 0, 255));
    const CString file = PathOf("blue.png");
    ASSERT_TRUE(picture.save(ToQString(file)));
    ASSERT_TRUE(pump->LoadImage(file, FO_IMAGE_PNG, 4));
    pump->SetObjectCaption("P");

    QImage drawn = PaintedOnWhite(*pump, 60, 60);
    EXPECT_EQ(drawn.pixelColor(30, 15), QColor(0, 0, 255));
    // The strip at the bottom of the box is the shape's white fill, framed.
    EXPECT_EQ(drawn.pixelColor(12, 48), QColor(Qt::white));
    // Asks only for something darker than white instead of an exact colour, so the frame's exact
    // shade does not matter.
    EXPECT_EQ(drawn.pixelColor(10, 49).black() > 0, true);

    // Without a caption the picture fills the whole box.
    pump->SetObjectCaption("");
    drawn = PaintedOnWhite(*pump, 60, 60);
    // The probed pixel is three above the box's lower edge at 50, near where the strip's white was
    // found before, so blue here means that the strip's space went back to the picture.
    EXPECT_EQ(drawn.pixelColor(30, 47), QColor(0, 0, 255));

    pump->SetVisible(FALSE);
    drawn = PaintedOnWhite(*pump, 60, 60);
    // The probe that was blue before is white now, so a hidden shape leaves the background
    // untouched.
    EXPECT_EQ(drawn.pixelColor(30, 15), QColor(Qt::white));
}

} // namespace
