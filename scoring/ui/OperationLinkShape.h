#pragma once

// COperationLinkShape: a directed link of a rule diagram (kit type 5101),
// routed in turns, from an output port to an input port. It owns the link
// of the operation network that carries the signal. Record: the kit's link,
// then an int 0.

#include "platform/diagramkit/FOTurnCornerLinkShape.h"

#include <memory>

class COpeartionLink;

class COperationLinkShape : public CFOTurnCornerLinkShape {
    DECLARE_SERIAL(COperationLinkShape)

public:
    COperationLinkShape();
    // The kit's copy with a network link of its own.
    COperationLinkShape(const COperationLinkShape& source);
    ~COperationLinkShape() override;

    std::unique_ptr<CFODrawShape> Copy() const override;
    void Serialize(CArchive& ar) override;

    COpeartionLink* GetLink() const { return m_link.get(); }
    // The signal starts false again (a run's start).
    void ResetLink();

private:
    std::unique_ptr<COpeartionLink> m_link;
};
