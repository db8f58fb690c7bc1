#pragma once

// CSLPlugInPortShape: the data source block (type 701), labelled "数据源",
// with the caption of the item it reads above it. Its properties open
// "数据采集点配置".

#include "controllogic/ui/SLEllipseBlockShape.h"

class CSLPlugInPortModule;

class CSLPlugInPortShape : public CSLEllipseBlockShape {
    DECLARE_SERIAL(CSLPlugInPortShape)

public:
    static constexpr UINT kKitType = 701;

    CSLPlugInPortShape();
    std::unique_ptr<CFODrawShape> Copy() const override;

    CSLPlugInPortModule& GetPlugInModule() const;
    CString GetUpperLabel() const override;
    // The dialog; true however it ended.
    bool ConfigWendrelModuleProperty() override;
};
