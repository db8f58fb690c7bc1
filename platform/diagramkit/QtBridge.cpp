#include "platform/diagramkit/QtBridge.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

// More fonts than the shapes of any diagram use; past it the kept ones are
// dropped and made again as they are asked for.
constexpr std::size_t kKeptFonts = 256;

QFont MakeQFont(const CFont& font)
{
    QFont qfont;
    qfont.setFamilies(TextFacesFor(ToQString(font.m_strFaceName)));
    qfont.setPixelSize(std::max(1, font.m_nHeight));
    qfont.setWeight(font.m_nWeight >= 600 ? QFont::Bold : QFont::Normal);
    qfont.setItalic(font.m_bItalic);
    qfont.setUnderline(font.m_bUnderline);
    return qfont;
}

} // namespace

std::size_t CFontHash::operator()(const CFont& font) const
{
    std::size_t hash = std::hash<std::string_view>{}(font.m_strFaceName.GetString());
    for (const int part : {font.m_nHeight, font.m_nWeight, int(font.m_bItalic), int(font.m_bUnderline)})
        hash = hash * 31 + std::hash<int>{}(part);
    return hash;
}

QFont ToQFont(const CFont& font)
{
    // Per thread: Qt's font engines belong to the thread that loaded them.
    thread_local std::unordered_map<CFont, QFont, CFontHash> kept;
    if (const auto found = kept.find(font); found != kept.end())
        return found->second;
    if (kept.size() >= kKeptFonts)
        kept.clear();
    return kept.emplace(font, MakeQFont(font)).first->second;
}
