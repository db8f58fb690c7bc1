/*
 * Puts content in a titled box whose layout makes it the box's child.
 */
#include "platform/ui/Grouped.h"

#include <QGroupBox>
#include <QVBoxLayout>

QGroupBox* Grouped(const char* title, QWidget* content, QWidget* parent)
{
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}
