/*
 * Stores and loads the properties in one fixed order, which both branches must share.
 */
#include "platform/diagramkit/FOCompProperties.h"

#include "platform/afx/Archive.h"

void CFOCompProperties::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_font.m_strFaceName << static_cast<std::int32_t>(m_font.m_nHeight)
           << static_cast<std::int32_t>(m_font.m_nWeight) << m_font.m_bItalic << m_font.m_bUnderline
           << static_cast<DWORD>(m_fontColour) << m_bFlat;
        return;
    }
    // Locals of the stored widths receive the numbers, so the format stays at 32 bits whatever the
    // size of int.
    std::int32_t height = 0;
    std::int32_t weight = 0;
    DWORD colour = 0;
    ar >> m_font.m_strFaceName >> height >> weight >> m_font.m_bItalic >> m_font.m_bUnderline >> colour >> m_bFlat;
    m_font.m_nHeight = height;
    m_font.m_nWeight = weight;
    m_fontColour = colour;
}
