#pragma once

// "数据采集点配置" (dialog 4003) of a data source block: the item it reads,
// chosen with "BROWSE" from the data center's source items. OK stores the
// chosen item and its caption when the combo shows one; Cancel changes
// nothing.

#include "controllogic/ui/SLDataPointDlg.h"

class CSLPlugInPortModule;

class CSLPlugInConfgDlg : public CSLDataPointDlg {
public:
    static constexpr int IDD = 4003;

    CSLPlugInConfgDlg(CSLPlugInPortModule& module, QWidget* parent = nullptr);

    void accept() override;

private:
    CSLPlugInPortModule& m_module;
};
