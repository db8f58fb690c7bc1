#pragma once

// The simulation engine the workbench creates for a project. On top of the
// registry of its base it builds the stream lines from the diagram's
// topology, keeps the run-time job lists (the devices that step themselves
// and the forks whose pressure it settles), advances the model by one step
// and returns it to its cold state.
//
// Use: construct, publish with SetSimuEngine, fill through the factories (or
// load into a fresh engine with Serialize), DoInitialize when the run
// starts, DoSimulationOnce (1.0) once per tick, ResetSystemCoolCondition for
// the cold state. A load that throws leaves the engine half filled: discard
// it.

#include "engine/core/BaseQuorvel.h"
#include "engine/core/EquipmentStepOrder.h"
#include "engine/core/RecycleLoop.h"
#include "engine/core/SimuStreamFork.h"
#include "engine/core/StreamLineBuilder.h"

#include <deque>
#include <optional>
#include <vector>

class CSimuConnDevice;
class CSimuLineDriver;
class CSimuMaterialHoldup;
class CSimuTickRecord;
class CSimuStreamLine;

class CMarvoltSimuEngine : public CBaseQuorvel {
    DECLARE_SERIAL(CMarvoltSimuEngine)

public:
    // The number of pressure sweeps over the forks in every step.
    static constexpr int kPressureSweeps = 100;
    // The passes the forks may take beyond two each to settle a recycle
    // loop's flows, and the rounds a loop's solve may take after its
    // devices stepped to settle its contents (RecycleLoop.h).
    static constexpr std::size_t kRecycleLoopPasses = 1000;
    static constexpr int kRecycleLoopRounds = 500;

    CMarvoltSimuEngine();
    // Deletes the lines first, then the base deletes the objects.
    ~CMarvoltSimuEngine() override;

    // The data-center part, the component bank, the issued IDs, every
    // device, stream, indicator and switch, then the lines. Loading expects
    // a fresh, published engine and leaves it ready to run.
    void Serialize(CArchive& ar) override;

    // Rebuilds the job lists and the lines, then initialises every device
    // that steps itself. False (after a message) when a pipe loop runs back
    // into itself, or when a device refuses.
    bool DoInitialize() override;
    // Forks mix what flowed in, forks settle their pressures in 100 sweeps,
    // every line computes its volume flow, then every line its molar flow,
    // forks pass on what flows in, devices that hold material limit their
    // lines, forks hold back what their limited outlets do not take, then
    // every device that steps itself runs its step, in the order in which
    // what it passes on reaches the devices behind it (EquipmentStepOrder.h).
    void DoSimulationOnce(double dt) override;
    // Lines (with what lies on them), stepping devices and switches go back
    // to their cold state; the tick counter stays.
    void ResetSystemCoolCondition() override;
    // Deletes what the diagram no longer shows, and rebuilds the job lists
    // and lines at once when anything went, so no step reaches a deleted
    // object.
    void DoModelVerify(std::vector<DWORD> keptIds) override;
    void ClearUpAllObject() override;

    // The next IDs issued continue above these and above every object and
    // property the engine holds; what deleted objects took above both is
    // given back.
    void ContinueIssuedIDsAbove(DWORD objectId, DWORD propertyId);

    // Links loaded lines to the points they stored by ID.
    virtual void RebuildStreamLineLink();

    // A solve of the run that did not settle within its bound (a recycle
    // loop's flows over the forks' passes, or its contents over its rounds)
    // is said once: the first one's text the first time this is asked after
    // it, empty before and for the rest of the run (until DoInitialize). The
    // plant goes on from where the solve stopped, every flow still within
    // what its lines carry.
    CString TakeUnsettledSolveNotice();
    // A loop's solve bounded to fewer rounds than kRecycleLoopRounds.
    void SetRecycleLoopRounds(int rounds) { m_recycleLoopRounds = rounds; }

    double GetStepSize() const { return 1.0; }
    // Devices put themselves on the job lists while the engine initialises.
    void RegisterMainEquipment(CSimuConnDevice* device);
    void RegisterPressureSplit(CSimuStreamFork* fork) { m_pressureSplits.push_back(fork); }

    const StreamLineList& GetStreamLines() const { return m_lines; }
    const std::deque<CSimuConnDevice*>& GetMainEquipment() const { return m_mainEquipment; }
    const std::vector<CSimuStreamFork*>& GetPressureSplits() const { return m_pressureSplits; }

private:
    // Job lists and lines from the listed devices; the devices' own
    // initialisation is not run. Answers the first pipe loop found.
    std::optional<StreamLineLoop> RebuildRegistrations();
    // Every device writes its driven lines and every fork passes on what
    // flows into it, until none changes a flow (dt seconds).
    void PassOnInflowThroughForks(ForkOutflow outflow, double dt);
    // What the run says when the forks' passes did not settle its recycle
    // loops within that many passes.
    CString UnsettledPassesNotice(std::size_t passes);
    // Keeps the text of the run's first unsettled solve.
    void NoteUnsettledSolve(const CString& text);
    void DeleteStreamLines();
    void SaveModel(CArchive& ar);
    void LoadModel(CArchive& ar);

    StreamLineList m_lines;
    std::deque<CSimuConnDevice*> m_mainEquipment;
    // The main equipment in the order it steps.
    std::vector<EquipmentStep> m_equipmentSteps;
    std::vector<CSimuStreamFork*> m_pressureSplits;
    // The main equipment that drives lines of its own, in its order.
    std::vector<CSimuLineDriver*> m_lineDrivers;
    // The devices whose records follow the inflow each tick ends with.
    std::vector<CSimuTickRecord*> m_tickRecords;
    // The main equipment that holds material, in its order (found once as
    // it registers, not at every tick).
    std::vector<CSimuMaterialHoldup*> m_holdups;
    // Where each recycle loop of forks and pass-through devices meets the
    // rest of the plant.
    std::vector<RecycleLoopEnds> m_recycleLoops;
    int m_recycleLoopRounds = kRecycleLoopRounds;
    // The run's first unsettled solve, until it is taken; whether one was
    // noted in the run.
    CString m_unsettledSolve;
    bool m_unsettledSolveNoted = false;
};
