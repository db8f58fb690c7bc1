#pragma once

// The workbench's messages shown as the program shows them (Qt message
// boxes over the active window), each answered with a mouse click on the
// button of the text the test gives, in order (the default button once the
// answers are used up). Notes what the user saw when each box came up:
// its text, whether it was on the screen, the window it belonged to, and
// which of the main frame's windows stood under it.

#include "platform/afx/PromptService.h"
#include "platform/ui/QtPromptHandler.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

class AnsweredMessageBoxes {
public:
    struct Seen {
        QString text;
        bool shown = false;
        // The window the box belongs to (it stays above it); null for a
        // box of its own, which a window manager may put under the others.
        QWidget* owner = nullptr;
        // The title of the main window while the box was open.
        QString mainTitle;
        // The titles of the visible windows of the MDI area under the box.
        QStringList windowsUnder;
    };

    // mdiArea: the main frame's (may be null).
    AnsweredMessageBoxes(QMdiArea* mdiArea, std::deque<QString> buttons)
        : m_mdiArea(mdiArea), m_buttons(std::move(buttons)), m_previous(AfxGetPromptHandler())
    {
        AfxSetPromptHandler(&m_qt);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { AnswerOpenBox(); });
        m_timer.start(5);
    }
    ~AnsweredMessageBoxes() { AfxSetPromptHandler(m_previous); }
    AnsweredMessageBoxes(const AnsweredMessageBoxes&) = delete;
    AnsweredMessageBoxes& operator=(const AnsweredMessageBoxes&) = delete;

    const std::vector<Seen>& SeenBoxes() const { return m_seen; }

private:
    void AnswerOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == m_answered)
            return;
        m_answered = box;
        Seen seen;
        seen.text = box->text();
        seen.shown = box->isVisible() && !box->isMinimized();
        seen.owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        if (m_mdiArea)
            seen.mainTitle = m_mdiArea->window()->windowTitle();
        if (m_mdiArea)
            for (QMdiSubWindow* window : m_mdiArea->subWindowList())
                if (window->isVisible())
                    seen.windowsUnder << window->windowTitle();
        m_seen.push_back(seen);
        QAbstractButton* button = box->defaultButton();
        if (!m_buttons.empty()) {
            const QString text = m_buttons.front();
            m_buttons.pop_front();
            for (QAbstractButton* candidate : box->buttons())
                if (candidate->text() == text)
                    button = candidate;
        }
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            box->reject();
    }

    QPointer<QMdiArea> m_mdiArea;
    std::deque<QString> m_buttons;
    CPromptHandler* m_previous;
    CQtPromptHandler m_qt;
    QTimer m_timer;
    QPointer<QMessageBox> m_answered;
    std::vector<Seen> m_seen;
};
