/*
 * Holds a program-wide pointer to the installed windows, which it does not own, and falls back to
 * a base object that opens nothing.
 */
#include "trend/standalone/TrendWindows.h"

namespace {
CTrendWindows* g_installed = nullptr;
}

void CTrendWindows::ShowBlock(CTrendBlock&) {}

void CTrendWindows::ShowPlot(CPlotWnd&) {}

void CTrendWindows::Install(CTrendWindows* windows)
{
    g_installed = windows;
}

CTrendWindows* CTrendWindows::Installed()
{
    return g_installed;
}

CTrendWindows& TrendWindows()
{
    static CTrendWindows opensNothing;
    return g_installed ? *g_installed : opensNothing;
}
