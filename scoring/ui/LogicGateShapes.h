#pragma once

// The gates of the rule diagram: AND (kit type 5002, CLogicAndFunction)
// and OR (5003, CLogicOrFunction), triangles pointing right with two inputs
// on the left and the output at the tip; and the synchronisation bar
// (5001, CLogicParaFunction), a bar of a quarter of its box's width with
// one input and two outputs. A double-click opens nothing.

#include "scoring/ui/OperationNodeShape.h"

class CLogicGateShape : public COperationNodeShape {
protected:
    CLogicGateShape(UINT type, std::unique_ptr<COperationBaseModule> gate, const char* word);
    CLogicGateShape(const CLogicGateShape& source, std::unique_ptr<COperationBaseModule> gate);

    std::vector<CPoint> Outline(const CRect& box) const override;
    std::vector<OperationPortPlace> PortPlaces() const override;
    CString CaptionText() const override { return m_word; }
    // The word stays inside the triangle.
    bool KeepsCaptionInOutline() const override { return true; }

private:
    const char* m_word;
};

class CLogicAndShape : public CLogicGateShape {
    DECLARE_SERIAL(CLogicAndShape)

public:
    CLogicAndShape();
    CLogicAndShape(const CLogicAndShape& source);
    std::unique_ptr<CFODrawShape> Copy() const override;
};

class CLogicOrShape : public CLogicGateShape {
    DECLARE_SERIAL(CLogicOrShape)

public:
    CLogicOrShape();
    CLogicOrShape(const CLogicOrShape& source);
    std::unique_ptr<CFODrawShape> Copy() const override;
};

class CParallelShape : public COperationNodeShape {
    DECLARE_SERIAL(CParallelShape)

public:
    CParallelShape();
    CParallelShape(const CParallelShape& source);
    std::unique_ptr<CFODrawShape> Copy() const override;

protected:
    std::vector<CPoint> Outline(const CRect& box) const override;
    std::vector<OperationPortPlace> PortPlaces() const override;
};
