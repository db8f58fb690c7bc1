#pragma once

// The modal windows of the stand-alone trend API: the user-interface
// library installs the dialogs; while none are installed, showing a block or
// a plot set opens nothing.

class CPlotWnd;
class CTrendBlock;

class CTrendWindows {
public:
    virtual ~CTrendWindows() = default;

    // "趋势画面" on the block, recorded as the block's window while open;
    // returns when it closes.
    virtual void ShowBlock(CTrendBlock& block);
    // "趋势画面" on the plot set; returns when it closes.
    virtual void ShowPlot(CPlotWnd& plot);

    // The installed windows, or null; pass null to remove them.
    static void Install(CTrendWindows* windows);
    static CTrendWindows* Installed();
};

// The installed windows, or the ones that open nothing.
CTrendWindows& TrendWindows();
