#pragma once

// The score sheet as a spreadsheet file (.xlsx, one sheet): the table's
// cells, its merged ranges in order (the first cell's value kept), every
// cell in an 11-point font, centred, wrapped and framed by thin lines;
// numbers keep the decimals the table shows them with and texts stay texts,
// so an entrant number loses no digit. Column widths follow the longest
// line of their cells (a CJK character counts two) and row heights the
// lines their cells wrap into.

#include "platform/afx/String.h"

class CScoreResultTable;

// Writes the sheet to path; a file already there is replaced only once the
// whole new one was written. Empty on success, otherwise why it failed.
CString ExportScoreSheet(const CScoreResultTable& table, const CString& path);

// The entrant text made fit to name a file: no path separators, control or
// reserved characters, no leading or trailing dots and blanks, at most 80
// bytes of whole characters; "评分结果" when nothing is left.
CString ScoreSheetFileStem(const CString& entrant);

