/*
 * Edits a copy of the link's configuration: ShowConfig fills the widgets from m_config,
 * TakeEntries checks them and writes them back, and OnDetailConfig replaces one area's tag lists
 * together with their counts. accept adds range and size checks before the dialog closes. The
 * connect test runs on m_test with its own copy of the configuration; its report is queued to the
 * dialog's thread, where OnTestFinished joins the worker. A joinable m_test marks a running test,
 * so it must be joined before another can start.
 */
#include "plclink/ui/IECommConfigDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "plclink/ConnectTest.h"
#include "plclink/DataAreaCodec.h"
#include "plclink/S7Client.h"
#include "plclink/ui/TagListConfgDlg.h"
#include "plclink/ui/TemplateLayout.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

namespace {

// The connect test's messages name no caption of their own.
void ShowPlainMessage(const CString& text)
{
    AfxMessageBox(text, MB_OK, "");
}

// What the whole-number fields take.
constexpr long long kLowestInt = std::numeric_limits<int>::min();
constexpr long long kHighestInt = std::numeric_limits<int>::max();

// Gives nothing for an empty field, for text such as "12a" and for a number outside int; blanks
// around the digits are allowed.
std::optional<int> IntegerIn(const QLineEdit& edit)
{
    bool ok = false;
    const int value = edit.text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

CIECommConfigDlg::CIECommConfigDlg(const CPlcLinkConfig& config, const CPlcLinkSettings& settings, QWidget* parent)
    : CDialog(parent), m_config(config), m_settings(settings), m_address(new CIPAddressCtrl(this)),
      m_rack(new CNumberEdit(kLowestInt, kHighestInt, this)), m_slot(new CNumberEdit(kLowestInt, kHighestInt, this)), m_connectionType(new QComboBox(this)),
      m_asyncMode(new QComboBox(this)), m_connectTest(new QPushButton(QStringLiteral("Connect Test"), this)),
      m_disconnect(new QPushButton(QStringLiteral("Disconnect"), this))
{
    setWindowTitle(QStringLiteral("Ethernet Communication Configuration"));
    const TemplateLayout layout(*this);
    layout.Group("1> Connection Settings (Client Mode):", 7, 4, 372, 100);
    layout.Group("Step1: Target PLC IP Config", 14, 16, 176, 82);
    layout.Place(m_address, 22, 30, 120, 14);
    layout.Label("Rack:", 22, 54, 22);
    layout.Place(m_rack, 46, 52, 30, 14);
    layout.Label("Slot:", 88, 54, 20);
    layout.Place(m_slot, 110, 52, 30, 14);
    layout.Place(m_connectTest, 22, 76, 76, 16);
    layout.Place(m_disconnect, 106, 76, 76, 16);
    layout.Group("Step2: Detailed Config", 196, 16, 176, 82);
    layout.Label("Connect as:", 204, 32, 46);
    layout.Place(m_connectionType, 252, 30, 70, 14);
    layout.Label("(Optional)", 326, 32, 42);
    layout.Label("Async Mode:", 204, 56, 46);
    layout.Place(m_asyncMode, 252, 54, 70, 14);
    layout.Label("(Optional)", 326, 56, 42);

    layout.Group("2> Data Transfer Settings:", 7, 108, 372, 92);
    // Index 0 is the area written to the PLC and index 1 the one read from it, as in DBEdit(toPlc)
    // and the other accessors, ShowConfig and TakeEntries.
    for (const bool toPlc : {true, false}) {
        const int i = toPlc ? 0 : 1;
        const int left = toPlc ? 14 : 196;
        layout.Group(toPlc ? "Step1: Input Area (Data to PLC):" : "Step2: Output Area (Data from PLC):", left, 120, 176, 74);
        m_db[i] = new CNumberEdit(kLowestInt, kHighestInt, this);
        m_offset[i] = new CNumberEdit(kLowestInt, kHighestInt, this);
        m_digitalCount[i] = new CNumberEdit(kLowestInt, kHighestInt, this);
        m_analogCount[i] = new CNumberEdit(kLowestInt, kHighestInt, this);
        m_detail[i] = new QPushButton(QStringLiteral("详细配置"), this);
        layout.Label("DB No. :", left + 8, 136, 34);
        layout.Place(m_db[i], left + 44, 134, 34, 14);
        layout.Label("Start offset :", left + 84, 136, 48);
        layout.Place(m_offset[i], left + 134, 134, 34, 14);
        layout.Label("Digital Counts:", left + 8, 156, 54);
        layout.Place(m_digitalCount[i], left + 62, 154, 20, 14);
        layout.Label("Analog Counts :", left + 86, 156, 56);
        layout.Place(m_analogCount[i], left + 144, 154, 24, 14);
        layout.Place(m_detail[i], left + 8, 174, 160, 14);
        // The counts follow from the tag lists: OnDetailConfig sets them, and TakeEntries does not
        // read these two fields.
        m_digitalCount[i]->setEnabled(false);
        m_analogCount[i]->setEnabled(false);
        connect(m_detail[i], &QPushButton::clicked, this, [this, toPlc] { OnDetailConfig(toPlc); });
    }

    layout.Group("3> Data Transfer Mode:", 7, 204, 190, 46);
    layout.Group("4> PLC Type:", 202, 204, 112, 46);
    // The positions must match kFormatWord and kFormatReal, which ShowConfig and TakeEntries use
    // as indexes into m_format.
    const char* const formats[2] = {"using 2 bytes(WORD) for Analog", "using 4 bytes(Real) for Analog"};
    const char* const types[2] = {"S7-1200 / 1500 serial", "S7-300 / 400 serial"};
    // Radio buttons with the same parent exclude one another, so without a group for each set,
    // choosing a PLC type would clear the analog format.
    auto* formatGroup = new QButtonGroup(this);
    auto* typeGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_format[i] = new QRadioButton(QString::fromUtf8(formats[i]), this);
        layout.Place(m_format[i], 14, 216 + 16 * i, 176, 12);
        formatGroup->addButton(m_format[i], i);
        m_plcType[i] = new QRadioButton(QString::fromUtf8(types[i]), this);
        layout.Place(m_plcType[i], 208, 216 + 16 * i, 100, 12);
        typeGroup->addButton(m_plcType[i], i);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("CANCEL"), this);
    layout.Place(ok, 322, 208, 57, 16);
    layout.Place(cancel, 322, 230, 57, 16);
    layout.FixSize(386, 255);

    m_connectionType->addItems({QStringLiteral("PG"), QStringLiteral("OP"), QStringLiteral("S7 BASIC")});
    m_asyncMode->addItems({QStringLiteral("Polling"), QStringLiteral("Event"), QStringLiteral("Callback")});
    m_disconnect->setEnabled(false);
    ok->setDefault(true);
    connect(m_connectTest, &QPushButton::clicked, this, [this] { OnConnectTest(); });
    // accept is virtual, so OK runs this class's checks although the connection names QDialog's.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes after addItems, as a combo box without items cannot select the index ShowConfig gives
    // it.
    ShowConfig();
}

// The worker uses this to post its report, so it must have ended before the object goes.
// Cancelling the client before the join asks a running test to stop. A report already queued is
// dropped by Qt together with its receiver.
CIECommConfigDlg::~CIECommConfigDlg()
{
    if (m_test.joinable()) {
        m_testClient->Cancel();
        m_test.join();
    }
}

void CIECommConfigDlg::ShowConfig()
{
    m_address->SetAddressText(m_config.m_strIP);
    m_rack->setText(QString::number(m_config.m_nRack));
    m_slot->setText(QString::number(m_config.m_nSlot));
    // The configuration counts connection types from 1, the combo box from 0: type 3 selects index
    // 2, "S7 BASIC". TakeEntries adds the 1 again.
    m_connectionType->setCurrentIndex(m_config.m_nConnectionType - 1);
    m_asyncMode->setCurrentIndex(m_config.m_nAsyncMode);
    const int dbs[2] = {m_config.m_nDBToPlc, m_config.m_nDBFromPlc};
    const int offsets[2] = {m_config.m_nStartOffsetToPlc, m_config.m_nStartOffsetFromPlc};
    const int digitalCounts[2] = {m_config.m_nDigitalCountToPlc, m_config.m_nDigitalCountFromPlc};
    const int analogCounts[2] = {m_config.m_nAnalogCountToPlc, m_config.m_nAnalogCountFromPlc};
    for (int i = 0; i < 2; ++i) {
        m_db[i]->setText(QString::number(dbs[i]));
        m_offset[i]->setText(QString::number(offsets[i]));
        m_digitalCount[i]->setText(QString::number(digitalCounts[i]));
        m_analogCount[i]->setText(QString::number(analogCounts[i]));
    }
    // A format outside the two known values checks no button; TakeEntries then finds neither
    // checked and keeps the stored value. The PLC type works the same way.
    if (m_config.m_nDataFormat == kFormatWord || m_config.m_nDataFormat == kFormatReal)
        m_format[m_config.m_nDataFormat]->setChecked(true);
    if (m_config.m_nPlcType == 0 || m_config.m_nPlcType == 1)
        m_plcType[m_config.m_nPlcType]->setChecked(true);
}

// All or nothing: the address and the numbers are checked before m_config is touched. With rack 1
// and slot "x", m_nRack keeps its old value too. Ranges are left to accept.
bool CIECommConfigDlg::TakeEntries()
{
    struct Entry {
        QLineEdit* edit;
        int* field;
    };
    const Entry entries[] = {
        {m_rack, &m_config.m_nRack},
        {m_slot, &m_config.m_nSlot},
        {m_db[0], &m_config.m_nDBToPlc},
        {m_offset[0], &m_config.m_nStartOffsetToPlc},
        {m_db[1], &m_config.m_nDBFromPlc},
        {m_offset[1], &m_config.m_nStartOffsetFromPlc},
    };
    const std::optional<CString> address = m_address->AcceptAddressText("IP地址");
    if (!address)
        return false;
    for (const Entry& entry : entries) {
        if (!IntegerIn(*entry.edit)) {
            ShowPlainMessage("请输入整数。");
            entry.edit->setFocus();
            entry.edit->selectAll();
            return false;
        }
    }
    for (const Entry& entry : entries)
        *entry.field = *IntegerIn(*entry.edit);
    m_config.m_strIP = *address;
    m_config.m_nConnectionType = m_connectionType->currentIndex() + 1;
    m_config.m_nAsyncMode = m_asyncMode->currentIndex();
    if (m_format[kFormatWord]->isChecked() || m_format[kFormatReal]->isChecked())
        m_config.m_nDataFormat = m_format[kFormatReal]->isChecked() ? kFormatReal : kFormatWord;
    if (m_plcType[0]->isChecked() || m_plcType[1]->isChecked())
        m_config.m_nPlcType = m_plcType[1]->isChecked() ? 1 : 0;
    return true;
}

void CIECommConfigDlg::OnConnectTest()
{
    // IsTesting guards the assignment to m_test below: assigning to a joinable std::thread
    // terminates the program.
    if (IsTesting() || !TakeEntries())
        return;
    m_testClient = std::make_shared<CS7Client>(m_settings.ClientOptions());
    m_connectTest->setEnabled(false);
    setCursor(Qt::BusyCursor);
    // The configuration is captured by value, so later entries do not reach the worker, and the
    // shared pointer keeps the client alive for it. Widgets belong to the GUI thread, hence the
    // queued call for the report.
    m_test = std::thread([this, config = m_config, client = m_testClient] {
        const CString report = RunConnectTest(config, *client);
        QMetaObject::invokeMethod(this, [this, report] { OnTestFinished(report); }, Qt::QueuedConnection);
    });
}

// Posting this call is the worker's last act, so join hardly waits. Thread, client, button and
// cursor are reset before the message, so the dialog is ready for another test when it appears.
void CIECommConfigDlg::OnTestFinished(const CString& report)
{
    m_test.join();
    m_testClient.reset();
    m_connectTest->setEnabled(true);
    unsetCursor();
    ShowPlainMessage(report);
}

// Taking the entries first brings the chosen analog format into m_config, from where the tag list
// dialog gets it. If an entry is refused, the list still opens, with the format last taken.
void CIECommConfigDlg::OnDetailConfig(bool toPlc)
{
    TakeEntries();
    CTagListConfgDlg dialog(toPlc ? 0 : 1, m_config.m_nDataFormat, this);
    dialog.m_DigitalList = toPlc ? m_config.m_DigitalToPlc : m_config.m_DigitalFromPlc;
    dialog.m_AnalogList = toPlc ? m_config.m_AnalogToPlc : m_config.m_AnalogFromPlc;
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int digitalCount = static_cast<int>(dialog.m_DigitalList.size());
    const int analogCount = static_cast<int>(dialog.m_AnalogList.size());
    if (toPlc) {
        m_config.m_DigitalToPlc = dialog.m_DigitalList;
        m_config.m_AnalogToPlc = dialog.m_AnalogList;
        m_config.m_nDigitalCountToPlc = digitalCount;
        m_config.m_nAnalogCountToPlc = analogCount;
    } else {
        m_config.m_DigitalFromPlc = dialog.m_DigitalList;
        m_config.m_AnalogFromPlc = dialog.m_AnalogList;
        m_config.m_nDigitalCountFromPlc = digitalCount;
        m_config.m_nAnalogCountFromPlc = analogCount;
    }
    DigitalCountEdit(toPlc).setText(QString::number(digitalCount));
    AnalogCountEdit(toPlc).setText(QString::number(analogCount));
}

// Values that fail a check here are already in m_config. The dialog stays open for correction, and
// after a cancel EditConfiguration does not return the copy.
void CIECommConfigDlg::accept()
{
    if (!TakeEntries())
        return;
    const CPlcLinkConfig& c = m_config;
    if (c.m_nDBToPlc < 1 || c.m_nDBToPlc > 255 || c.m_nDBFromPlc < 1 || c.m_nDBFromPlc > 255) {
        ShowPlainMessage("DB Number must starting at 1, and less than 255.");
        return;
    }
    // The counts cannot be typed in, so a negative one can only have come with the configuration
    // passed to the constructor.
    if (c.m_nStartOffsetToPlc < 0 || c.m_nStartOffsetFromPlc < 0 || c.m_nDigitalCountToPlc < 0 ||
        c.m_nAnalogCountToPlc < 0 || c.m_nDigitalCountFromPlc < 0 || c.m_nAnalogCountFromPlc < 0) {
        ShowPlainMessage("Start Offset / Digital Counts / Analog Counts cannot less than 0.");
        return;
    }
    if (c.WriteAreaSize() > kDataAreaSize || c.ReadAreaSize() > kDataAreaSize) {
        // The 400 in this text is a literal and has to follow kDataAreaSize when that changes.
        ShowPlainMessage("按此传输方式，一个数据区的位号表超过 400 字节。");
        return;
    }
    QDialog::accept();
}
