/*
 * Pairs a drawn link with the network link that carries its signal, and keeps the two together
 * through copying, storing and reset.
 */
#include "scoring/ui/OperationLinkShape.h"

#include "platform/afx/Archive.h"
#include "scoring/OpeartionLink.h"
#include "scoring/ui/RuleDiagramTypes.h"

#include <cstdint>

IMPLEMENT_SERIAL(COperationLinkShape, CFOTurnCornerLinkShape, VERSIONABLE_SCHEMA | 0)

COperationLinkShape::COperationLinkShape() : m_link(std::make_unique<COpeartionLink>())
{
    SetType(kOperationLinkType);
}

// The signal is not copied, so the two shapes never share one.
COperationLinkShape::COperationLinkShape(const COperationLinkShape& source)
    : CFOTurnCornerLinkShape(source), m_link(std::make_unique<COpeartionLink>())
{
}

// Defined here because the header only forward-declares the link class, and unique_ptr needs the
// full type to delete it.
COperationLinkShape::~COperationLinkShape() = default;

std::unique_ptr<CFODrawShape> COperationLinkShape::Copy() const
{
    return std::make_unique<COperationLinkShape>(*this);
}

void COperationLinkShape::Serialize(CArchive& ar)
{
    CFOTurnCornerLinkShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0};
        return;
    }
    std::int32_t unused = 0;
    // The value is dropped, but it must be read so that the archive stands at the next record.
    ar >> unused;
}

void COperationLinkShape::ResetLink()
{
    m_link->ResetSignal();
}
