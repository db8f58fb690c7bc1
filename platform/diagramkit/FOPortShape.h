#pragma once

// CFOPortShape: a port of a shape, one spot that links end on. It keeps
// the links attached to it (not owned) and its place as a fraction of its
// owner's box.

#include "platform/diagramkit/FODrawShape.h"

class CFOPortShape : public CFODrawShape {
    DECLARE_SERIAL(CFOPortShape)

public:
    CFOPortShape();
    // Copies the kit attributes but no links.
    CFOPortShape(const CFOPortShape& source);
    CFOPortShape& operator=(const CFOPortShape& source);
    ~CFOPortShape() override;

    std::unique_ptr<CFODrawShape> Copy() const override;

    // The port's spot at point, a child of owner.
    virtual BOOL Create(const CPoint& point, CFODrawShape* owner);
    using CFODrawShape::Create;
    CPoint GetSpotPoint() const;

    void SetScale(double x, double y) { m_dScaleX = x; m_dScaleY = y; }
    double GetScaleX() const { return m_dScaleX; }
    double GetScaleY() const { return m_dScaleY; }
    int GetPortWidth() const { return m_nPortWidth; }
    int GetPortHeight() const { return m_nPortHeight; }
    void SetPortSize(int width, int height) { m_nPortWidth = width; m_nPortHeight = height; }

    // Joins and parts a link and this port; editors add their own side.
    virtual void AddLinkShape(CFOLinkShape* link);
    virtual void RemoveLinkShape(CFOLinkShape* link);
    const std::vector<CFOLinkShape*>& GetLinks() const { return m_links; }
    int GetLinkCount() const { return static_cast<int>(m_links.size()); }
    BOOL HasLink(const CFOLinkShape* link) const;

    void UpdateComp() override;
    void GeometryUpdated(CFOArea* area) override;
    BOOL PtInShape(const CPoint& point) const override;
    // The kit's mark, a cross in a box; on screen only, paper leaves it out.
    void OnDrawFlat(CDC* dc) override;
    void OnDraw3d(CDC* dc) override;
    void Serialize(CArchive& ar) override;

private:
    friend class CFOLinkShape;
    // The link list alone, without an editor's side (loading, unloading).
    void AttachLink(CFOLinkShape* link);
    void DetachLink(CFOLinkShape* link);
    void DrawMark(CDC* dc);

    std::vector<CFOLinkShape*> m_links;
    double m_dScaleX = 0.0;
    double m_dScaleY = 0.0;
    int m_nPortWidth = 8;
    int m_nPortHeight = 8;
};
