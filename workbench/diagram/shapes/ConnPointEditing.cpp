/*
 * Guards and runs the connection-point dialog for a device shape; it returns early without a
 * device or while a pipe is attached.
 */
#include "workbench/diagram/shapes/ConnPointEditing.h"

#include "engine/core/SimuConnDevice.h"
#include "platform/diagramkit/FODrawPortsShape.h"
#include "platform/afx/PromptService.h"
#include "workbench/diagram/PMDDeviceShape.h"
#include "workbench/diagram/shapes/PMDShapeConnPointConfgDlg.h"
#include "workbench/diagram/shapes/ShapeDialogSupport.h"

void EditConnPoints(CFODrawPortsShape& shape, CPMDDeviceShape& deviceShape, BOOL addRemoveEnabled)
{
    CSimuConnDevice* device = deviceShape.GetDevice();
    if (device == nullptr) return;
    if (device->IsConnPointConnectStream()) {
        AfxMessageBox("配置连接点时，请确保无任何管路连接到连接点！", MB_OK);
        return;
    }
    EditEngineObjects(shape, *device, [&] {
        CPMDShapeConnPointConfgDlg dialog;
        dialog.SetShape(&shape);
        dialog.SetDeviceShape(&deviceShape);
        dialog.SetAddRemoveEnabled(addRemoveEnabled);
        dialog.exec();
        // Inside the callback, so the device's adaptation belongs to the same engine edit as the
        // dialog that changed its points.
        device->DoAfterModifyConnPoint();
    });
}
