#pragma once

// One drawn pipe between two connection points of two devices: the smallest
// piece of the flow network. It has no holdup and no step of its own; it
// carries what its stream line computes and adds its pipe resistance to
// that line.

#include "engine/core/BaseSimuObject.h"
#include "engine/core/CompositionFollower.h"
#include "engine/core/SimuStreamObject.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include <limits>

class CSimuConnDevice;
class CSimuConnPoint;
class CSimuPropertyListComposition;
class CSimuStreamLine;

class CSimuStream : public CBaseSimuObject, public CSimuMixPhaseMaterialHolder, public CSimuStreamObject {
    DECLARE_SERIAL(CSimuStream)

public:
    explicit CSimuStream(DWORD id);
    // Takes itself off the points that still link to it.
    ~CSimuStream() override;

    // The object part, the linked IDs, the state, the pipe, the composition
    // and the properties. Loading does not link the points (the engine does,
    // by the stored IDs).
    void Serialize(CArchive& ar) override;
    // The property editor on this stream and its composition.
    void DoConfigure() override;

    // R = 10.67 L 9.8 / (C^1.85 (2r)^4.87), bar per m³/h.
    double Resistance() override;
    bool IsBlocked() override;
    void SetMoleFlow(double moleFlow) override { m_moleFlow = moleFlow; }
    void SetMassFlow(double massFlow) override { m_massFlow = massFlow; }
    void SetTemperature(double temperature) override { m_temperature = temperature; }
    void SetPhaseState(int phase) override { m_phaseState = phase; }
    // Both the in and the out pressure.
    void SetPressure(double pressure) override;
    // Takes over the phases, compositions and fractions (entries are updated
    // in place) and brings the composition property in step. The stream's
    // contents change only this way (or by a cold reset), so the property
    // is rebuilt only when a phase or material comes or goes.
    void SetMixPhaseMaterialSet(MixPMaterialSet& phases) override;
    // The from device's answer at the from point; false without one.
    bool IsFromHeatExchangeEquipment() override;
    int PhaseState() override { return m_phaseState; }
    double Temperature() override { return m_temperature; }
    MixPMaterialSet* MixPhaseMaterialSet() override { return GetPhaseList(); }
    // Back to the cold state; the pipe, the points and the line stay.
    void ResetSystemCoolCondition() override;
    void SetOwner(CSimuStreamLine* line) override { m_ownerLine = line; }
    // Joins the line as one of its stream objects; a stream that is not
    // enabled switches the whole line off.
    void RegisterSelfToStreamLine(CSimuStreamLine* line);

    CSimuConnPoint* GetFromConnPoint() const { return m_from; }
    CSimuConnPoint* GetToConnPoint() const { return m_to; }
    // The ends; each end point knows the stream names it, so a point that
    // goes leaves the stream without that end.
    void SetFromConnPoint(CSimuConnPoint* point) { SetEnd(m_from, point); }
    void SetToConnPoint(CSimuConnPoint* point) { SetEnd(m_to, point); }
    // The owners of the end points, null when a point is missing.
    CSimuConnDevice* GetFromDevice() const;
    CSimuConnDevice* GetToDevice() const;
    // The other end for an end point, null for any other point.
    CSimuConnPoint* GetAnotherPoint(CSimuConnPoint* point) const;
    // Clears the end that is this point (the from end first).
    void ReleaseLinkWithPoint(CSimuConnPoint* point);
    // A point that goes: every end that is this point is cleared.
    void ForgetPoint(CSimuConnPoint* point);
    // The IDs stored with the stream (filled when it was saved or loaded).
    void GetLinkID(DWORD& fromDeviceId, DWORD& toDeviceId, DWORD& fromPointId, DWORD& toPointId) const;

    // The pressures the end devices answer at the end points (101325 Pa
    // without a point); the stored pressures are not read.
    double InPressure() const;
    double OutPressure() const;
    void SetInPressure(double pressure) { m_inPressure = pressure; }
    void SetOutPressure(double pressure) { m_outPressure = pressure; }
    double GetInTemperature() const { return m_temperature; }
    void SetInTemperature(double temperature) { m_temperature = temperature; }
    double GetOutTemperature() const { return m_outTemperature; }
    void SetOutTemperature(double temperature) { m_outTemperature = temperature; }
    double MoleFlow() const { return m_moleFlow; }
    double MassFlow() const { return m_massFlow; }
    double Length() const { return m_length; }
    double Radius() const { return m_radius; }
    double RoughnessCoefficient() const { return m_roughness; }
    bool Visited() const { return m_visited; }
    void SetVisited(bool visited) { m_visited = visited; }
    CSimuStreamLine* GetOwner() const { return m_ownerLine; }

    // Molar enthalpy and heat capacity of the contents at the in and out
    // temperature.
    double Enthalpy() const;
    double InEnthalpy() const { return Enthalpy(); }
    double OutEnthalpy() const;
    double Cp() const;

    // Brings the composition property in step with the phase list.
    void DoRegisterCompostion();

protected:
    CSimuStream();
    void CreateDefaultProperty() override;

private:
    void SetEnd(CSimuConnPoint*& end, CSimuConnPoint* point);
    void StoreLinkIDs();

    double m_inPressure = 101325.0;
    double m_outPressure = 101325.0;
    double m_temperature = 20.0;
    double m_outTemperature = 20.0;
    double m_moleFlow = 0.0;
    double m_reserved = 0.0;
    int m_phaseState = 0;
    double m_massFlow = 0.0;
    double m_length = 10.0;
    double m_radius = 0.4;
    double m_roughness = 10000.0;
    CSimuConnPoint* m_from = nullptr;
    CSimuConnPoint* m_to = nullptr;
    DWORD m_fromPointId = 0;
    DWORD m_toPointId = 0;
    DWORD m_fromDeviceId = 0;
    DWORD m_toDeviceId = 0;
    bool m_visited = false;
    CSimuStreamLine* m_ownerLine = nullptr;
    // The composition property, kept at hand for the per-tick updates, and
    // what keeps it in step with them.
    CSimuPropertyListComposition* m_compositionProperty = nullptr;
    CCompositionFollower m_compositionFollower;
    // C^1.85 * (2r)^4.87 of the resistance law for the roughness and radius
    // it was computed from; the line asks every tick, the modeller rarely
    // changes either.
    double m_shapeFactor = 0.0;
    double m_shapeFactorRoughness = std::numeric_limits<double>::quiet_NaN();
    double m_shapeFactorRadius = std::numeric_limits<double>::quiet_NaN();
};
