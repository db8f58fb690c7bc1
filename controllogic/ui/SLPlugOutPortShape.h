#pragma once

// CSLPlugOutPortShape: the data output block (type 801), labelled
// "控制输出点", with the caption of the item it writes above it. Its
// properties open "数据输出点配置".

#include "controllogic/ui/SLEllipseBlockShape.h"

class CSLPlugOutPortModule;

class CSLPlugOutPortShape : public CSLEllipseBlockShape {
    DECLARE_SERIAL(CSLPlugOutPortShape)

public:
    static constexpr UINT kKitType = 801;

    CSLPlugOutPortShape();
    std::unique_ptr<CFODrawShape> Copy() const override;

    CSLPlugOutPortModule& GetPlugOutModule() const;
    CString GetUpperLabel() const override;
    // The dialog; true however it ended.
    bool ConfigWendrelModuleProperty() override;
};
