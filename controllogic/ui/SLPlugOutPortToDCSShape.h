#pragma once

// CSLPlugOutPortToDCSShape: the output-to-DCS block (type 802), labelled
// "PID控制输出点", with what it writes above it. Its properties open the
// dialog of the PID tag and what to write.

#include "controllogic/ui/SLEllipseBlockShape.h"

class CSLPlugOutPortToDCSModule;

class CSLPlugOutPortToDCSShape : public CSLEllipseBlockShape {
    DECLARE_SERIAL(CSLPlugOutPortToDCSShape)

public:
    static constexpr UINT kKitType = 802;

    CSLPlugOutPortToDCSShape();
    std::unique_ptr<CFODrawShape> Copy() const override;

    CSLPlugOutPortToDCSModule& GetDCSModule() const;
    CString GetUpperLabel() const override;
    // The dialog; true however it ended.
    bool ConfigWendrelModuleProperty() override;
};
