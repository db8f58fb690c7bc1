#include "controllogic/SLBlockTable.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/SLPlugOutPortToDCSModule.h"

#include <algorithm>

const std::vector<SLBlockRow>& SLBlockRows()
{
    static const std::vector<SLBlockRow> rows = {
        {701, "CSLPlugInPortShape", &MakeSLModule<CSLPlugInPortModule>, 40, 40, "数据源", kSLSourcePorts},
        {801, "CSLPlugOutPortShape", &MakeSLModule<CSLPlugOutPortModule>, 40, 40, "控制输出点", kSLSinkPorts},
        {802, "CSLPlugOutPortToDCSShape", &MakeSLModule<CSLPlugOutPortToDCSModule>, 40, 40, "DCS控制输出点", kSLSinkPorts},
        {901, "CSLPIDCtrlShape", &MakeSLModule<CSLPIDCtrlModule>, 90, 50, "PID", kSLControllerPorts},
    };
    return rows;
}

const SLBlockRow* FindSLBlockRow(UINT type)
{
    const std::vector<SLBlockRow>& rows = SLBlockRows();
    const auto it = std::find_if(rows.begin(), rows.end(), [type](const SLBlockRow& row) { return row.type == type; });
    return it != rows.end() ? &*it : nullptr;
}
