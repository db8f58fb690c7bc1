#pragma once

// Dialog "当前工程信息": the open project's name and folder, read-only.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

class CProjectInfoDlg : public CDialog {
public:
    CProjectInfoDlg(const CString& name, const CString& folder, QWidget* parent = nullptr);
};
