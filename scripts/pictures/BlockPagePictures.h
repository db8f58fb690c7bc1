#pragma once

// The pictures of the control-logic blocks' property pages
// (Models/system/pictures), on white, which the pages show as transparent:
// the formula of an arithmetic block or a signal source, the transfer
// function y(s)/u(s) of a dynamic block, the characteristic y(u) of a
// nonlinear block.

#include <QImage>
#include <QPointF>

#include <vector>

struct BlockPagePicture {
    // A polyline of a characteristic, in -1..1 of both axes (y up).
    using Curve = std::vector<QPointF>;
    // A label beside a characteristic: its text at a point of the plot.
    struct Mark {
        QPointF at;
        const char* text;
    };

    const char* file;
    // Lines of a formula; under a characteristic, its caption.
    const char* formula;
    // A transfer function: y(s)/u(s) = numerator/denominator.
    const char* numerator = nullptr;
    const char* denominator = nullptr;
    std::vector<Curve> characteristic = {};
    std::vector<Mark> marks = {};
};

const std::vector<BlockPagePicture>& BlockPagePictures();
QImage RenderBlockPagePicture(const BlockPagePicture& picture);
