#pragma once

// The coefficient dialogs of a component's seven regression functors, one
// form each on the shared frame. Temperatures are in degrees C except in the
// heat-capacity dialog, whose ranges are in kelvin.

#include "engine/dialogs/CoefficientConfgDlg.h"

class CActivtyRegressionFunctor;
class CDensityRegressionFunctor;
class CEnthalpyRegressionFunctor;
class CEquilPRegressionFunctor;
class CHenryRegressionFunctor;
class CSimpleCPFunctor;
class CSimplePhaseEquilibriumFunctor;

// "密度参数 Kg/m3"
class CDensityRegressionConfgDlg : public CCoefficientConfgDlg {
public:
    explicit CDensityRegressionConfgDlg(CDensityRegressionFunctor& functor, QWidget* parent = nullptr);
};

// "比热容参数 J/（mol·k)"
class CCPConfgDlg : public CCoefficientConfgDlg {
public:
    explicit CCPConfgDlg(CSimpleCPFunctor& functor, QWidget* parent = nullptr);
};

// "饱和蒸汽压 Kpa"
class CEquipRegressionFunctorConfgDlg : public CCoefficientConfgDlg {
public:
    explicit CEquipRegressionFunctorConfgDlg(CEquilPRegressionFunctor& functor, QWidget* parent = nullptr);
};

// "焓参数  J/mol"
class CEnthalpyRegressionFunctorConfgDlg : public CCoefficientConfgDlg {
public:
    explicit CEnthalpyRegressionFunctorConfgDlg(CEnthalpyRegressionFunctor& functor, QWidget* parent = nullptr);
};

// "活度系数"
class CActivityRegressionConfgDlg : public CCoefficientConfgDlg {
public:
    explicit CActivityRegressionConfgDlg(CActivtyRegressionFunctor& functor, QWidget* parent = nullptr);
};

// "亨利系数": the functor's own six values, not its solvent map.
class CHenryRegressionConfgDlg : public CCoefficientConfgDlg {
public:
    explicit CHenryRegressionConfgDlg(CHenryRegressionFunctor& functor, QWidget* parent = nullptr);
};

// "相平衡系数": K = extract-phase ratio / raffinate-phase ratio; a
// raffinate ratio of 0 makes K the functor's "no data" value.
class CPhaseEquipConfgDlg : public CCoefficientConfgDlg {
public:
    explicit CPhaseEquipConfgDlg(CSimplePhaseEquilibriumFunctor& functor, QWidget* parent = nullptr);
};
