#pragma once

// What a modal dialog changes in the application's documents marks them
// modified, as an edit in their windows does, so closing asks and saving
// keeps it. Just before the first of nested dialogs shows, the record of
// every document of every template and of the carrier document
// (CWinApp::GetCarrierDocument) is taken; when any of them has ended (a
// dialog opened from another one included), and again once its caller
// (which may apply what the dialog returned) is back in the event loop or
// opens the next dialog, every document whose record differs is marked,
// and the carrier when its record differs and no other's does (what no
// window shows: an engine, a module's settings). A dialog cancelled, or
// taken without a change, marks nothing. Every modal dialog of the program
// runs inside a CDialogChangeScope (CDialog, ExecReturningFocus).

class CDialogChangeScope {
public:
    CDialogChangeScope();
    ~CDialogChangeScope();

    CDialogChangeScope(const CDialogChangeScope&) = delete;
    CDialogChangeScope& operator=(const CDialogChangeScope&) = delete;
};

// A save took every change made so far: the dialogs still watched are
// compared with what was saved from now on (a save under a new name writes
// the project's new name, which is no change of the user's).
void DialogChangesSaved();
