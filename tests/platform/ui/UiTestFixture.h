#pragma once

// An application with a main frame and the note template, for tests that
// open documents in frames.

#include "NoteClasses.h"

#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

constexpr UINT kAppCommand = 200;

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("UiTest") { MapCommand(kAppCommand, [this] { ++m_commandsRun; }); }
    int m_commandsRun = 0;
};

class UiTest : public testing::Test {
protected:
    UiTest()
    {
        m_app.SetMainWnd(std::make_unique<CMDIFrameWnd>());
        m_notes = m_app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
            128, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CNoteFrame), RUNTIME_CLASS(CNoteView), "\nNote\nNote"));
    }

    CMDIFrameWnd* MainFrame() const { return m_app.GetMainWnd(); }
    CNoteDoc* OpenNote(const char* path = nullptr)
    {
        return dynamic_cast<CNoteDoc*>(m_notes->OpenDocumentFile(path));
    }
    // Windows destroyed during a test go when the event loop would run.
    static void DeleteDestroyedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    CTestApp m_app;
    CMultiDocTemplate* m_notes;
};
