#pragma once

// A component of the component bank: name (the caption), formula, CAS text,
// molecular weight and ten property functors. Units: T in degrees C, P in
// Pa, molecular weight in g/mol, density kg/m3, heat capacity J/(mol K),
// enthalpy and latent heat J/mol, vapour pressure Pa.

#include "engine/core/BaseSimuObject.h"
#include "engine/thermo/CoefficientRecords.h"
#include "engine/thermo/EnthalpyTerms.h"
#include "platform/afx/String.h"

#include <memory>

class CActivtyFunctor;
class CBoilPointOnPFunctor;
class CCPFunctor;
class CDensityFunctor;
class CDewPointOnPFunctor;
class CEnthalpyFunctor;
class CEquilPFunctor;
class CHenryFunctor;
class CLatentHeatFunctor;
class CPhaseEquilibriumFunctor;

// The ten functors of a component, in their archive order. A null slot makes
// every query of its kind answer 1.
struct MaterialFunctors {
    MaterialFunctors();
    MaterialFunctors(MaterialFunctors&&) noexcept;
    MaterialFunctors& operator=(MaterialFunctors&&) noexcept;
    ~MaterialFunctors();

    std::unique_ptr<CBoilPointOnPFunctor> boilPoint;
    std::unique_ptr<CDewPointOnPFunctor> dewPoint;
    std::unique_ptr<CDensityFunctor> density;
    std::unique_ptr<CEnthalpyFunctor> enthalpy;
    std::unique_ptr<CLatentHeatFunctor> latentHeat;
    std::unique_ptr<CCPFunctor> heatCapacity;
    std::unique_ptr<CEquilPFunctor> vapourPressure;
    std::unique_ptr<CActivtyFunctor> activity;
    std::unique_ptr<CPhaseEquilibriumFunctor> phaseEquilibrium;
    std::unique_ptr<CHenryFunctor> henry;

    // One functor of each concrete class with its construction defaults.
    static MaterialFunctors MakeDefault();
};

class CSimuMaterial : public CBaseSimuObject {
    DECLARE_SERIAL(CSimuMaterial)

public:
    // Empty texts, molecular weight 1 and default functors.
    CSimuMaterial();
    CSimuMaterial(DWORD materialID, const CString& name, const CString& cas, const CString& formula,
                  double molecularWeight, MaterialFunctors functors);
    ~CSimuMaterial() override;

    void Serialize(CArchive& ar) override;

    virtual void SetCAS(const CString& cas);
    virtual CString GetCAS() const;
    virtual void SetFormula(const CString& formula);
    virtual CString GetFormula() const;
    virtual void SetMolecularWeight(double molecularWeight);
    virtual double GetMolecularWeight() const;
    virtual void SetBoilPoint(double value);
    virtual void SetDewPoint(double value);
    virtual double GetStdDewPoint();
    virtual double GetStdBoilPoint();
    virtual void SetLatentHeat(double value);
    virtual double GetStdLatentHeat();
    virtual double GetDensity(double t, double p, int phase);
    // The heat capacity of the liquid and the gas is the slope of the
    // enthalpy the component has there (GetEnthalpyTerms: where it cannot
    // stay liquid, its gas law's), so that heat rated by heat capacity is
    // the heat its enthalpy carries; the heat-capacity law answers for the
    // solid and where there is no enthalpy law.
    virtual double GetCp(double t, int phase);
    virtual double GetEnthalpy(double t, double p, int phase);
    // The enthalpy law about T that GetEnthalpy follows (pastRange: a gas
    // regression continued past its range, CEnthalpyFunctor::TermsAt).
    // Where the component cannot stay liquid, the liquid's law is the gas's.
    EnthalpyTerms GetEnthalpyTerms(double t, double p, int phase, bool pastRange);
    // Whether the component is a gas at standard ambient conditions (25 C,
    // 101325 Pa): its liquid law's range ends below 25 C, or its vapour
    // pressure at 25 C is above 101325 Pa (hydrogen, nitrogen, carbon
    // monoxide and dioxide, methane, oxygen, ammonia, hydrogen sulphide,
    // dimethyl ether, liquefied petroleum gas; not methanol or water).
    bool IsGasAtStandardAmbient();
    // The one rule by which every model decides whether the component can
    // be liquid where it is: it cannot at T (C) when it is a gas at standard
    // ambient conditions and T lies above its liquid law's range. Carried in
    // a liquid there, it is a dissolved gas: its enthalpy is its gas law's
    // (so leaving the liquid it takes no heat from it) and its heat capacity
    // that law's slope; vessels set it aside with the gas and condensers do
    // not condense it. Below that edge, and for every other component,
    // the liquid law holds (going on along its edge's slope past its range).
    // The pressure is not used: component enthalpies are taken at standard
    // pressure.
    bool CannotStayLiquid(double t);
    // Whether its gas condenses at T (C) and P (Pa): where it can stay
    // liquid and, for a gas at standard ambient conditions, where its vapour
    // pressure is not above P (carbon dioxide at 25 C only above 64 bar).
    bool CondensesAt(double t, double p);
    virtual double GetEquilP(double t);
    virtual double GetActivity(double t);
    virtual double GetPhaseEquilibrium(double t, int phase);
    virtual double GetDewPointOnP(double p);
    virtual double GetBoilPointOnP(double p);
    virtual double GetLatentHeat(double t, double p);
    // Of this component (the solute) in the solvent; 1e20 without data.
    virtual double GetHenryCoefficient(double t, double p, UINT solventID);
    virtual void DoDensityConfigure();
    virtual void DoCPConfigure();
    virtual void DoEnthalpyConfigure();
    virtual void DoEquilPConfigure();
    virtual void DoActivityConfigure();
    virtual void DoPhaseEquilibriumConfigure();
    virtual void DoHenryConfigure();

    // Media agents and column models put their own coefficients in; nothing
    // happens without the functor.
    void SetActivityCoefficients(double a0, double a1, double a2, double a3, double a4, double a5, double a6);
    void SetEquilPCoefficients(double a, double b, double c, double tmin, double tmax);
    void SetHenryCoefficients(HenryCoefficientMap coefficients);

    // Takes name, CAS text, formula, molecular weight, the standard boiling
    // point, dew point and latent heat, and the coefficients of the density,
    // enthalpy, heat-capacity, vapour-pressure, activity, phase-equilibrium
    // and Henry functors (the Henry solvent map excepted).
    void TakeValuesFrom(CSimuMaterial& edited);
    // A working copy for the bank editor: every value, the Henry map too.
    std::unique_ptr<CSimuMaterial> MakeWorkingCopy();

    CBoilPointOnPFunctor* GetBoilPointFunctor() const { return m_functors.boilPoint.get(); }
    CDewPointOnPFunctor* GetDewPointFunctor() const { return m_functors.dewPoint.get(); }
    CDensityFunctor* GetDensityFunctor() const { return m_functors.density.get(); }
    CEnthalpyFunctor* GetEnthalpyFunctor() const { return m_functors.enthalpy.get(); }
    CLatentHeatFunctor* GetLatentHeatFunctor() const { return m_functors.latentHeat.get(); }
    CCPFunctor* GetCPFunctor() const { return m_functors.heatCapacity.get(); }
    CEquilPFunctor* GetEquilPFunctor() const { return m_functors.vapourPressure.get(); }
    CActivtyFunctor* GetActivityFunctor() const { return m_functors.activity.get(); }
    CPhaseEquilibriumFunctor* GetPhaseEquilibriumFunctor() const { return m_functors.phaseEquilibrium.get(); }
    CHenryFunctor* GetHenryFunctor() const { return m_functors.henry.get(); }

private:
    double m_molecularWeight = 1.0;
    CString m_formula;
    CString m_cas;
    MaterialFunctors m_functors;
};
