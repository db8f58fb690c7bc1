#pragma once

// A plain box bound to any engine object, standing in for the instrument,
// switch and other single-object shapes in the tests of the ownership rule.

#include "platform/diagramkit/FODrawShape.h"
#include "workbench/diagram/PMDBaseShape.h"

class CPMDTestBoundShape : public CFODrawShape, public CPMDBaseShape {
public:
    explicit CPMDTestBoundShape(CBaseSimuObject* object) : m_pObject(object) {}

    void InitSimuObject() override {}
    CBaseSimuObject* GetSimuObject() const override { return m_pObject; }
    void SetSimuObject(CBaseSimuObject* object) override { m_pObject = object; }

private:
    CBaseSimuObject* m_pObject;
};
