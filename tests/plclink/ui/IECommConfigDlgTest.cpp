// The configuration dialog by clicks and keys: the data-block and offset
// checks, the counts the tag lists leave, and a connect test against
// node-snap7's server that runs while the dialog stays responsive.

#include "platform/ui/IPAddressCtrl.h"
#include "plclink/DataAreaCodec.h"
#include "plclink/ui/IECommConfigDlg.h"
#include "plclink/ui/TagListConfgDlg.h"
#include "tests/plclink/support/S7PeerTest.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/workbench/NextModalDialog.h"

#include <gmock/gmock.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Replaces the text through key events, as a user would, so input checks and change signals of the
// field take part. Selecting all and deleting first keeps the old text from mixing with the new.
void Retype(QLineEdit& edit, const char* text)
{
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

void ClickOk(CIECommConfigDlg& dialog)
{
    // Finds the button by its label, so the dialog needs no accessor for it. If the label changes,
    // nothing is clicked and the tests fail on the result they expect.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == "OK")
            QTest::mouseClick(button, Qt::LeftButton);
    }
}

TEST(IECommConfigDlgTest, DataBlocksAndOffsetsAreChecked)
{
    struct Case {
        const char* db;
        const char* offset;
        const char* refusal; // null: accepted
    };
    // The block numbers sit on both sides of the limits: 1 and 255 are accepted, 0 and 256
    // refused. The last case has a valid block, so its refusal can only come from the offset.
    const Case cases[] = {
        {"1", "0", nullptr},
        {"255", "12", nullptr},
        {"0", "0", "DB Number must starting at 1, and less than 255."},
        {"256", "0", "DB Number must starting at 1, and less than 255."},
        {"3", "-1", "Start Offset / Digital Counts / Analog Counts cannot less than 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "DB " << c.db << ", offset " << c.offset);
        // Prompts and dialog are new for each case, so the message count starts at zero and no
        // entry carries over.
        ScriptedPrompts prompts;
        CIECommConfigDlg dialog(CPlcLinkConfig{}, CPlcLinkSettings{});
        dialog.show();
        Retype(dialog.DBEdit(false), c.db);
        Retype(dialog.OffsetEdit(false), c.offset);
        ClickOk(dialog);
        // A refusal shows exactly one prompt and leaves the dialog open for a correction; an
        // accepted entry shows none and reaches the configuration. The argument false selects the
        // fields of the direction from the PLC.
        if (c.refusal) {
            ASSERT_EQ(prompts.Messages().size(), 1u);
            EXPECT_EQ(prompts.Messages()[0].text, c.refusal);
            EXPECT_TRUE(dialog.isVisible());
        } else {
            EXPECT_TRUE(prompts.Messages().empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.GetConfig().m_nDBFromPlc, std::atoi(c.db));
            EXPECT_EQ(dialog.GetConfig().m_nStartOffsetFromPlc, std::atoi(c.offset));
        }
    }
}

TEST(IECommConfigDlgTest, EntriesAndListsComeBackOnOk)
{
    ScriptedPrompts prompts;
    CPlcLinkConfig config;
    config.m_strIP = "no address";
    CIECommConfigDlg dialog(config, CPlcLinkSettings{});
    dialog.show();
    EXPECT_EQ(dialog.AddressCtrl().GetAddressText(), "255.255.255.255");
    EXPECT_FALSE(dialog.DisconnectButton().isEnabled());
    EXPECT_FALSE(dialog.DigitalCountEdit(true).isEnabled());
    EXPECT_TRUE(dialog.FormatRadio(kFormatWord).isChecked());

    // Types the four parts one by one, giving 10.0.0.7.
    for (int field = 0; field < 4; ++field)
        Retype(dialog.AddressCtrl().Field(field), field == 0 ? "10" : field == 3 ? "7" : "0");
    Retype(dialog.RackEdit(), "1");
    Retype(dialog.SlotEdit(), "3");
    // The connection type is one more than the combo's index, so index 2 comes back as 3 below.
    // The async mode equals its index and comes back as 0.
    dialog.ConnectionTypeCombo().setCurrentIndex(2);
    dialog.AsyncModeCombo().setCurrentIndex(0);
    QTest::mouseClick(&dialog.FormatRadio(kFormatReal), Qt::LeftButton);
    QTest::mouseClick(&dialog.PlcTypeRadio(1), Qt::LeftButton);

    // Has to be set up before the click, because the click opens a modal dialog and does not
    // return until that one closes. The callback stands in for the user and fills the lists.
    WhenNextModalOpens<CTagListConfgDlg>([](CTagListConfgDlg& tags) {
        tags.m_DigitalList.resize(3);
        tags.m_AnalogList.resize(2);
        tags.accept();
    });
    QTest::mouseClick(&dialog.DetailButton(false), Qt::LeftButton);
    // The counts follow the sizes of the lists at once, before OK is pressed. Only the direction
    // from the PLC was edited, so the other one stays at 0.
    EXPECT_EQ(dialog.DigitalCountEdit(false).text(), "3");
    EXPECT_EQ(dialog.AnalogCountEdit(false).text(), "2");
    EXPECT_EQ(dialog.DigitalCountEdit(true).text(), "0");

    ClickOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // A reference into the dialog, valid only as long as the dialog lives.
    const CPlcLinkConfig& edited = dialog.GetConfig();
    EXPECT_EQ(edited.m_strIP, "10.0.0.7");
    EXPECT_EQ(edited.m_nRack, 1);
    EXPECT_EQ(edited.m_nSlot, 3);
    EXPECT_EQ(edited.m_nConnectionType, 3);
    EXPECT_EQ(edited.m_nAsyncMode, 0);
    EXPECT_EQ(edited.m_nDataFormat, kFormatReal);
    EXPECT_EQ(edited.m_nPlcType, 1);
    EXPECT_EQ(edited.m_DigitalFromPlc.size(), 3u);
    // The stored counts have to agree with the lists next to them: three digital tags and two
    // analog ones.
    EXPECT_EQ(edited.m_nDigitalCountFromPlc, 3);
    EXPECT_EQ(edited.m_nAnalogCountFromPlc, 2);
}

TEST(IECommConfigDlgTest, ListsTooLargeForTheFormatAreRefused)
{
    ScriptedPrompts prompts;
    CPlcLinkConfig config;
    // 150 analog values take 300 bytes as words of two bytes but 600 as reals of four, so it is
    // the change of format below that breaks the limit of 400 bytes.
    config.m_AnalogToPlc.resize(150);
    CIECommConfigDlg dialog(config, CPlcLinkSettings{});
    dialog.show();
    QTest::mouseClick(&dialog.FormatRadio(kFormatReal), Qt::LeftButton);
    ClickOk(dialog);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    // The prompt says that, with this transfer format, the tag list of one data area exceeds 400
    // bytes. The dialog stays open so that format or lists can be changed.
    EXPECT_EQ(prompts.Messages()[0].text, "按此传输方式，一个数据区的位号表超过 400 字节。");
    EXPECT_TRUE(dialog.isVisible());
}

// Gives the tests that need the running peer a suite of their own, so the other dialog tests do
// not start one.
class ConnectTestTest : public S7PeerTest {};

TEST_F(ConnectTestTest, ReportsEveryLineWhileTheDialogStaysResponsive)
{
    ScriptedPrompts prompts;
    // The configuration is a default one, and address and slot are typed afterwards, so the test
    // shows that the connect test uses the entries on screen. The port has no entry here and comes
    // from the settings.
    CIECommConfigDlg dialog(CPlcLinkConfig{}, LoopbackSettings(peer->Port()));
    dialog.show();
    for (int field = 0; field < 4; ++field)
        Retype(dialog.AddressCtrl().Field(field), field == 0 ? "127" : field == 3 ? "1" : "0");
    Retype(dialog.SlotEdit(), "1");
    QTest::mouseClick(&dialog.ConnectTestButton(), Qt::LeftButton);
    // The click returns while the test is still running, and the disabled button prevents a second
    // start in the meantime.
    EXPECT_FALSE(dialog.ConnectTestButton().isEnabled());
    // The dialog takes keys while the test runs.
    QTest::keyClicks(&dialog.OffsetEdit(true), "4");
    // The key is added behind the "0" already in the field, as nothing was selected; hence "04".
    EXPECT_EQ(dialog.OffsetEdit(true).text(), "04");
    // Keeps processing events while it waits, which lets the dialog finish the test and show its
    // report. A plain sleep would block that.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.IsTesting(), 10000);
    EXPECT_TRUE(dialog.ConnectTestButton().isEnabled());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].caption, "");
    // A pattern is needed because execution time, order code and version are not fixed.
    // MatchesRegex has to match the entire text, so a missing or extra line fails.
    EXPECT_THAT(prompts.Messages()[0].text.str(), testing::MatchesRegex(ConnectTestReportPattern(1)));
}

TEST(IECommConfigDlgTest, FailedConnectTestSaysSoAndWhy)
{
    ScriptedPrompts prompts;
    CPlcLinkConfig config;
    config.m_strIP = "127.0.0.1";
    CPlcLinkSettings settings;
    // Nothing listens on the port just released, so the connection is refused right away and the
    // test does not depend on a time-out.
    settings.port = FreeLoopbackPort();
    CIECommConfigDlg dialog(config, settings);
    dialog.show();
    QTest::mouseClick(&dialog.ConnectTestButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.IsTesting(), 10000);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    // The first line says that the test failed and the second gives the cause. The prompt has to
    // appear exactly once.
    EXPECT_EQ(prompts.Messages()[0].text, "PLC connection failed !\nTCP : connection refused");
}

} // namespace
