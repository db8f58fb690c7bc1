/*
 * Prints a view along three paths that all draw through PrintTo, which asks the view for its page
 * range and has it draw one page after another. Each path starts with a new QPrinter that
 * PreparePrinter sets up from the last choice and the view's layout. That choice is one static
 * record shared by all views: an accepted dialog or a newly named file writes it, and the next
 * print reads it.
 */
#include "platform/ui/ViewPrinter.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/DialogFocus.h"
#include "platform/ui/Document.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/QtText.h"
#include "platform/ui/View.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The printer of the last accepted print dialog: a named printer or a PDF
// file (exactly one of them is set once a dialog was accepted).
struct LastPrinterChoice {
    QString printerName;
    QString outputFileName;
};

// The record is made on first use and lasts until the program ends, so it outlives the
// CViewPrinter that wrote it.
LastPrinterChoice& LastPrinterChosen()
{
    static LastPrinterChoice last;
    return last;
}

QString PrintTargetName(const QPrinter& printer)
{
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

} // namespace

void CViewPrinter::ForgetLastPrinter()
{
    LastPrinterChosen() = LastPrinterChoice();
}

void CViewPrinter::RememberPrinter(const QPrinter& printer)
{
    // A file wins over a printer: when an output file is set, the printer name is stored empty,
    // which keeps at most one of the two filled.
    LastPrinterChosen() = {printer.outputFileName().isEmpty() ? printer.printerName() : QString(), printer.outputFileName()};
}

void CViewPrinter::PreparePrinter(QPrinter& printer) const
{
    if (!LastPrinterChosen().outputFileName.isEmpty())
        printer.setOutputFileName(LastPrinterChosen().outputFileName);
    else if (!LastPrinterChosen().printerName.isEmpty())
        printer.setPrinterName(LastPrinterChosen().printerName);
    // The layout follows the target because naming a file or a printer can switch QPrinter's
    // output format.
    printer.setPageLayout(m_view.GetPrintPageLayout());
    printer.setDocName(m_view.windowTitle());
}

bool CViewPrinter::PrintWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    QPrintDialog dialog(&printer, &m_view);
    dialog.setWindowTitle(QStringLiteral("打印"));
    if (ExecReturningFocus(dialog) != QDialog::Accepted)
        return false;
    // Reached only after the dialog was accepted, so a cancelled one leaves the earlier choice in
    // place.
    RememberPrinter(printer);
    return PrintTo(printer);
}

bool CViewPrinter::PrintDirect()
{
    const bool known = !LastPrinterChosen().printerName.isEmpty() || !LastPrinterChosen().outputFileName.isEmpty();
    // With neither a remembered target nor a default printer there is nothing to print to, so the
    // user has to choose.
    if (!known && QPrinterInfo::defaultPrinter().isNull())
        return PrintWithDialog();
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    const QString file = printer.outputFileName();
    // A real printer leaves the output file name empty and skips the question.
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        const QString target = ConfirmFileToReplace(file);
        if (target.isEmpty())
            return false;
        printer.setOutputFileName(target);
        // The new name becomes the last choice: after moving from a.pdf to b.pdf, the next direct
        // print starts from b.pdf.
        RememberPrinter(printer);
    }
    return PrintTo(printer);
}

QString CViewPrinter::ConfirmFileToReplace(const QString& existing) const
{
    CString question;
    question.Format("打印文件“%s”已存在。\n要替换它吗？选“否”可另起一个文件名。",
                    ToCString(QDir::toNativeSeparators(existing)).GetString());
    // The second button, "No", is the default, so a hasty Enter does not replace the file.
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2)) {
    case IDYES:
        return existing;
    case IDNO: {
        CFileChoice choice;
        choice.save = true;
        choice.title = "打印到文件";
        choice.defaultExtension = "pdf";
        choice.fileName = ToCString(ProposedFileName(existing));
        choice.filter = "PDF 文件 (*.pdf)|*.pdf|";
        return ToQString(AfxChooseFile(choice));
    }
    // Any answer but yes or no gives an empty text, on which PrintDirect stops without printing.
    default:
        return {};
    }
}

QString CViewPrinter::ProposedFileName(const QString& existing) const
{
    const QFileInfo info(existing);
    QString name = m_view.GetDocument() ? ToQString(m_view.GetDocument()->GetTitle()) : QString();
    if (name.isEmpty())
        name = m_view.windowTitle();
    // A title may carry the unsaved mark, and characters a file name cannot.
    name.remove(QRegularExpression(QStringLiteral("\\s*\\*$")));
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    // A title of just "*" is empty by now, and the existing file's base name stands in.
    if (name.trimmed().isEmpty())
        name = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("pdf") : info.suffix();
    QString proposed = info.dir().filePath(name + '.' + suffix);
    // Numbering starts at 2: with plan.pdf and plan (2).pdf present, the proposal is plan (3).pdf.
    for (int n = 2; QFileInfo::exists(proposed); ++n)
        proposed = info.dir().filePath(QStringLiteral("%1 (%2).%3").arg(name).arg(n).arg(suffix));
    return proposed;
}

void CViewPrinter::PrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    QPrintPreviewDialog dialog(&printer, &m_view);
    dialog.setWindowTitle(QStringLiteral("打印预览"));
    // The preview may ask for its pages more than once, so OnPreparePrinting and OnPrint of the
    // view must bear being run repeatedly.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [this](QPrinter* target) { PrintTo(*target); });
    // The preview closes accepted once its own print dialog printed.
    if (ExecReturningFocus(dialog) == QDialog::Accepted)
        RememberPrinter(printer);
}

bool CViewPrinter::PrintTo(QPrinter& printer)
{
    CPrintInfo info;
    if (!m_view.OnPreparePrinting(info))
        return false;
    UINT first = info.m_nMinPage;
    // A maximum below the minimum still gives one page: 1 and 0 print page 1.
    UINT last = std::max(info.m_nMinPage, info.m_nMaxPage);
    // The user's range is cut to the view's pages: 3 to 9 in a view of five pages prints 3 to 5.
    // An end before the start counts as the start.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, static_cast<UINT>(printer.fromPage()));
        last = std::min(last, static_cast<UINT>(std::max(printer.fromPage(), printer.toPage())));
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        AfxMessageBox("无法打印到：" + ToCString(PrintTargetName(printer)), MB_OK | MB_ICONWARNING);
        return false;
    }
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    // The painter's origin is already the corner of the printable area, so only the area's size is
    // used, not its offset on the sheet.
    info.m_rectDraw = QRect(QPoint(0, 0), area.size());
    for (UINT page = first; page <= last; ++page) {
        // begin() has opened the first sheet; a new page here would leave a blank one in front.
        if (page > first)
            printer.newPage();
        info.m_nCurPage = page;
        // Saving and restoring keeps a pen, font or transform set for one page from carrying over
        // to the next.
        painter.save();
        m_view.OnPrint(painter, info);
        painter.restore();
    }
    return painter.end();
}
