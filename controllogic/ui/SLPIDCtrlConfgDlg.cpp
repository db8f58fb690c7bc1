/*
 * Edits a PID block through a fixed layout of controls registered by id. The constructor builds
 * the controls first and then fills them from the module, because filling finds them through that
 * register. While the dialog is open the mode buttons only enable or disable fields; the module
 * stays untouched. accept() reads the numbers, checks them against each other and writes them in
 * one go, so a refusal or Cancel leaves the block as it was.
 */
#include "controllogic/ui/SLPIDCtrlConfgDlg.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "dcs/ControllerTagUsers.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Control ids of the dialog's template.
constexpr int IDC_SP = 4002;
constexpr int IDC_OP = 4013;
constexpr int IDC_PV_HIGH = 4014;
constexpr int IDC_PV_LOW = 4015;
constexpr int IDC_OP_HIGH = 4016;
constexpr int IDC_OP_LOW = 4017;
constexpr int IDC_EXT_PERCENT = 4018;
constexpr int IDC_EXT_ABSOLUTE = 4019;
constexpr int IDC_OUTPUT_INCREMENT = 4020;
constexpr int IDC_OUTPUT_ABSOLUTE = 4021;
// The three mode ids must stay consecutive and in the order of the SL_MODE_ values, counted from
// 0: the radio button of a mode is found as IDC_AUTO + mode.
constexpr int IDC_AUTO = 4022;
constexpr int IDC_MANUAL = 4023;
constexpr int IDC_CASCADE = 4024;
constexpr int IDC_REVERSE = 4025;
constexpr int IDC_DIRECT = 4026;
constexpr int IDC_TD = 4027;
constexpr int IDC_TI = 4028;
constexpr int IDC_KC = 4029;
constexpr int IDC_TAG = 4030;
constexpr int IDC_OK = 1;
constexpr int IDC_CANCEL = 2;

} // namespace

CSLPIDCtrlConfgDlg::CSLPIDCtrlConfgDlg(CSLPIDCtrlModule& module, QWidget* parent)
    : CDialog(parent), m_module(module), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("PID控制器配置"));
    // Positions and sizes are in dialog units, converted with the dialog's font.
    const DialogUnits units(font());
    setFixedSize(units.X(300), units.Y(186));

    AddEdit(IDC_TAG, "位号:", 8, 8, 30, 105);
    auto* modes = new QGroupBox(QStringLiteral("控制方式"), this);
    modes->setGeometry(units.Rect(8, 26, 137, 28));
    AddRadio(IDC_AUTO, "自动", modes, 8, 12);
    AddRadio(IDC_MANUAL, "手动", modes, 52, 12);
    AddRadio(IDC_CASCADE, "串级", modes, 96, 12);
    auto* actions = new QGroupBox(QStringLiteral("作用方式"), this);
    actions->setGeometry(units.Rect(8, 58, 137, 28));
    AddRadio(IDC_DIRECT, "正作用", actions, 8, 12);
    AddRadio(IDC_REVERSE, "反作用", actions, 72, 12);
    AddEdit(IDC_PV_HIGH, "PV上限：", 8, 92, 50, 85);
    AddEdit(IDC_PV_LOW, "PV下限：", 8, 110, 50, 85);
    AddEdit(IDC_SP, "设定值SP：", 8, 128, 50, 85);
    auto* external = new QGroupBox(QStringLiteral("外部SP值："), this);
    external->setGeometry(units.Rect(8, 148, 137, 28));
    AddRadio(IDC_EXT_PERCENT, "%", external, 8, 12);
    AddRadio(IDC_EXT_ABSOLUTE, "绝对量", external, 72, 12);

    AddEdit(IDC_KC, "Kc:", 155, 8, 50, 87);
    AddEdit(IDC_TI, "Ti:", 155, 26, 50, 87);
    AddEdit(IDC_TD, "Td:", 155, 44, 50, 87);
    AddEdit(IDC_OP_HIGH, "OP上限：", 155, 62, 50, 87);
    AddEdit(IDC_OP_LOW, "OP下限：", 155, 80, 50, 87);
    AddEdit(IDC_OP, "输出OP：", 155, 98, 50, 87);
    auto* outputs = new QGroupBox(QStringLiteral("输出类型"), this);
    outputs->setGeometry(units.Rect(155, 118, 137, 28));
    AddRadio(IDC_OUTPUT_ABSOLUTE, "绝对量OP", outputs, 8, 12);
    AddRadio(IDC_OUTPUT_INCREMENT, "增量OP", outputs, 72, 12);

    m_ok->setGeometry(units.Rect(186, 160, 50, 14));
    m_cancel->setGeometry(units.Rect(242, 160, 50, 14));
    m_ok->setDefault(true);
    m_items[IDC_OK] = m_ok;
    m_items[IDC_CANCEL] = m_cancel;
    // accept is virtual, so this connection reaches the override below with its checks.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked comes from the user's action only, not from setChecked, so the constructor sets the
    // enabled fields itself at its end.
    connect(&Radio(IDC_AUTO), &QRadioButton::clicked, this, [this] { ShowMode(SL_MODE_AUTO); });
    connect(&Radio(IDC_MANUAL), &QRadioButton::clicked, this, [this] { ShowMode(SL_MODE_MANUAL); });
    connect(&Radio(IDC_CASCADE), &QRadioButton::clicked, this, [this] { ShowMode(SL_MODE_CASCADE); });

    Edit(IDC_TAG).setText(ToQString(m_module.GetTag()));
    ShowNumber(IDC_PV_HIGH, m_module.GetPVHigh());
    ShowNumber(IDC_PV_LOW, m_module.GetPVLow());
    ShowNumber(IDC_SP, m_module.GetSP());
    ShowNumber(IDC_KC, m_module.GetKc());
    ShowNumber(IDC_TI, m_module.GetTi());
    ShowNumber(IDC_TD, m_module.GetTd());
    ShowNumber(IDC_OP_HIGH, m_module.GetOPHigh());
    ShowNumber(IDC_OP_LOW, m_module.GetOPLow());
    ShowNumber(IDC_OP, m_module.GetOP());
    const int mode = m_module.GetMode();
    // With any other mode no button is checked, and accept() then leaves the module's mode alone
    // unless the user picks one.
    if (mode == SL_MODE_AUTO || mode == SL_MODE_MANUAL || mode == SL_MODE_CASCADE)
        Radio(IDC_AUTO + mode).setChecked(true);
    // Cascade can be picked only while something is linked to the set point input. A block already
    // in cascade still shows it checked, and a disabled button that is checked is still written
    // back on OK.
    Radio(IDC_CASCADE).setEnabled(m_module.IsSPInputLinked());
    if (m_module.GetAction() == SL_ACTION_REVERSE) Radio(IDC_REVERSE).setChecked(true);
    else if (m_module.GetAction() == SL_ACTION_DIRECT) Radio(IDC_DIRECT).setChecked(true);
    // Any unit other than 1 is shown as percent and goes back as 0 on OK.
    Radio(m_module.GetExtSPUnit() == 1 ? IDC_EXT_ABSOLUTE : IDC_EXT_PERCENT).setChecked(true);
    Radio(m_module.IsIncrementOP() ? IDC_OUTPUT_INCREMENT : IDC_OUTPUT_ABSOLUTE).setChecked(true);
    Edit(IDC_OP).setEnabled(mode == SL_MODE_MANUAL);
    Edit(IDC_SP).setEnabled(mode != SL_MODE_CASCADE);
}

// Places the label at x and the field 2 units after it. For the upper PV limit that is 8 + 50 + 2
// = 60, and a width of 85 ends the field at 145, level with the group boxes of the left column.
QLineEdit* CSLPIDCtrlConfgDlg::AddEdit(int id, const char* label, int x, int y, int labelWidth, int width)
{
    const DialogUnits units(font());
    (new QLabel(QString::fromUtf8(label), this))->setGeometry(units.Rect(x, y + 2, labelWidth, 10));
    auto* edit = new CNumberEdit(this);
    edit->setGeometry(units.Rect(x + labelWidth + 2, y, width, 13));
    m_items[id] = edit;
    return edit;
}

QRadioButton* CSLPIDCtrlConfgDlg::AddRadio(int id, const char* text, QWidget* group, int x, int y)
{
    const DialogUnits units(font());
    // The group box is the parent, so x and y count from its corner, and Qt makes only the buttons
    // of one parent exclude each other. With the dialog as common parent, choosing an action would
    // clear the mode.
    auto* radio = new QRadioButton(QString::fromUtf8(text), group);
    radio->setGeometry(units.Rect(x, y, 60, 12));
    m_items[id] = radio;
    return radio;
}

QWidget* CSLPIDCtrlConfgDlg::GetDlgItem(int id) const
{
    const auto it = m_items.find(id);
    return it != m_items.end() ? it->second : nullptr;
}

// The id must belong to a field made by AddEdit: neither a missing id nor the control's type is
// checked here. Radio() asks the same of AddRadio.
QLineEdit& CSLPIDCtrlConfgDlg::Edit(int id) const { return *static_cast<QLineEdit*>(GetDlgItem(id)); }

QRadioButton& CSLPIDCtrlConfgDlg::Radio(int id) const { return *static_cast<QRadioButton*>(GetDlgItem(id)); }

void CSLPIDCtrlConfgDlg::ShowMode(int mode)
{
    Edit(IDC_OP).setEnabled(mode == SL_MODE_MANUAL);
    Edit(IDC_SP).setEnabled(mode != SL_MODE_CASCADE);
}

bool CSLPIDCtrlConfgDlg::Refuse(const char* message, int id) const
{
    AfxMessageBox(message, MB_OK);
    GetDlgItem(id)->setFocus();
    return false;
}

void CSLPIDCtrlConfgDlg::ShowNumber(int id, double value)
{
    // setText also clears the field's modified flag, which Number() relies on to tell typed text
    // from shown text.
    Edit(id).setText(ToQString(ShortDecimalText(value)));
    m_shownNumbers[id] = value;
}

std::optional<double> CSLPIDCtrlConfgDlg::Number(int id, const char* name) const
{
    // The shown text is shortened, so reading it back could change a parameter nobody touched.
    // at() needs the id to have gone through ShowNumber, as the nine number fields do in the
    // constructor.
    if (!Edit(id).isModified())
        return m_shownNumbers.at(id);
    // The set point is checked against the measuring span below, whatever
    // its size, so its message names the span.
    if (id == IDC_SP) {
        // Text that is no number falls through to AcceptNumber, which gives the message.
        if (const std::optional<double> setPoint = ParseNumber(ToCString(Edit(id).text())))
            return setPoint;
    }
    std::optional<double> value = AcceptNumber(name, ToCString(Edit(id).text()));
    if (!value) GetDlgItem(id)->setFocus();
    return value;
}

void CSLPIDCtrlConfgDlg::accept()
{
    const CString tag = ToCString(Edit(IDC_TAG).text());
    if (tag.IsEmpty()) {
        Refuse("当前PID控制器缺少位号，请填写。", IDC_TAG);
        return;
    }
    if (!AcceptStorableText("位号", tag)) {
        GetDlgItem(IDC_TAG)->setFocus();
        return;
    }
    const std::optional<double> pvHigh = Number(IDC_PV_HIGH, "PV上限");
    // Each field is read only if the one before it gave a number, so the user gets one message at
    // a time and the focus stays on the first bad field. An empty op at the end therefore stands
    // for a failure anywhere in the chain.
    const std::optional<double> pvLow = pvHigh ? Number(IDC_PV_LOW, "PV下限") : std::nullopt;
    const std::optional<double> sp = pvLow ? Number(IDC_SP, "设定值SP") : std::nullopt;
    const std::optional<double> kc = sp ? Number(IDC_KC, "Kc") : std::nullopt;
    const std::optional<double> ti = kc ? Number(IDC_TI, "Ti") : std::nullopt;
    const std::optional<double> td = ti ? Number(IDC_TD, "Td") : std::nullopt;
    const std::optional<double> opHigh = td ? Number(IDC_OP_HIGH, "OP上限") : std::nullopt;
    const std::optional<double> opLow = opHigh ? Number(IDC_OP_LOW, "OP下限") : std::nullopt;
    const std::optional<double> op = opLow ? Number(IDC_OP, "输出OP") : std::nullopt;
    if (!op) return;
    const bool increment = Radio(IDC_OUTPUT_INCREMENT).isChecked();
    // Equal limits would leave no measuring span to work in.
    if (*pvLow >= *pvHigh) {
        Refuse("测量上限比下限低！请修改测量上下限。", IDC_PV_HIGH);
        return;
    }
    // Both ends belong to the span: with 0 to 100, a set point of 100 passes and 100.5 is refused.
    if (*sp > *pvHigh || *sp < *pvLow) {
        Refuse("设定值超出PV值的范围！请修改设定值。", IDC_SP);
        return;
    }
    // Equal output limits pass, unlike equal measuring limits.
    if (*opLow > *opHigh) {
        Refuse("输出上限比下限低！请修改输出上下限。", IDC_OP_HIGH);
        return;
    }
    // The output is held to its limits only as an absolute value. With limits 20 and 80, an output
    // of 90 is refused, but as an increment it is accepted.
    if (!increment && (*op < *opLow || *op > *opHigh)) {
        Refuse("输出OP超出上下限范围！请重新修改MV输出。", IDC_OP);
        return;
    }
    // The 0 to 100 bounds also apply to absolute output only. Limits 0 and 120 with an output of
    // 110 pass the check above and stop here.
    if (!increment && *opHigh > 100.0) {
        Refuse("输出OP的上限不能超过100%。", IDC_OP_HIGH);
        return;
    }
    if (!increment && *opLow < 0.0) {
        Refuse("输出OP的下限不能低过0%。", IDC_OP_LOW);
        return;
    }

    // The old tag is copied before SetTag replaces it, for the comparison at the end.
    const CString oldTag = m_module.GetTag();
    m_module.SetTag(tag);
    if (Radio(IDC_REVERSE).isChecked()) m_module.SetAction(SL_ACTION_REVERSE);
    else if (Radio(IDC_DIRECT).isChecked()) m_module.SetAction(SL_ACTION_DIRECT);
    for (const int mode : {SL_MODE_AUTO, SL_MODE_MANUAL, SL_MODE_CASCADE}) {
        if (Radio(IDC_AUTO + mode).isChecked()) m_module.SetMode(mode);
    }
    m_module.SetExtSPUnit(Radio(IDC_EXT_ABSOLUTE).isChecked() ? 1 : 0);
    m_module.SetIncrementOP(increment);
    m_module.SetKc(*kc);
    m_module.SetTd(*td);
    m_module.SetTi(*ti);
    m_module.SetPVLow(*pvLow);
    m_module.SetPVHigh(*pvHigh);
    m_module.SetSP(*sp);
    m_module.SetOPHigh(*opHigh);
    m_module.SetOPLow(*opLow);
    m_module.SetOP(*op);
    // Runs after the module holds its new values; a tag that differs only in upper or lower case
    // does not count as a new one.
    if (oldTag.CompareNoCase(tag) != 0)
        AfterControllerRetagged(oldTag, tag);
    QDialog::accept();
}
