#pragma once

// CTrendBlockWnd: "趋势画面" of a trend block. Its graph sits at the block's
// rectangle and shows the block's trends in their slots; while it is open
// the block's trends reach it at once (new points, new trends, axis
// settings, zooms). Closing it frees the block to open another.

#include "trend/standalone/TrendBlockView.h"
#include "trend/standalone/ui/TrendGraphDialog.h"

class CTrendBlock;

class CTrendBlockWnd : public CTrendGraphDialog, public CTrendBlockView {
public:
    // Records itself as the block's window.
    explicit CTrendBlockWnd(CTrendBlock& block, QWidget* parent = nullptr);
    ~CTrendBlockWnd() override;

    CTrendBlock& GetBlock() const { return m_block; }

    void AppendLastPoint(const CTrend& trend) override;
    void AddTrendCurve(const CTrend& trend) override { CTrendGraphDialog::AddTrendCurve(trend); }
    void ApplyAxisProps(const CTrend& trend, int axis) override;
    void Zoom(const CTrend& trend, Fit fit) override;
    void OnCurveDeleted(int slot) override;

protected:
    CTrend* TrendInSlot(int slot) const override;
    void done(int result) override;

private:
    void ForgetBlock();

    CTrendBlock& m_block;
};
