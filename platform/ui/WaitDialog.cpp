/*
 * Shows a busy dialog for as long as a piece of work takes. Run shows it, waits in RunOffUiThread
 * and hides it again; a cancel meanwhile only passes the request on through the caller's callback,
 * so the work itself decides when it ends.
 */
#include "platform/ui/WaitDialog.h"

#include "platform/ui/DialogFocus.h"
#include "platform/ui/RunOffUiThread.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CWaitDialog::CWaitDialog(const QString& text, std::function<void()> cancel, QWidget* parent)
    : CDialog(parent), m_text(new QLabel(text, this)), m_cancelButton(new QPushButton(QStringLiteral("取消"), this)),
      m_cancel(std::move(cancel))
{
    setWindowTitle(QStringLiteral("请稍候"));
    setWindowModality(Qt::ApplicationModal);
    m_text->setWordWrap(true);
    auto* busy = new QProgressBar(this);
    busy->setRange(0, 0); // runs without a known end
    busy->setTextVisible(false);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &CWaitDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(busy);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

void CWaitDialog::Run(const std::function<void()>& work)
{
    // Declared before show(), so that on return it is destroyed after the dialog is hidden.
    const CKeyboardReturn back(*this);
    show();
    RunOffUiThread(work);
    hide();
}

void CWaitDialog::reject()
{
    // The disabled button records that cancelling was requested, so a second Esc does not call
    // m_cancel again. The base class's reject is left out because it would close the dialog early.
    if (!m_cancelButton->isEnabled())
        return;
    m_cancelButton->setEnabled(false);
    m_text->setText(QStringLiteral("正在取消……"));
    if (m_cancel)
        m_cancel();
}
