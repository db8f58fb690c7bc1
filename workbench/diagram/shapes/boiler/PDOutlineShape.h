#pragma once

// CPDOutlineShape: a boiler-plant picture drawn from its outline: the point
// array computed once by Create from the creation box (BoilerOutlines.h) and
// from then on moved, sized and stored by the kit. Its parts are filled in
// the shape's own fill colour, pattern colour and brush, and handed to the
// kit's area, so the shape's rectangle is always the bounding box of the
// outline (which may be smaller than the creation box or reach beyond it).
// The shapes bind to no engine object and ignore double-clicks. Each boiler
// class is this design with the constants of its row (BoilerShapeTraits).

#include "platform/diagramkit/FODrawPortsShape.h"
#include "workbench/diagram/shapes/boiler/BoilerOutlines.h"

#include <cstdint>
#include <optional>
#include <span>

// A default port at fractions of the shape's rectangle (x from the left, y
// from the top).
struct BoilerPort {
    double x;
    double y;
};

// How a class draws its shadow.
enum class BoilerShadow {
    KitFills,    // its parts through the kit's shadow fills
    OwnColours,  // its parts in its own colours and brush, offset as a shadow
};

struct BoilerShapeTraits {
    UINT kitType;
    const BoilerOutlineDesign* outline;
    std::span<const BoilerPort> ports;
    BoilerShadow shadow;
    // Whether loading reads (and ignores) the stored schema: the ten
    // versionable classes; the three plain ones store nothing of their own.
    bool versionable;
    // The int stored after the kit's record, for the classes that have one.
    std::optional<std::int32_t> extraData = std::nullopt;
    // The pump's casing and the valve's body take the shape's brush when it
    // is at most 3 or a shading (44, 45), else the cylinder brush 57.
    bool bezierBrushRule = false;
};

class CPDOutlineShape : public CFODrawPortsShape {
public:
    const BoilerShapeTraits& GetTraits() const { return *m_traits; }

    // The outline from the box, the kit's creation (after which the
    // rectangle is the outline's bounding box), the default ports.
    BOOL Create(CRect& rect, const CString& caption = CString()) override;
    // The point array of the class from the box.
    void BuildOutline(const CRect& rect);

    // The parts to the area, and the rectangle from its bounding box;
    // nothing without an outline or an area.
    void GeometryUpdated(CFOArea* area) override;
    BOOL PtInShape(const CPoint& point) const override;

    // Flat and 3-D alike: the parts in drawing order.
    void OnDrawFlat(CDC* dc) override;
    void OnDraw3d(CDC* dc) override;
    void OnDrawShadow(CDC* dc) override;

    // The kit's record, then the stored schema (versionable classes) and the
    // extra int (three classes). A point array whose count is not the
    // class's is a damaged record.
    void Serialize(CArchive& ar) override;

protected:
    explicit CPDOutlineShape(const BoilerShapeTraits& traits);
    // The kit part; the extra int takes the class's constant.
    CPDOutlineShape(const CPDOutlineShape& source);

private:
    bool HasOutline() const;
    void AddPartsTo(CFOArea& area) const;
    void FillParts(CDC* dc);
    UINT PartBrush(const BoilerOutlinePart& part) const;

    const BoilerShapeTraits* m_traits;
    std::int32_t m_nExtraData;
};

// One boiler class: the design with the constants of one row. Derived is
// the class itself, so that Copy makes the same class.
template <class Derived, const BoilerShapeTraits& Traits>
class TPDOutlineClass : public CPDOutlineShape {
public:
    TPDOutlineClass() : CPDOutlineShape(Traits) {}

    std::unique_ptr<CFODrawShape> Copy() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// The ports of the table, in order, at fractions of the shape's rectangle.
void CreateBoilerPorts(CFODrawPortsShape& shape, std::span<const BoilerPort> ports);
