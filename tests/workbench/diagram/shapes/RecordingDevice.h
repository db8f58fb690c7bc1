#pragma once

// A device for shape tests: two connection points (an inlet on the left, an
// outlet on the right), a record of the dialog operations a shape asked
// of it and a count of the records written of it. Enter it for a type id with a scoped CSimuObjectTypeRegistration.

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "platform/afx/Archive.h"

#include <string>
#include <vector>

class CRecordingDevice : public CSimuConnDevice {
public:
    explicit CRecordingDevice(DWORD id) : CSimuConnDevice(id)
    {
        Ports()[0] = {0.0, 0.5, 0.25, 1};
        Ports()[1] = {1.0, 0.5, 0.75, -1};
    }

    void DoConfigure() override { calls.emplace_back("configure"); }
    void DoParameterConfigure() override { calls.emplace_back("parameters"); }
    void DoTestingConfigure() override { calls.emplace_back("testing"); }
    bool IsConnPointConnectStream() override { return pipeAttached; }
    void DoAfterModifyConnPoint() override { calls.emplace_back("after points"); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ++recordsWritten;
        CSimuConnDevice::Serialize(ar);
    }

    std::vector<std::string> calls;
    bool pipeAttached = false;
    int recordsWritten = 0;

protected:
    void CreateDefaultComponent() override
    {
        for (const auto& [index, port] : GetPortTable()) {
            CSimuConnPoint* point = CreateConnPoint();
            point->SetXYZPosition(port.x, port.y, port.z);
            point->SetStreamDirection(port.direction);
        }
    }
};
