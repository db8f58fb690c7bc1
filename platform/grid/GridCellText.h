#pragma once

// How grid cells turn text into numbers and numbers into shown text. Cells
// always store text; a column format changes only what is shown.

#include "platform/afx/String.h"

// The number at the start of the text, as the C library reads decimals
// (leading blanks skipped, trailing text ignored); 0.0 when there is none.
// Independent of the process locale.
double GridCellValue(const CString& text);

// True when the whole text (blanks around it aside) is one decimal number.
bool IsGridNumber(const CString& text);

// The text shown for a cell under a column format made of digit
// placeholders: "#0", "#0.00", "#%", "#0.00%". The number of placeholders
// after the point gives the decimals ('0' always shown, '#' trailing zeros
// dropped), a '%' shows the value times 100 followed by "%". Cells that hold
// no number, and every cell under an empty or unknown format, show their
// text unchanged.
CString FormatGridCell(const CString& format, const CString& text);

// Whether the format shows numbers in percent (it ends in '%').
bool IsPercentGridFormat(const CString& format);

// The text a cell's editor starts with. Under a percent format a number is
// edited in percent without the sign (the cell "0.25" edits as "25");
// anything else edits as it is stored.
CString GridEditText(const CString& format, const CString& text);

// The text a percent cell stores for a value typed in percent: the fraction
// (50 stores "0.5").
CString GridFractionText(double percent);
