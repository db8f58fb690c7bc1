/*
 * Builds the new-project dialog and turns its entries into settings for the caller. The
 * constructor lays out the fields and offers the modules it is told are available; the OK button
 * then runs a chain of checks, each of which either passes or shows a message and leaves the
 * dialog open. The settings are filled in only after the last check, just before the dialog
 * accepts, so they are meaningful only once it has been accepted.
 */
#include "workbench/NewProjectConfigDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/DialogFocus.h"
#include "platform/ui/FileDialogDetails.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kWarning = "警告";

// A name that would leave the chosen folder.
bool LeavesFolder(const QString& name)
{
    // The two dots are looked for anywhere in the name, so "a..b" is refused along with "../a".
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."));
}

} // namespace

// The engine's availability is kept in a member because OnOK needs it after the constructor's
// argument is gone.
CNewProjectConfigDlg::CNewProjectConfigDlg(const ProjectModuleFlags& availableModules, QWidget* parent)
    : CDialog(parent), m_templates(new QListWidget(this)), m_name(new QLineEdit(this)),
      m_folder(new QLineEdit(this)), m_mode(new QComboBox(this)),
      m_engineAvailable(availableModules.Has(ProjectModule::Engine))
{
    setWindowTitle(QStringLiteral("新建实验"));

    auto* templateGroup = new QGroupBox(QStringLiteral("实验工艺模板"), this);
    auto* templateLayout = new QVBoxLayout(templateGroup);
    m_templates->addItem(QStringLiteral("空白工程"));
    m_templates->setSelectionMode(QAbstractItemView::SingleSelection);
    // Connected before the first row is made current below, so that change already passes through
    // the handlers and the blank project starts out selected.
    KeepCurrentTemplateSelected();
    m_templates->setCurrentRow(0);
    templateLayout->addWidget(m_templates);

    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setFixedWidth(32);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowseFolder(); });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder);
    folderRow->addWidget(browse);

    m_mode->addItems({QStringLiteral("练习模式"), QStringLiteral("考试模式")});
    m_mode->setCurrentIndex(0);
    auto* modeLabel = new QLabel(QStringLiteral("模式选择"), this);
    // The mode row stays hidden, but the box still exists with index 0 current, and OnOK reads
    // that index into the settings.
    m_mode->hide();
    modeLabel->hide();

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("实验名称"), m_name);
    fields->addRow(QStringLiteral("保存目录"), folderRow);
    fields->addRow(modeLabel, m_mode);

    auto* moduleGroup = new QGroupBox(QStringLiteral("功能自定义"), this);
    auto* moduleLayout = new QGridLayout(moduleGroup);
    // The loop index is at once the module's enum value, its place in m_modules and its grid cell
    // in two columns: index 5 lands in row 2, column 1.
    for (int index = 0; index < ProjectModuleFlags::kCount; ++index) {
        const auto module = static_cast<ProjectModule>(index);
        auto* box = new QCheckBox(QString::fromUtf8(ProjectModuleFlags::NameOf(module)), moduleGroup);
        const bool available = availableModules.Has(module);
        box->setEnabled(available);
        // The engine alone starts ticked. An unavailable module is both disabled and unticked, so
        // the user cannot tick it and OnOK records it as absent.
        box->setChecked(available && module == ProjectModule::Engine);
        if (!available)
            box->setToolTip(QStringLiteral("本版本尚未提供此模块"));
        moduleLayout->addWidget(box, index / 2, index % 2);
        m_modules[static_cast<std::size_t>(index)] = box;
    }

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(moduleGroup);
    right->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(templateGroup);
    body->addLayout(right, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    // OK is connected to OnOK and not to accept, so a failed check leaves the dialog open; OnOK
    // calls accept itself. Cancel closes the dialog without any check.
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    resize(560, 320);
}

void CNewProjectConfigDlg::KeepCurrentTemplateSelected()
{
    // The list marks its current row even when nothing is selected (taking
    // the focus makes the first row current), so the two are kept as one:
    // a row that becomes current is selected, and a list without a
    // selection has no current row.
    connect(m_templates, &QListWidget::currentItemChanged, this, [](QListWidgetItem* current) {
        if (current && !current->isSelected())
            current->setSelected(true);
    });
    connect(m_templates, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_templates->selectedItems().isEmpty() && m_templates->currentItem())
            m_templates->selectionModel()->clearCurrentIndex();
    });
}

void CNewProjectConfigDlg::OnBrowseFolder()
{
    // The dialog starts from the folder already typed, and the field changes only when a choice
    // was accepted.
    QFileDialog dialog(this, QStringLiteral("请选择保存路径 "), m_folder->text());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    ShowFileDetailsWhole(dialog);
    if (ExecReturningFocus(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_folder->setText(dialog.selectedFiles().front());
}

// The result is false every time, so a check can show its message and leave OnOK in one return
// statement.
bool CNewProjectConfigDlg::Refuse(const char* message)
{
    AfxMessageBox(message, MB_OK | MB_ICONWARNING, kWarning);
    return false;
}

bool CNewProjectConfigDlg::OfferFolder(const QString& folder)
{
    const QFileInfo info(folder);
    CString shown = ToCString(QDir::toNativeSeparators(folder));
    CString message;
    // Three cases are told apart: a missing path is offered for creation, an existing path that is
    // no directory is refused, and an existing directory passes without a question.
    if (!info.exists()) {
        message.Format("保存目录“%s”不存在，是否创建该目录？", shown.GetString());
        if (AfxMessageBox(message, MB_YESNO | MB_ICONQUESTION, "新建实验") != IDYES)
            return false;
        // mkpath also creates missing parent folders, so a path several levels deep needs one
        // question only.
        if (!QDir().mkpath(folder)) {
            message.Format("无法创建目录“%s”，请选择其他保存目录！", shown.GetString());
            return Refuse(message.GetString());
        }
        return true;
    }
    if (!info.isDir()) {
        message.Format("“%s”不是目录，请选择其他保存目录！", shown.GetString());
        return Refuse(message.GetString());
    }
    return true;
}

bool CNewProjectConfigDlg::OnOK()
{
    const QString folder = m_folder->text();
    const QString name = m_name->text();
    if (folder.isEmpty())
        return Refuse("请选择保存目录！");
    if (name.isEmpty())
        return Refuse("请填写实验名称！");
    if (LeavesFolder(name))
        return Refuse("实验名称不能包含路径分隔符或“..”！");
    // The selection is read, not the current row, because the user can clear it; the empty case is
    // then refused.
    const QList<QListWidgetItem*> chosenTemplates = m_templates->selectedItems();
    if (chosenTemplates.isEmpty())
        return Refuse("请选择实验类型！");

    // Folder "D:/lab" and name "tank" give "D:/lab/tank.vrex". The name was checked for separators
    // above, so the file stays directly inside the folder.
    const QString path = QDir(folder).filePath(name + QStringLiteral(".vrex"));
    if (QFileInfo::exists(path)
        && AfxMessageBox("您输入的目录下已经存在同名工程目录，新建工程将会使现有的工程丢失。您是否要继续？",
                         MB_YESNO | MB_ICONWARNING, "同名工程目录已存在")
               != IDYES)
        return false;
    // The engine is demanded only where it can be ticked. Without m_engineAvailable in the test, a
    // disabled engine box would make OK impossible.
    if (m_engineAvailable && !GetModuleBox(ProjectModule::Engine)->isChecked())
        return Refuse("必须选择仿真引擎！");
    // This check comes last because it may create a directory: an entry refused earlier leaves the
    // disk untouched.
    if (!OfferFolder(folder))
        return false;

    m_settings.path = ToCString(path);
    m_settings.name = ToCString(name);
    m_settings.folder = ToCString(folder);
    // The template's row number serves as the experiment type, so the blank project is type 0 and
    // the order of the list matters.
    m_settings.experimentType = m_templates->row(chosenTemplates.front());
    m_settings.mode = m_mode->currentIndex();
    for (int index = 0; index < ProjectModuleFlags::kCount; ++index) {
        const auto module = static_cast<ProjectModule>(index);
        m_settings.modules.Set(module, GetModuleBox(module)->isChecked());
    }
    accept();
    return true;
}
