#pragma once

// One flow path of the network: from an outlet point of a source or a fork,
// through pipes and pass-through devices (valves, pumps, compressors, valve
// and pump groups), to a point of a sink or a fork. The engine builds lines
// from the diagram's topology when it initialises and owns them; a line is
// not drawn and has no properties.
//
// Every tick the line turns the pressure difference between its ends into a
// volume flow (m³/h = bar / (bar per m³/h)), damped so that it moves a third
// of the way towards the target each tick, and then into a molar and a mass
// flow, which it pushes into every object on it. Flow only ever runs from the
// from point to the to point.
//
// The line lists its points, stream objects and pressure sources; it owns
// none of them.

#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuStreamObject.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include <limits>
#include <vector>

class CSimuConnDevice;
class CSimuConnPoint;
class CSimuStreamAddPressureObject;

class CSimuStreamLine : public CBaseSimuObject, public CSimuMixPhaseMaterialHolder {
    DECLARE_SERIAL(CSimuStreamLine)

public:
    using StreamObjectList = std::vector<CSimuStreamObject*>;
    using PressureSourceList = std::vector<CSimuStreamAddPressureObject*>;

    explicit CSimuStreamLine(DWORD id);
    // Takes itself off its end points (and off their line link when that is
    // this line).
    ~CSimuStreamLine() override;

    // The object part, the linked IDs, the flows and state, the composition
    // and the (empty) property list. The engine re-links loaded lines by the
    // stored IDs.
    void Serialize(CArchive& ar) override;

    // The volume flow step: the damped flow from the current end pressures,
    // and temperature, pressure and (from a source) material of the from end.
    void DoCalVolumeFlow(double dt) override;
    // The molar and mass flow of the volume flow, pushed into every object.
    virtual void DoCalMoleFlow();
    // True when any stream object lets nothing through.
    virtual bool isBlocked();
    // The from end has material and the to end has room.
    virtual bool isValidMaterialFlow();

    CSimuConnPoint* GetFromConnPoint() const { return m_from; }
    CSimuConnPoint* GetToConnPoint() const { return m_to; }
    // The ends; each end point knows the line names it, so a point that goes
    // leaves the line without that end.
    void SetFromConnPoint(CSimuConnPoint* point) { SetEnd(m_from, point); }
    void SetToConnPoint(CSimuConnPoint* point) { SetEnd(m_to, point); }
    // Clears the from or to end (or both) that is this point.
    void ReleaseLinkWithPoint(CSimuConnPoint* point);
    // The owners of the end points, null when a point is missing.
    CSimuConnDevice* GetFromDevice() const;
    CSimuConnDevice* GetToDevice() const;
    // The IDs stored with the line (filled when it was saved or loaded).
    void GetLinkID(DWORD& fromDeviceId, DWORD& toDeviceId, DWORD& fromPointId, DWORD& toPointId) const;

    void AddStreamObject(CSimuStreamObject* object) { m_objects.push_back(object); }
    void AddPressureSourceObject(CSimuStreamAddPressureObject* source) { m_pressureSources.push_back(source); }
    void ClearStreamObject() { m_objects.clear(); }
    void ClearPressureSourceObject() { m_pressureSources.clear(); }
    const StreamObjectList& GetStreamObjects() const { return m_objects; }
    const PressureSourceList& GetPressureSources() const { return m_pressureSources; }
    // Tells every stream object that this line carries it.
    void NotifyStreams();

    // Empties the composition, zeroes the flows, back to liquid at 20 ℃, and
    // resets every stream object. The pressure and the flags stay.
    void ResetSystemCoolCondition();

    // The summed resistance of the objects divided by their resistance
    // factors for that direction; 1e20 when an object is blocked.
    double ResistanceWithFlowDirection(FLOWDIRECTION direction);
    // The line resistance plus what the to device adds at the to point.
    double Resistance();
    // The pressure the pumps and compressors on the line add, Pa.
    double AdditionPressure();
    // The end devices' pressures at the end points (101325 Pa without one).
    double FromEndPressure();
    double ToEndPressure();

    // The undamped flow law: 0 for dP <= 0 (never backwards) and when
    // material cannot pass; else bar over the resistance, m³/h.
    double GetVolumeFlowByDelPressure(double pressureDifference);
    // Moves the compensated rate a third of the way to v (or, while the
    // auto-calculation flag is off, evaluates that move without storing it);
    // magnitudes under 0.001 come out as 0. Without compensation: v itself.
    double DoDynamicCompensateFlow(double volumeFlow);

    // The from-end pressure that drives the given flow through the line.
    double GetFromEndPressureByVolFlow(double volumeFlow);
    double GetFromEndPressureByMoleFlow(double moleFlow);
    // The density of the line's contents, taken from a source at the from
    // end while the line carries nothing yet; 0 while still empty.
    double GetFlowDensity();
    // Whether the device at the other end from that point has material.
    bool hasMaterialInOtherEnd(CSimuConnPoint* point);
    // The share of that phase in what the line's next move brings to its to
    // end: what a source at the from end gives there (what the volume flow
    // step takes), else what the line carries now. Takes nothing.
    double PhaseFractionToCome(MaterialPhaseState phase);
    // Trial flows for device iterations, each leaving the line exactly as it
    // was. The first answers the molar flow the volume flow step would give
    // now (the from end's state and the contents the line would take); the
    // second evaluates the damped rate with the given density and molecular
    // weight (the first and last arguments are not used).
    double SentMoleFlowToFromDevice(double dt);
    double SentMoleFlowToFromDevice(double unusedA, double density, double molecularWeight, double unusedB);
    // The molar flow the volume and molar flow steps would give now, at the
    // ends' present state, without advancing the compensation; the line and
    // its objects are left carrying what they carried before.
    double TrialMoleFlow(double dt);

    // A single-phase line takes that composition as its only phase; a mixed
    // line keeps its composition.
    void CopyMaterialSet(MaterialSet* composition);
    void SetMaterialSet(MaterialSet* composition) { CopyMaterialSet(composition); }
    // Pushes flows, state and composition into the stream objects in order.
    // Each object's resistance factors scale the flows passed on after it.
    // Without flow, the objects up to the first blocked one get the line's
    // static pressure and nothing else. An object that exchanges heat hands
    // its own phase, composition and temperature on to those after it.
    void SetResultToChildObjects();

    double VolFlow() const { return m_volumeFlow; }
    double MoleFlow() const { return m_moleFlow; }
    double MassFlow() const { return m_massFlow; }
    void SetMoleFlow(double moleFlow) { m_moleFlow = moleFlow; }
    // A device drives the line: switched off, so that its own flow
    // calculation leaves it alone, it carries the moles per second the
    // device sends through it, and none while it is blocked (a valve on it
    // shut, a pump or compressor on it stopped), which stops what a device
    // drives as it stops what the pressures drive. Answers what it carries;
    // the mass flow is left to the caller.
    double CarryDrivenMoleFlow(double moleFlow);
    void SetMassFlow(double massFlow) { m_massFlow = massFlow; }
    // The most mol/s the forks may raise the line to in the passes under
    // way: on a line that brings back what went round a recycle loop, what
    // it carries at the tick's pressures; unbounded elsewhere. Not stored.
    double MostMoleFlow() const { return m_mostMoleFlow; }
    void SetMostMoleFlow(double moles) { m_mostMoleFlow = moles; }
    // The mol/s the line's volume flow carries of the contents it holds
    // now, at its temperature and pressure, as the molar flow step turns
    // them into a flow: once something has handed the line other contents
    // than its flow was found for, what it may carry of them.
    double MoleFlowOfItsContents() const;
    double GetTemperature() const { return m_temperature; }
    void SetTemperature(double temperature) { m_temperature = temperature; }
    double GetPressure() const { return m_pressure; }
    void SetPressure(double pressure) { m_pressure = pressure; }
    int GetPhaseState() const { return m_phaseState; }
    void SetPhaseState(int phase) { m_phaseState = phase; }
    double GetCompensatedRate() const { return m_compensatedRate; }
    int IsDissolveState() const { return m_dissolve; }
    void SetIsDissolveState(int dissolve) { m_dissolve = dissolve; }
    void SetDynamicCompensateFlag(int flag) { m_compensate = flag; }
    void SetAutoCalculation(int flag) { m_autoCalculation = flag; }

protected:
    CSimuStreamLine();

private:
    void SetEnd(CSimuConnPoint*& end, CSimuConnPoint* point);
    // Phase, composition, temperature and pressure of the device at that
    // point.
    void TakeMaterialFrom(CSimuConnDevice* device, CSimuConnPoint* point);
    void TakeStateFrom(CSimuConnDevice* device, CSimuConnPoint* point);
    // The damped target rate from the current end pressures (not stored
    // unless the auto-calculation flag is on), m³/h.
    double CompensatedRateNow();
    // No flow, and the damping starts again from rest (a trial stores
    // nothing).
    double StopCompensation();
    // An end of the line: its device and point (none when null).
    struct End {
        CSimuConnDevice* device = nullptr;
        CSimuConnPoint* point = nullptr;
    };
    // The end the volume flow step takes the line's contents from at that
    // flow: the from end flowing forwards, the to end backwards, each only
    // when a source; none while (nearly) nothing flows.
    End ContentsSourceFor(double volumeFlow) const;
    // The damped target rate as CompensatedRateNow finds it, the damping's
    // rates left as they were.
    double TrialRate();
    // mole/s of a volume flow of those contents at that temperature and
    // pressure, with their density and molecular weight (0 when either is
    // missing).
    double ContentsMoleFlow(const MixPMaterialSet& contents, double temperature, double pressure,
                            double volumeFlow) const;
    void StoreLinkIDs();

    CSimuConnPoint* m_from = nullptr;
    CSimuConnPoint* m_to = nullptr;
    StreamObjectList m_objects;
    PressureSourceList m_pressureSources;
    DWORD m_fromPointId = 0;
    DWORD m_toPointId = 0;
    DWORD m_fromDeviceId = 0;
    DWORD m_toDeviceId = 0;
    double m_moleFlow = 0.0;
    double m_massFlow = 0.0;
    double m_mostMoleFlow = std::numeric_limits<double>::infinity();
    double m_volumeFlow = 0.0;
    double m_compensatedRate = 0.0;
    double m_previousCompensatedRate = 0.0;
    double m_temperature = 20.0;
    double m_pressure = 101325.0;
    int m_phaseState = 0;
    int m_dissolve = 0;
    int m_passingPhase = 0;
    double m_passingTemperature = 20.0;
    int m_compensate = 1;
    int m_autoCalculation = 1;
};
