#pragma once

// CViewPrinter: the one way a view reaches paper. The printer takes the
// view's page layout; the view sets its page count (OnPreparePrinting) and
// draws each page (OnPrint) into the sheet's printable area. The print
// dialog, and the preview's own print, remember the printer or file chosen,
// which print direct uses again; a file that exists by then is replaced
// only when the user says so. Where the machine has no printer, the dialog
// prints into a PDF file.

#include <QString>

class CView;
class QPrinter;

class CViewPrinter {
public:
    explicit CViewPrinter(CView& view) : m_view(view) {}

    // "打印...": the print dialog, then the pages it asks for. False when
    // cancelled or nothing could be printed.
    bool PrintWithDialog();
    // The printer used last (else the system's default printer) without a
    // dialog; with neither, the print dialog. Where the last choice is a
    // file that exists, the user says whether to replace it or names
    // another file (a name after the view is proposed).
    bool PrintDirect();
    // "打印预览": the preview window, which can print as well; what its
    // print chose is the last choice.
    void PrintPreview();

    // The view's pages (within the printer's page range) on the printer;
    // false, after telling the user, when the printer cannot be opened.
    bool PrintTo(QPrinter& printer);

    // No printer used yet (a new session).
    static void ForgetLastPrinter();

private:
    // The view's page layout; the printer or file used last when there is one.
    void PreparePrinter(QPrinter& printer) const;
    static void RememberPrinter(const QPrinter& printer);
    // The file print direct writes to in place of the existing one: the
    // same when the user replaces it, another one the user named, or an
    // empty text when the user cancelled.
    QString ConfirmFileToReplace(const QString& existing) const;
    // A file named after the view beside the existing one, not yet taken.
    QString ProposedFileName(const QString& existing) const;

    CView& m_view;
};
