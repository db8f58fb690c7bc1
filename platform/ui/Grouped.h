#pragma once

// A group box titled with the text around one widget, which fills it.

#include <QGroupBox>

QGroupBox* Grouped(const char* title, QWidget* content, QWidget* parent);
