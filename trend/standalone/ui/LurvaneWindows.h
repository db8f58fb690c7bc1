#pragma once

// The stand-alone trend library's windows: a program that shows trend
// blocks or plot sets makes one and installs it (CTrendWindows::Install).

#include "trend/standalone/TrendWindows.h"

class CLurvaneWindows : public CTrendWindows {
public:
    void ShowBlock(CTrendBlock& block) override;
    void ShowPlot(CPlotWnd& plot) override;
};
