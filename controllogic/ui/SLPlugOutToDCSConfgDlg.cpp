/*
 * Edits the tag, write mode, set point mode and values of an output-to-DCS block. The constructor
 * lays out five rows and fills them from the module. On OK, accept checks the tag, then only the
 * number the chosen mode uses, and stores the settings with a newly built label. A failed check
 * sets the focus on its field and returns before the first setter, so the dialog stays open and
 * the module unchanged.
 */
#include "controllogic/ui/SLPlugOutToDCSConfgDlg.h"

#include "controllogic/SLPlugOutPortToDCSModule.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CSLPlugOutToDCSConfgDlg::CSLPlugOutToDCSConfgDlg(CSLPlugOutPortToDCSModule& module, QWidget* parent)
    : CDialog(parent), m_module(module), m_tag(new QLineEdit(this)), m_writeMode(new QComboBox(this)),
      m_spMode(new QComboBox(this)), m_sp(new CNumberEdit(this)), m_op(new CNumberEdit(this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("PID控制输出点配置"));
    const DialogUnits units(font());
    setFixedSize(units.X(196), units.Y(118));
    const struct {
        const char* text;
        QWidget* field;
        int y;
    } rows[] = {
        {"PID位号：", m_tag, 8},     {"写入内容：", m_writeMode, 26}, {"设定值方式：", m_spMode, 44},
        {"设定值：", m_sp, 62},      {"输出(%)：", m_op, 80},
    };
    for (const auto& row : rows) {
        (new QLabel(QString::fromUtf8(row.text), this))->setGeometry(units.Rect(8, row.y + 2, 56, 10));
        row.field->setGeometry(units.Rect(66, row.y, 122, 13));
    }
    // The order is part of the logic: accept compares the index with SL_DCS_WRITE_SP and
    // SL_DCS_WRITE_MANUAL_OP, so each entry must stand at its constant's value. The set point mode
    // below is stored as the index itself.
    m_writeMode->addItems({QStringLiteral("设定值"), QStringLiteral("手动输出")});
    m_spMode->addItems({QStringLiteral("自动"), QStringLiteral("外给定")});
    m_ok->setGeometry(units.Rect(82, 100, 50, 14));
    m_cancel->setGeometry(units.Rect(138, 100, 50, 14));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_tag->setText(ToQString(m_module.GetTag()));
    const int writeMode = m_module.GetWriteMode();
    // A stored mode that matches neither constant selects no entry (-1) instead of passing for the
    // first one.
    m_writeMode->setCurrentIndex(writeMode == SL_DCS_WRITE_SP || writeMode == SL_DCS_WRITE_MANUAL_OP ? writeMode : -1);
    const int spMode = m_module.GetSPMode();
    // The set point mode shows only while the block writes the set point; in manual mode the combo
    // starts empty even if the module holds 0 or 1.
    m_spMode->setCurrentIndex(writeMode == SL_DCS_WRITE_SP && (spMode == 0 || spMode == 1) ? spMode : -1);
    // Two decimals are shown, and where accept takes the field it stores that text's value: 50.126
    // becomes 50.13.
    m_sp->setText(QString::asprintf("%0.2f", m_module.GetSP()));
    m_op->setText(QString::asprintf("%0.2f", m_module.GetOP()));
}

void CSLPlugOutToDCSConfgDlg::accept()
{
    const CString tag = ToCString(m_tag->text());
    if (!CSLPlugOutPortToDCSModule::IsKnownTag(tag)) {
        AfxMessageBox("请输入有效的PID位号！", MB_OK | MB_ICONWARNING, "警告");
        m_tag->setFocus();
        return;
    }
    const CString spText = ToCString(m_sp->text());
    const CString opText = ToCString(m_op->text());
    const int writeMode = m_writeMode->currentIndex();
    const int spMode = m_spMode->currentIndex();
    if (writeMode == SL_DCS_WRITE_MANUAL_OP) {
        const std::optional<double> op = AcceptNumber("输出", opText);
        if (!op) {
            m_op->setFocus();
            return;
        }
        m_module.SetWriteMode(SL_DCS_WRITE_MANUAL_OP);
        m_module.SetOP(*op);
    } else if (writeMode == SL_DCS_WRITE_SP) {
        std::optional<double> sp;
        // The number is needed only in mode 0. In mode 1, or with nothing chosen, && stops before
        // AcceptNumber and sp stays empty, so SetSP below has to repeat the test.
        if (spMode == 0 && !(sp = AcceptNumber("设定值", spText))) {
            m_sp->setFocus();
            return;
        }
        m_module.SetWriteMode(SL_DCS_WRITE_SP);
        if (spMode == 0 || spMode == 1) m_module.SetSPMode(spMode);
        if (spMode == 0) m_module.SetSP(*sp);
    }
    m_module.SetTag(tag);
    // The label is built from the field texts as typed, not from the parsed numbers.
    m_module.SetLabel(DCSOutputLabel(tag, writeMode, spMode, spText, opText));
    QDialog::accept();
}
