#pragma once

// CFOLinkShape: a line from one port to another (a straight route between
// the two spots). The ports are not owned; the link's outline is its route.

#include "platform/diagramkit/FODrawShape.h"

constexpr int FO_ARROW_NONE = 0;
constexpr int FO_ARROW_FILLED = 1;

class CFOLinkShape : public CFODrawShape {
    DECLARE_SERIAL(CFOLinkShape)

public:
    CFOLinkShape();
    // Copies the route and look; the copy ends on no port.
    CFOLinkShape(const CFOLinkShape& source);
    CFOLinkShape& operator=(const CFOLinkShape& source);
    ~CFOLinkShape() override;

    std::unique_ptr<CFODrawShape> Copy() const override;
    CFOLinkShape* AsLink() override { return this; }

    // The route from the points, ending on the two ports (which do not yet
    // know the link: the add-link action joins them).
    virtual BOOL Create(const std::vector<CPoint>& points, CFOPortShape* from, CFOPortShape* to);
    using CFODrawShape::Create;

    CFOPortShape* GetFromPort() const { return m_pFromPort; }
    CFOPortShape* GetToPort() const { return m_pToPort; }
    // Sets an end and lays the route out again; editors add their side.
    virtual void SetFromPort(CFOPortShape* port);
    virtual void SetToPort(CFOPortShape* port);

    // The route between the two ports' spots.
    virtual void RelayoutPoints();

    int GetStartArrowType() const { return m_nStartArrow; }
    void SetStartArrowType(int type) { m_nStartArrow = type; }
    int GetEndArrowType() const { return m_nEndArrow; }
    void SetEndArrowType(int type) { m_nEndArrow = type; }

    void UpdateComp() override;
    void GeometryUpdated(CFOArea* area) override;
    BOOL PtInShape(const CPoint& point) const override;
    void OnDrawFlat(CDC* dc) override;
    void OnDraw3d(CDC* dc) override;
    void OnDrawShadow(CDC* dc) override;
    void OnDrawTrackCustom(CDC* dc) override;
    void Serialize(CArchive& ar) override;

    // Tolerance of the hit test around the line.
    static constexpr int kHitTolerance = 4;

protected:
    // The spots of the two ports (the route's first and last point without
    // a port).
    CPoint GetStartPoint() const;
    CPoint GetEndPoint() const;

private:
    friend class CFODrawPortsShape;
    friend class CFODataModel;
    // Clears an end that points at port, without telling anyone (a port
    // being destroyed).
    void ForgetPort(const CFOPortShape* port);
    void DrawLine(CDC* dc);
    void DrawArrow(CDC* dc, const CPoint& tip, const CPoint& from);

    CFOPortShape* m_pFromPort = nullptr;
    CFOPortShape* m_pToPort = nullptr;
    int m_nStartArrow = FO_ARROW_NONE;
    int m_nEndArrow = FO_ARROW_NONE;
};
