/*
 * Reads tool box text files in two steps: the lines are decoded to UTF-8 first, then parsed into
 * items. The parsers take plain lines, so they work without a file, and they pass over a malformed
 * line and go on.
 */
#include "platform/diagramkit/ToolBoxFiles.h"

#include "platform/afx/Cp936.h"

#include <cstdlib>
#include <fstream>

std::vector<CString> ReadLocalTextLines(const CString& path)
{
    std::vector<CString> lines;
    // Binary, so that line ends arrive alike on each platform; the carriage return is taken off
    // below.
    std::ifstream file(path.str(), std::ios::binary);
    if (!file) return lines;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            lines.emplace_back(cp936::ToUtf8(line));
        } catch (const CEncodingError&) {
            // Not text of the local code page: the line is left out.
        }
    }
    return lines;
}

namespace {

// A plain file name: no folder part and no way out of the folder.
bool IsPlainFileName(const CString& name)
{
    // The test for ".." is on the whole name, so "a..b" is refused as well.
    return name.Find('/') < 0 && name.Find('\\') < 0 && name.Find("..") < 0;
}

} // namespace

std::vector<CFOListItemObj> ParseToolBoxIndex(const std::vector<CString>& lines)
{
    std::vector<CFOListItemObj> items;
    int id = FO_FIRST_TOOLBOX_ID;
    for (CString line : lines) {
        line.Trim();
        const int split = line.ReverseFind('#');
        // The first test catches a missing "#" (-1) and an empty caption (0), the second an empty
        // file name.
        if (split <= 0 || split == line.GetLength() - 1) continue;
        if (!IsPlainFileName(line.Mid(split + 1))) continue;
        // The id moves on here, after the checks, so skipped lines leave no gap.
        items.push_back({line.Left(split), line.Mid(split + 1), id++});
    }
    return items;
}

std::vector<CFOListItemObj> ReadToolBoxIndex(const CString& path) { return ParseToolBoxIndex(ReadLocalTextLines(path)); }

std::vector<CFOToolBoxItem> ParseToolBoxPage(const std::vector<CString>& lines, int pageId)
{
    std::vector<CFOToolBoxItem> items;
    for (CString line : lines) {
        line.Trim();
        if (line.IsEmpty() || line.GetAt(0) == ';') continue;
        const int first = line.Find('#');
        if (first <= 0) continue;
        const CString typeText = line.Left(first);
        char* end = nullptr;
        const unsigned long type = std::strtoul(typeText.GetString(), &end, 10);
        // The whole text before the first "#" must be a decimal number: "12x" stops at the "x" and
        // is skipped, as is type 0.
        if (end == nullptr || *end != '\0' || type == 0 || type > 0xFFFFFFFFul) continue;
        CString caption = line.Mid(first + 1);
        CString icon;
        // The icon is split off at the last "#", so a caption may hold one if an icon part
        // follows: "5#A#B#c.ico" gives the caption "A#B" and the icon "c.ico".
        const int last = caption.ReverseFind('#');
        if (last >= 0) {
            icon = caption.Mid(last + 1);
            caption = caption.Left(last);
        }
        caption.Trim();
        icon.Trim();
        if (caption.IsEmpty()) continue;
        items.push_back({static_cast<UINT>(type), caption, icon, pageId});
    }
    return items;
}

std::vector<CFOToolBoxItem> ReadToolBoxPage(const CString& path, int pageId)
{
    return ParseToolBoxPage(ReadLocalTextLines(path), pageId);
}
