#pragma once

// CSLPIDCtrlShape: the PID controller block (type 901), a white box with
// its tag and "P I D" over the Kc, Ti, Td inputs, PV on the left, SP on top
// and OP on the right. Its properties open "PID控制器配置".

#include "controllogic/ui/SLBaseCtrlShape.h"

class CSLPIDCtrlModule;

class CSLPIDCtrlShape : public CSLBaseCtrlShape {
    DECLARE_SERIAL(CSLPIDCtrlShape)

public:
    static constexpr UINT kKitType = 901;

    CSLPIDCtrlShape();
    std::unique_ptr<CFODrawShape> Copy() const override;

    CSLPIDCtrlModule& GetPIDModule() const;

    // The kit's flat drawing, then the box filled.
    void OnDrawFlat(CDC* dc) override;
    // The state pen, the box filled, the symbol.
    void OnDraw3d(CDC* dc) override;
    void DrawSymbol(CDC* dc) override;
    // The dialog; true when it ended with OK.
    bool ConfigWendrelModuleProperty() override;

private:
    void FillBox(CDC* dc);
};
