#pragma once

// The shapes of the computing blocks drawn on the three-input body: the
// signal sources (702, 703: one output, no inputs), the arithmetic blocks
// (1001-1008; the division has no U3 port) and the dynamic blocks
// (1101-1105) and the nonlinear blocks (1201-1208, which draw a sketch of
// their characteristic). Each is a class of its own (diagrams store shapes by
// class) with its kind's label and its own page: the random range, the
// time function's parameters and "信号归零", the sum's gain K, the
// switch's threshold a, the dynamic blocks' parameters and state Xn, the
// pure lag's tau, the nonlinear blocks' levels, thresholds and gains, the
// picture alone for the others.

#include "controllogic/ui/SLThreeInputShape.h"

#define SL_COMPUTING_SHAPE(Name, Type)                                                                                 \
    class Name : public CSLThreeInputShape {                                                                           \
        DECLARE_SERIAL(Name)                                                                                           \
                                                                                                                       \
    public:                                                                                                            \
        static constexpr UINT kKitType = Type;                                                                         \
        Name();                                                                                                        \
        std::unique_ptr<CFODrawShape> Copy() const override { return std::make_unique<Name>(*this); }                 \
                                                                                                                       \
    protected:                                                                                                         \
        std::unique_ptr<CPropertyPage> MakeOwnPage() override;                                                         \
    };

SL_COMPUTING_SHAPE(CSLRandomShape, 702)
SL_COMPUTING_SHAPE(CSLUtFunctionShape, 703)
SL_COMPUTING_SHAPE(CSLABSShape, 1001)
SL_COMPUTING_SHAPE(CSLDivisionShape, 1002)
SL_COMPUTING_SHAPE(CSLExpShape, 1003)
SL_COMPUTING_SHAPE(CSLMultiplyShape, 1004)
SL_COMPUTING_SHAPE(CSLReverserShape, 1005)
SL_COMPUTING_SHAPE(CSLSqrtShape, 1006)
SL_COMPUTING_SHAPE(CSLSumPropShape, 1007)
SL_COMPUTING_SHAPE(CSLSwitchShape, 1008)
SL_COMPUTING_SHAPE(CSL1OrderAdvLagShape, 1101)
SL_COMPUTING_SHAPE(CSLPureLagShape, 1102)
SL_COMPUTING_SHAPE(CSL1OrderLagShape, 1103)
SL_COMPUTING_SHAPE(CSLIntegrationShape, 1104)
SL_COMPUTING_SHAPE(CSLPropInteShape, 1105)
SL_COMPUTING_SHAPE(CSLFailRelayShape, 1202)
SL_COMPUTING_SHAPE(CSLFailShape, 1203)
SL_COMPUTING_SHAPE(CSLGearGapShape, 1204)
SL_COMPUTING_SHAPE(CSLKVariableShape, 1205)
SL_COMPUTING_SHAPE(CSLLagRingRelayShape, 1206)
SL_COMPUTING_SHAPE(CSLLimitAmplitudeShape, 1207)
SL_COMPUTING_SHAPE(CSLRelayShape, 1208)

#undef SL_COMPUTING_SHAPE

// The dead-zone relay with hysteresis (1201). Its record holds the
// three-input part since schema 1; a schema 0 record (without it) still
// reads, the inputs keeping their defaults.
class CSLFailLagRingRelayShape : public CSLThreeInputShape {
    DECLARE_SERIAL(CSLFailLagRingRelayShape)

public:
    static constexpr UINT kKitType = 1201;
    CSLFailLagRingRelayShape();
    std::unique_ptr<CFODrawShape> Copy() const override { return std::make_unique<CSLFailLagRingRelayShape>(*this); }
    void Serialize(CArchive& ar) override;

protected:
    std::unique_ptr<CPropertyPage> MakeOwnPage() override;
};
