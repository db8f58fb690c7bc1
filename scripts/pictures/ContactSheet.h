#pragma once

// A contact sheet for looking over the pictures: each picture as the
// diagram shows it in its default box and at twice that, its file as
// drawn, and every tool-box icon at its size.

#include <QImage>

constexpr int kToolBoxIconSide = 32;

QImage DrawContactSheet();
