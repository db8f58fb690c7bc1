// The project's modified mark after the device dialogs: set exactly when a
// dialog changed something, and shown in the diagram's and the main
// window's titles from then on (after 应用, the dialog still open).

#include "tests/engine/dialogs/DialogDriving.h"
#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/diagram/shapes/DblClickKeys.h"
#include "tests/workbench/diagram/shapes/PMDViewWithEngineDialogsFixture.h"
#include "tests/workbench/diagram/shapes/RecordingDevice.h"

#include "tests/support/qt/UserInput.h"

#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "workbench/diagram/PMDDeviceShape.h"
#include "workbench/diagram/shapes/PMDEquipmentShape.h"

#include <QLineEdit>

namespace {

// The condenser's picture.
constexpr UINT kCondenserKitType = 1346;
// The vertical tank's picture, whose device records its writes.
constexpr UINT kRecordingTankKitType = 1316;

class ModifiedMarkTest : public PMDViewWithEngineDialogsTest {
protected:
    // Double-clicks the shape with the keys of the command while handle
    // drives the dialog that opens.
    template <typename Dialog>
    void DoubleClickFor(CFODrawShape* shape, PMDDblClickAction command, std::function<void(Dialog&)> handle)
    {
        bool found = false;
        const Qt::KeyboardModifiers keys = DblClickKeysFor(shape, command, &found);
        ASSERT_TRUE(found);
        WhenNextModalOpens<Dialog>(std::move(handle));
        QTest::mouseDClick(Surface(), Qt::LeftButton, keys, At(shape->GetSnapRect().CenterPoint()));
        QApplication::processEvents();
    }

    bool TitleMarked() const { return Doc()->GetTitle().Find('*') >= 0; }
    bool MainTitleMarked() const { return Frame()->windowTitle().contains('*'); }
};

TEST_F(ModifiedMarkTest, ADeviceDialogMarksTheProjectExactlyWhenItChangedSomething)
{
    CFODrawShape* condenser = Drop(kCondenserKitType, CPoint(400, 300));
    ASSERT_NE(condenser, nullptr);
    CSimuConnDevice* device = dynamic_cast<CPMDDeviceShape*>(condenser)->GetDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(Project()->Save(), 1);
    ASSERT_FALSE(Project()->IsModified());
    ASSERT_FALSE(TitleMarked());

    // The settings dialog opened and cancelled.
    DoubleClickFor<CSimuDeviceSettingDlg>(condenser, PMDDblClickAction::Parameters,
                                          [](CSimuDeviceSettingDlg& dialog) { ::Click(dialog.CancelButton()); });
    EXPECT_FALSE(Project()->IsModified()) << "settings cancelled";
    // Confirmed without a change.
    DoubleClickFor<CSimuDeviceSettingDlg>(condenser, PMDDblClickAction::Parameters,
                                          [](CSimuDeviceSettingDlg& dialog) { ::Click(dialog.OkButton()); });
    EXPECT_FALSE(Project()->IsModified()) << "settings confirmed unchanged";
    // The property dialog looked at and closed.
    DoubleClickFor<CSimuObjectPropertyConfgDlg>(condenser, PMDDblClickAction::Configure,
                                                [](CSimuObjectPropertyConfgDlg& dialog) {
                                                    ClickPropertyRow(dialog, QStringLiteral("冷凝后温度"));
                                                    ::Click(dialog.CloseButton());
                                                });
    EXPECT_FALSE(Project()->IsModified()) << "properties looked at";
    EXPECT_FALSE(TitleMarked());
    EXPECT_FALSE(MainTitleMarked());

    // A value applied with 应用, then the dialog left with Escape: the change
    // stays, the project and its titles are marked, the main window's from
    // the moment it was applied.
    bool markedOnApply = false;
    DoubleClickFor<CSimuObjectPropertyConfgDlg>(condenser, PMDDblClickAction::Configure,
                                                [&](CSimuObjectPropertyConfgDlg& dialog) {
                                                    ClickPropertyRow(dialog, QStringLiteral("冷凝后温度"));
                                                    TypeInto(dialog.ValueEdit(), QStringLiteral("35"));
                                                    ::Click(dialog.ApplyButton());
                                                    QApplication::processEvents();
                                                    markedOnApply = MainTitleMarked();
                                                    QTest::keyClick(&dialog, Qt::Key_Escape);
                                                });
    EXPECT_TRUE(markedOnApply) << Frame()->windowTitle().toStdString();
    const auto& properties = device->GetPropertySet();
    const auto condensed = std::find_if(properties.begin(), properties.end(),
                                        [](CSimuProperty* property) { return property->GetName() == "冷凝后温度"; });
    ASSERT_NE(condensed, properties.end());
    EXPECT_EQ(ToQString((*condensed)->GetValue()).toDouble(), 35.0);
    EXPECT_TRUE(Project()->IsModified());
    EXPECT_TRUE(TitleMarked());
    EXPECT_TRUE(MainTitleMarked());

    // Saving clears them.
    ASSERT_EQ(Project()->Save(), 1);
    EXPECT_FALSE(Project()->IsModified());
    EXPECT_FALSE(TitleMarked());
    EXPECT_FALSE(MainTitleMarked());
}

// The clicks in a device's dialog are compared with the device's own record:
// the rest of the plant is written once when the dialog opens and once when
// it ends, however long the user works in it.
TEST_F(ModifiedMarkTest, AClickInADeviceDialogWritesNoOtherObjectsRecord)
{
    CRecordingDevice* other = nullptr;
    {
        const CSimuObjectTypeRegistration recording(SIMUOBJECT_TANK_VERTICAL, SimuObjectKind::Device,
                                                    &CreateSimuObject<CRecordingDevice>);
        CFODrawShape* tank = Drop(kRecordingTankKitType, CPoint(150, 300));
        ASSERT_NE(tank, nullptr);
        other = dynamic_cast<CRecordingDevice*>(dynamic_cast<CPMDDeviceShape*>(tank)->GetDevice());
    }
    ASSERT_NE(other, nullptr);
    CFODrawShape* condenser = Drop(kCondenserKitType, CPoint(400, 300));
    ASSERT_NE(condenser, nullptr);

    int writtenWhileOpen = -1;
    DoubleClickFor<CSimuObjectPropertyConfgDlg>(condenser, PMDDblClickAction::Configure,
                                                [&](CSimuObjectPropertyConfgDlg& dialog) {
                                                    const int before = other->recordsWritten;
                                                    for (const char* row : {"冷凝后温度", "初始压强", "传热面积"}) {
                                                        ClickPropertyRow(dialog, QString::fromUtf8(row));
                                                        QApplication::processEvents();
                                                    }
                                                    writtenWhileOpen = other->recordsWritten - before;
                                                    ::Click(dialog.CloseButton());
                                                });
    EXPECT_EQ(writtenWhileOpen, 0);
}

} // namespace
