#pragma once

// The nozzles of a picture that carries its devices' default connection
// points (workbench/diagram/PMDPictureNozzles.h): each runs from the point,
// where the port of a placed picture sits, to the body that the picture's
// drawing makes. A point on an edge of the picture leads straight in from
// that edge; a point inside it leads to the nearest body in line with it.

#include <QPointF>

#include <stdexcept>
#include <vector>

struct EquipmentPicture;

struct NozzleRun {
    QPointF base;  // under the body
    QPointF tip;   // at the point, where the flange is
    double width;
};

// Raised when a point meets no body, or stands on one.
class NozzlePlacementError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The nozzles of the picture, in picture units; none for a picture that
// draws its own.
std::vector<NozzleRun> PlaceNozzles(const EquipmentPicture& picture);
