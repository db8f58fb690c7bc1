#pragma once

// Printing in tests: the next print dialog answered as a user without a
// printer answers it (the PDF file entry, the file name typed, "Print"
// clicked), the next preview window read, and what poppler's pdfinfo,
// pdftotext and pdftoppm find in a printed file.

#include "tests/support/qt/WidgetTexts.h"
#include "tests/workbench/NextModalDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

struct PrintedPdf {
    int pages = 0;
    // pdfinfo's page size of the first page, e.g. "841.89 x 595.28 pts (A4)".
    QString pageSize;
    QString text;
};

inline QString RunPoppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " could not read the file";
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline PrintedPdf ReadPrintedPdf(const QString& path)
{
    PrintedPdf pdf;
    const QString info = RunPoppler("pdfinfo", {path});
    const QRegularExpression pages("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption);
    const QRegularExpression size("^Page size:\\s+(.+)$", QRegularExpression::MultilineOption);
    pdf.pages = pages.match(info).captured(1).toInt();
    pdf.pageSize = size.match(info).captured(1).trimmed();
    pdf.text = RunPoppler("pdftotext", {"-enc", "UTF-8", path, "-"});
    return pdf;
}

// The first page of a printed file as poppler's pdftoppm renders it at the
// resolution (dots per inch).
inline QImage RenderPrintedPage(const QString& path, int dpi)
{
    const QString prefix = path + ".page";
    RunPoppler("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", path, prefix});
    return QImage(prefix + ".png");
}

// Answers the next print dialog with the PDF file printer writing to path;
// beforeOk, when given, acts on the dialog before its OK is clicked.
inline void PrintToFileWhenDialogOpens(const QString& path,
                                       std::function<void(QPrintDialog&)> beforeOk = {})
{
    WhenNextModalOpens<QPrintDialog>([path, beforeOk](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>("printers");
        auto* file = dialog.findChild<QLineEdit*>("filename");
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (!printers || !file || !buttons) {
            ADD_FAILURE() << "the print dialog has no printer choice, file name or buttons";
            dialog.reject();
            return;
        }
        // The file printer is the last entry, and the only one without a
        // printer on the machine.
        printers->setCurrentIndex(printers->count() - 1);
        file->selectAll();
        TypeText(*file, path);
        if (beforeOk)
            beforeOk(dialog);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
}

// The page count the next preview window shows; it is closed afterwards.
inline void ReadPreviewWhenItOpens(int& pageCount)
{
    WhenNextModalOpens<QPrintPreviewDialog>([&pageCount](QPrintPreviewDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        pageCount = preview ? preview->pageCount() : -1;
        dialog.reject();
    });
}
