#pragma once

// Places the static parts of a dialog laid out from its template: labels
// and group boxes at rectangles in dialog units.

#include "platform/ui/DialogUnits.h"

#include <QGroupBox>
#include <QLabel>

class TemplateLayout {
public:
    explicit TemplateLayout(QWidget& dialog) : m_dialog(dialog), m_units(dialog.font()) {}

    const DialogUnits& Units() const { return m_units; }
    QRect Rect(int x, int y, int width, int height) const { return m_units.Rect(x, y, width, height); }

    QLabel* Label(const char* text, int x, int y, int width, int height = 10) const
    {
        auto* label = new QLabel(QString::fromUtf8(text), &m_dialog);
        label->setGeometry(m_units.Rect(x, y, width, height));
        return label;
    }

    // Group boxes stay behind the controls they frame.
    QGroupBox* Group(const char* title, int x, int y, int width, int height) const
    {
        auto* group = new QGroupBox(QString::fromUtf8(title), &m_dialog);
        group->setGeometry(m_units.Rect(x, y, width, height));
        group->lower();
        return group;
    }

    void Place(QWidget* control, int x, int y, int width, int height) const
    {
        control->setGeometry(m_units.Rect(x, y, width, height));
    }

    void FixSize(int width, int height) const { m_dialog.setFixedSize(m_units.X(width), m_units.Y(height)); }

private:
    QWidget& m_dialog;
    DialogUnits m_units;
};
