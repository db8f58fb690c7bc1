#pragma once

// CFOCaptionEditor: the edit box that lies over a shape's caption box while
// its caption is edited in place, in the caption's font and alignment.
// Enter ends the editing and keeps the text, Shift+Enter starts a new line,
// Escape ends it and drops the text; leaving the box keeps the text.

#include <QPlainTextEdit>

#include <functional>

class CFOCaptionEditor : public QPlainTextEdit {
public:
    // finished(true) keeps the text, finished(false) drops it; it is called
    // once.
    CFOCaptionEditor(QWidget* parent, const QString& text, const QFont& font, Qt::Alignment alignment,
                     std::function<void(bool keep)> finished);

    // Ends the editing as Enter (keep) or Escape does; once only.
    void Finish(bool keep);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void(bool)> m_finished;
};
