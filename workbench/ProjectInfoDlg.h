#pragma once

// Dialog "当前工程信息": the open project's name and folder, read-only.

#include "platform/afx/String.h"

#include <QDialog>

class CProjectInfoDlg : public QDialog {
public:
    CProjectInfoDlg(const CString& name, const CString& folder, QWidget* parent = nullptr);
};
