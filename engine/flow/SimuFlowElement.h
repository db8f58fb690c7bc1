#pragma once

// The base of the devices that sit on a stream line between two points
// (valves, pumps, the single compressor, valve and pump groups): the line
// passes through them from one point to the other, asks them for their
// resistance and whether they block, and pushes its results into them. They
// have no holdup and no step of their own, and each offers its own list of
// fault texts.

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuStreamObject.h"

#include <vector>

class CSimuStreamAddPressureObject;

class CSimuFlowElement : public CSimuConnDevice, public CSimuStreamObject {
    DECLARE_DYNAMIC(CSimuFlowElement)

public:
    // The property editor on the element.
    void DoConfigure() override;
    CString GetFaultDesByIndex(int index) override;
    std::vector<CString> GetAllFaultDesList() override;
    // The first point for the last and the last for the first; null for any
    // other point.
    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* in) override;
    // Joins the line as a pressure source (when the element is one) and as a
    // stream object; an element that is not enabled switches the line off.
    void RegisterSelfToStreamLine(CSimuStreamLine* line) override;
    // The properties of an element that belongs to a valve or pump group,
    // entered in the engine's map; such a member has no points of its own.
    void CreateAsGroupMember();

    // The device's and the stream object's cold state are one.
    void ResetSystemCoolCondition() override = 0;

protected:
    CSimuFlowElement(DWORD id, CString caption);
    explicit CSimuFlowElement(CString caption);

    // The pressure-source side of the element; null for elements that add
    // no pressure.
    virtual CSimuStreamAddPressureObject* PressureSource();

    // The pressure at the from end of the line through the first point;
    // 101325 Pa when that point has no stream or the stream no line.
    double LineInletPressure();

    std::vector<CString>& Faults() { return m_faults; }

private:
    std::vector<CString> m_faults;
};
