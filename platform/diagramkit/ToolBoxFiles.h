#pragma once

// The text files tool boxes are read from. Both are in the local code page
// (CP936); a line that is not valid CP936 is skipped.
//
// Index file: one page per line, "caption#file": white space around the
// line is dropped, the line is split at its last "#", and both parts must
// be non-empty; other lines are skipped and take no id. A file name that
// holds a path separator or ".." is skipped too: page files stand in the
// index's own folder. Ids count from 100 in file order.
//
// Page file (named by an index line): one item per line,
// "type#caption" or "type#caption#icon file"; empty lines and lines
// starting with ";" are comments. The icon file is relative to the page
// file's folder.

#include "platform/afx/String.h"
#include "platform/diagramkit/FOToolBoxItem.h"

#include <string>
#include <vector>

struct CFOListItemObj {
    CString m_strCaption;
    CString m_strFileName;
    int m_nID = 0;
};

constexpr int FO_FIRST_TOOLBOX_ID = 100;

std::vector<CFOListItemObj> ParseToolBoxIndex(const std::vector<CString>& lines);
// Nothing when the file cannot be opened.
std::vector<CFOListItemObj> ReadToolBoxIndex(const CString& path);

std::vector<CFOToolBoxItem> ParseToolBoxPage(const std::vector<CString>& lines, int pageId);
std::vector<CFOToolBoxItem> ReadToolBoxPage(const CString& path, int pageId);

// The lines of a CP936 text file as UTF-8, without line ends; the lines
// that do not decode are left out. Nothing when it cannot be opened.
std::vector<CString> ReadLocalTextLines(const CString& path);
