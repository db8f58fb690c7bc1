#include "NozzlePlacement.h"

#include "EquipmentSketch.h"
#include "PictureCatalog.h"

#include "workbench/diagram/PMDPictureNozzles.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Pixels per picture unit of the body's mask.
constexpr double kMaskScale = 8;

// The body the picture's drawing makes, as a mask at kMaskScale.
QImage BodyMask(const EquipmentPicture& picture)
{
    const QSize pixels(static_cast<int>(picture.box.width() * kMaskScale),
                       static_cast<int>(picture.box.height() * kMaskScale));
    QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.scale(kMaskScale, kMaskScale);
    EquipmentSketch sketch(painter, picture.line, false);
    picture.draw(sketch);
    return mask;
}

bool OnBody(const QImage& mask, QPointF at)
{
    const QPoint pixel(static_cast<int>(at.x() * kMaskScale), static_cast<int>(at.y() * kMaskScale));
    return mask.rect().contains(pixel) && qAlpha(mask.pixel(pixel)) >= 128;
}

// How far from the tip along the direction the body begins, in units; a
// negative value when it never does within the picture.
double DistanceToBody(const QImage& mask, QPointF tip, QPointF direction)
{
    const double step = 1 / kMaskScale;
    const double reach = std::max(mask.width(), mask.height()) / kMaskScale;
    for (double d = 0; d <= reach; d += step) {
        if (OnBody(mask, tip + direction * d)) return d;
    }
    return -1;
}

QString Where(const EquipmentPicture& picture, const PMDPictureNozzle& nozzle)
{
    return QString("%1: the point (%2, %3)").arg(picture.file).arg(nozzle.x).arg(nozzle.z);
}

} // namespace

std::vector<NozzleRun> PlaceNozzles(const EquipmentPicture& picture)
{
    const std::vector<PMDPictureNozzle> nozzles = PMDPictureNozzlesOf(picture.file);
    if (nozzles.empty()) return {};
    const QImage mask = BodyMask(picture);
    const double width = picture.box.width();
    const double height = picture.box.height();
    // The flange stays inside the picture by half an outline.
    const double inset = picture.line / 2;
    // Leading right, left, down and up.
    const QPointF kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

    std::vector<QPointF> tips;
    std::vector<int> leads;
    std::vector<double> lengths;
    for (const PMDPictureNozzle& nozzle : nozzles) {
        const QPointF tip(std::clamp(nozzle.x * width, inset, width - inset),
                          std::clamp((1 - nozzle.z) * height, inset, height - inset));
        // A point on an edge leads straight in; one inside leads to the
        // nearest body in line with it.
        std::vector<int> candidates;
        if (nozzle.x <= 0) candidates = {0};
        else if (nozzle.x >= 1) candidates = {1};
        else if (nozzle.z >= 1) candidates = {2};
        else if (nozzle.z <= 0) candidates = {3};
        else candidates = {0, 1, 2, 3};
        int lead = -1;
        double distance = -1;
        for (const int candidate : candidates) {
            const double d = DistanceToBody(mask, tip, kDirections[candidate]);
            if (d >= 0 && (distance < 0 || d < distance)) {
                lead = candidate;
                distance = d;
            }
        }
        if (distance < 0) throw NozzlePlacementError((Where(picture, nozzle) + " meets no body").toStdString());
        if (distance < picture.line)
            throw NozzlePlacementError((Where(picture, nozzle) + " stands on the body").toStdString());
        tips.push_back(tip);
        leads.push_back(lead);
        lengths.push_back(distance);
    }
    std::vector<NozzleRun> runs;
    for (std::size_t i = 0; i < tips.size(); ++i) {
        // Narrower where points on the same side crowd, so that neighbours
        // stay apart.
        double nozzleWidth = picture.nozzle;
        for (std::size_t j = 0; j < tips.size(); ++j) {
            if (j == i || leads[j] != leads[i]) continue;
            const QPointF gap = tips[j] - tips[i];
            nozzleWidth = std::min(nozzleWidth, 0.6 * std::hypot(gap.x(), gap.y()));
        }
        // Tucked under the body far enough to hide its end behind a curved
        // head.
        const QPointF base = tips[i] + kDirections[leads[i]] * (lengths[i] + nozzleWidth / 2 + picture.line);
        runs.push_back({base, tips[i], nozzleWidth});
    }
    return runs;
}
