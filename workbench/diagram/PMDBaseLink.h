#pragma once

// CPMDBaseLink: a pipe of the process diagram, a kit turn-corner link of
// type 607 bound to one engine stream of type 2. The stream's from and to
// connection points follow the link's from and to ports.

#include "platform/diagramkit/FOTurnCornerLinkShape.h"
#include "workbench/diagram/PMDBaseShape.h"

class CSimuStream;

constexpr UINT PMD_COMP_PIPE = 607;

class CPMDBaseLink : public CFOTurnCornerLinkShape, public CPMDBaseShape {
    DECLARE_SERIAL(CPMDBaseLink)

public:
    CPMDBaseLink();
    ~CPMDBaseLink() override;

    // An unbound pipe with the kit part of this one.
    std::unique_ptr<CFODrawShape> Copy() const override;

    // The kit's route, then a new stream bound and the pipe in the current
    // diagram's bound-shape list.
    BOOL Create(const std::vector<CPoint>& points, CFOPortShape* from, CFOPortShape* to) override;
    // The kit's end, then the stream's end follows the port's point.
    void SetFromPort(CFOPortShape* port) override;
    void SetToPort(CFOPortShape* port) override;
    // The stream's settings dialog.
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    // The kit link's data; int32 0, uint32 stream ID; int32 0.
    void Serialize(CArchive& ar) override;

    // CreateSimuObject, SetSimuObject with it, AddBoundShape.
    void InitSimuObject() override;
    CBaseSimuObject* GetSimuObject() const override;
    // Keeps a CSimuStream, else null.
    void SetSimuObject(CBaseSimuObject* object) override;
    // The stream's ID, 0 without a stream.
    DWORD GetSimuObjectID() const override;
    // A new stream of type 2, listed by the current engine.
    CBaseSimuObject* CreateSimuObject() override;
    using CBaseProcessModelDiagramShape::CreateSimuObject;
    CSimuStream* GetStream() const { return m_pStream; }

private:
    CPMDBaseLink(const CPMDBaseLink& source);

    CSimuStream* m_pStream = nullptr;
};
