#pragma once

// CFOCompProperties: the default text and look properties of a shape: the
// caption font and its colour, and whether the shape is drawn flat or with
// a raised (3-D) edge.

#include "platform/diagramkit/DC.h"

class CArchive;

class CFOCompProperties {
public:
    const CFont& GetFont() const { return m_font; }
    void SetFont(const CFont& font) { m_font = font; }

    COLORREF GetFontColor() const { return m_fontColour; }
    void SetFontColor(COLORREF colour) { m_fontColour = colour; }
    int GetPointSize() const { return m_font.m_nHeight; }
    void SetPointSize(int height) { m_font.m_nHeight = height; }
    CString GetFaceName() const { return m_font.m_strFaceName; }
    void SetFaceName(const CString& face) { m_font.m_strFaceName = face; }
    int GetWeight() const { return m_font.m_nWeight; }
    void SetWeight(int weight) { m_font.m_nWeight = weight; }

    BOOL IsFlat() const { return m_bFlat; }
    void SetFlat(BOOL flat) { m_bFlat = flat != FALSE; }

    void Serialize(CArchive& ar);

    friend bool operator==(const CFOCompProperties&, const CFOCompProperties&) = default;

private:
    CFont m_font;
    COLORREF m_fontColour = RGB(0, 0, 0);
    bool m_bFlat = false;
};
