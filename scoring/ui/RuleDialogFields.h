#pragma once

// What the scoring rule dialogs share: checks of their number fields and
// cells, and the rows of their grids.

#include "platform/afx/String.h"

#include <initializer_list>
#include <optional>

class CDataGrid;
class QAbstractButton;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct RuleGridColumn {
    const char* header;
    int widthTwips;
};

// A rule grid: one header row with these columns, the first column fixed
// (row numbers), the others edited by keyboard and mouse.
void SetUpRuleGrid(CDataGrid& grid, std::initializer_list<RuleGridColumn> columns);

// A whole number of at least minimum; otherwise the user is told which
// field to change and nothing is returned.
std::optional<int> AcceptWholeNumber(const char* fieldName, const CString& text, int minimum);
// A number, or whenEmpty for an empty field; other text is refused with a
// message.
std::optional<double> AcceptNumberOrEmpty(const char* fieldName, const CString& text, double whenEmpty);
// The same for a whole number of at least minimum.
std::optional<int> AcceptWholeNumberOrEmpty(const char* fieldName, const CString& text, int minimum, int whenEmpty);

// A number as the rule grids show it: two decimals.
CString Fixed2(double value);

// Appends a row numbered with its position in column 0; returns it.
int AppendNumberedRow(CDataGrid& grid);
// Column 0 numbered 1, 2, ... below the header row.
void RenumberRows(CDataGrid& grid);
// "删除" of a rule grid: asks first, removes the current row and
// renumbers; tells the user when no row is current.
void DeleteCurrentRuleRow(CDataGrid& grid);
// A caption picked through the scoring module's data agent, empty when
// nothing was picked or no agent is set.
CString PickTag();
// The agent index of a caption, -1 when there is no agent or no such tag.
int TagIndexOf(const CString& caption);
// A narrow "..." button.
QPushButton* NewPickButton(QWidget* parent);
// A click on the button picks a tag through the agent; a picked caption
// replaces the edit's text.
void ConnectTagPicker(QAbstractButton& button, QLineEdit& edit);

// "确定" (the default button) and "取消" at the right of a row; they accept
// and reject the dialog.
QHBoxLayout* NewOkCancelRow(QDialog& dialog, QPushButton& ok, QPushButton& cancel);
// The scoring policy's notes, wrapped, then the row of "确定" and "取消".
void AddPolicyNoteAndOkCancel(QVBoxLayout& layout, QDialog& dialog, QPushButton& ok, QPushButton& cancel);
