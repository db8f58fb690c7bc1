/*
 * Holds the catalogue of block kinds and looks a kind up by its type number. Each row ties that
 * number to a shape class name, a function that makes the module, a default size, a caption base
 * and a port layout. The table is built on the first call and is constant afterwards, so
 * references and row pointers handed out stay valid while the program runs.
 */
#include "controllogic/SLBlockTable.h"

#include "controllogic/SLArithmeticModules.h"
#include "controllogic/SLDynamicModules.h"
#include "controllogic/SLNonlinearModules.h"
#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/SLPlugOutPortToDCSModule.h"
#include "controllogic/SLRandomModule.h"
#include "controllogic/SLUtFunctionModule.h"

#include <algorithm>

const std::vector<SLBlockRow>& SLBlockRows()
{
    // A new kind needs its row here, in ascending type order, and its module's header included
    // above, because MakeSLModule needs the complete class. The fields are positional, and width
    // and height are both int, so the compiler accepts them swapped. The shape class is a plain
    // string, so a misspelt name also compiles and can only show at run time. The maker is stored
    // as a function pointer; no module is created until someone calls it.
    static const std::vector<SLBlockRow> rows = {
        {701, "CSLPlugInPortShape", &MakeSLModule<CSLPlugInPortModule>, 40, 40, "数据源", kSLSourcePorts},
        {702, "CSLRandomShape", &MakeSLModule<CSLRandomModule>, 70, 40, "", kSLSignalSourcePorts},
        {703, "CSLUtFunctionShape", &MakeSLModule<CSLUtFunctionModule>, 70, 40, "", kSLSignalSourcePorts},
        {801, "CSLPlugOutPortShape", &MakeSLModule<CSLPlugOutPortModule>, 40, 40, "控制输出点", kSLSinkPorts},
        {802, "CSLPlugOutPortToDCSShape", &MakeSLModule<CSLPlugOutPortToDCSModule>, 40, 40, "DCS控制输出点", kSLSinkPorts},
        {901, "CSLPIDCtrlShape", &MakeSLModule<CSLPIDCtrlModule>, 90, 50, "PID", kSLControllerPorts},
        {1001, "CSLABSShape", &MakeSLModule<CSLABSModule>, 70, 40, "", kSLThreeInputPorts},
        {1002, "CSLDivisionShape", &MakeSLModule<CSLDivisionModule>, 70, 40, "", kSLDivisionPorts},
        {1003, "CSLExpShape", &MakeSLModule<CSLExpModule>, 70, 40, "", kSLThreeInputPorts},
        {1004, "CSLMultiplyShape", &MakeSLModule<CSLMultiplyModule>, 70, 40, "", kSLThreeInputPorts},
        {1005, "CSLReverserShape", &MakeSLModule<CSLReverserModule>, 70, 40, "", kSLThreeInputPorts},
        {1006, "CSLSqrtShape", &MakeSLModule<CSLSqrtModule>, 70, 40, "", kSLThreeInputPorts},
        {1007, "CSLSumPropShape", &MakeSLModule<CSLSumPropModule>, 70, 40, "", kSLThreeInputPorts},
        {1008, "CSLSwitchShape", &MakeSLModule<CSLSwitchModule>, 70, 40, "", kSLThreeInputPorts},
        {1101, "CSL1OrderAdvLagShape", &MakeSLModule<CSL1OrderAdvLagModule>, 70, 40, "", kSLThreeInputPorts},
        {1102, "CSLPureLagShape", &MakeSLModule<CSLPureLagModule>, 70, 40, "", kSLThreeInputPorts},
        {1103, "CSL1OrderLagShape", &MakeSLModule<CSL1OrderLagModule>, 70, 40, "", kSLThreeInputPorts},
        {1104, "CSLIntegrationShape", &MakeSLModule<CSLIntegrationModule>, 70, 40, "", kSLThreeInputPorts},
        {1105, "CSLPropInteShape", &MakeSLModule<CSLPropInteModule>, 70, 40, "", kSLThreeInputPorts},
        {1201, "CSLFailLagRingRelayShape", &MakeSLModule<CSLFailLagRingRelayModule>, 70, 40, "", kSLThreeInputPorts},
        {1202, "CSLFailRelayShape", &MakeSLModule<CSLFailRelayModule>, 70, 40, "", kSLThreeInputPorts},
        {1203, "CSLFailShape", &MakeSLModule<CSLFailModule>, 70, 40, "", kSLThreeInputPorts},
        {1204, "CSLGearGapShape", &MakeSLModule<CSLGearGapModule>, 70, 40, "", kSLThreeInputPorts},
        {1205, "CSLKVariableShape", &MakeSLModule<CSLKVariableModule>, 70, 40, "", kSLThreeInputPorts},
        {1206, "CSLLagRingRelayShape", &MakeSLModule<CSLLagRingRelayModule>, 70, 40, "", kSLThreeInputPorts},
        {1207, "CSLLimitAmplitudeShape", &MakeSLModule<CSLLimitAmplitudeModule>, 70, 40, "", kSLThreeInputPorts},
        {1208, "CSLRelayShape", &MakeSLModule<CSLRelayModule>, 70, 40, "", kSLThreeInputPorts},
    };
    return rows;
}

const SLBlockRow* FindSLBlockRow(UINT type)
{
    const std::vector<SLBlockRow>& rows = SLBlockRows();
    // A linear search that does not rely on the row order. Type 1002 is found at the eighth row;
    // 1009 has no row, so the search reaches the end. If two rows shared a type, the first would
    // hide the second.
    const auto it = std::find_if(rows.begin(), rows.end(), [type](const SLBlockRow& row) { return row.type == type; });
    // The address is that of the element inside the static vector, not of a copy, so the caller
    // must not delete it. The end test comes first because the end iterator may not be
    // dereferenced.
    return it != rows.end() ? &*it : nullptr;
}
