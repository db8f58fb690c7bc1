/*
 * Sets up a borderline-thin text box over a caption and reports once, through a callback, whether
 * its text is to be kept. Keys and loss of focus all end in Finish, which holds the once-only
 * rule.
 */
#include "platform/diagramkit/FOCaptionEditor.h"

#include <QKeyEvent>
#include <QTextOption>

CFOCaptionEditor::CFOCaptionEditor(QWidget* parent, const QString& text, const QFont& font,
                                   Qt::Alignment alignment, std::function<void(bool)> finished)
    : QPlainTextEdit(parent), m_finished(std::move(finished))
{
    setFont(font);
    setFrameShape(QFrame::Box);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
    document()->setDefaultTextOption(QTextOption(alignment));
    setPlainText(text);
    // With all text selected, the first typed character replaces the old caption.
    selectAll();
}

void CFOCaptionEditor::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) Finish(true);
    else if (event->key() == Qt::Key_Escape) Finish(false);
    else if (enter) insertPlainText(QStringLiteral("\n"));
    else QPlainTextEdit::keyPressEvent(event);
}

void CFOCaptionEditor::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    Finish(true);
}

void CFOCaptionEditor::Finish(bool keep)
{
    if (!m_finished) return;
    // The callback is taken out before it runs: if it hides or closes the editor, the resulting
    // focus loss calls Finish again, which then finds nothing to call.
    auto finished = std::move(m_finished);
    m_finished = nullptr;
    finished(keep);
}
