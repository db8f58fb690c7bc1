#include "workbench/diagram/PMDPasteSettings.h"

#include "platform/diagramkit/FODrawShape.h"
#include "workbench/diagram/PMDDeviceParameterCopy.h"
#include "workbench/diagram/PMDDeviceShape.h"

void CopyPastedShapeSettings(const CFODrawShape& copied, CFODrawShape& pasted)
{
    const auto* fromDevice = dynamic_cast<const CPMDDeviceShape*>(&copied);
    auto* toDevice = dynamic_cast<CPMDDeviceShape*>(&pasted);
    if (fromDevice != nullptr && toDevice != nullptr)
        CopyDeviceParameters(fromDevice->GetDevice(), toDevice->GetDevice(), pasted.GetType());
}
