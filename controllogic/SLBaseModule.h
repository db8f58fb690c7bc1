#pragma once

// CSLBaseModule: the calculation side of one block of a control-logic
// diagram. The block's shape creates it, owns it and keeps its port list in
// step with the diagram; the solver (CBaseWendrel) has it bind its links at
// run start (InitConnections) and compute once per tick (Calculate). A block
// reads its inputs from the pipes of the links on its input ports and puts
// its output on the pipes of the links leaving its output ports. An output
// that cannot be computed (an invalid input, a result out of range, a
// disabled block) turns those pipes invalid, which makes every block
// downstream invalid in the same tick; this is not an error.

#include "controllogic/SLPort.h"
#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"

#include <vector>

class CArchive;
class CSLBasePipe;
class CSLBlockHost;

// Kinds of blocks: the solver computes sources first and sinks last.
constexpr int SL_KIND_MIDDLE = 0;
constexpr int SL_KIND_SOURCE = 1;
constexpr int SL_KIND_SINK = 2;

class CSLBaseModule {
public:
    explicit CSLBaseModule(int kind = SL_KIND_MIDDLE);
    virtual ~CSLBaseModule();
    CSLBaseModule(const CSLBaseModule&) = delete;
    CSLBaseModule& operator=(const CSLBaseModule&) = delete;

    // --- the block interface -------------------------------------------
    // One step; false when the output is invalid this tick.
    virtual bool Calculate();
    // Disabled: outputs invalid, false. Inputs read (GetInputData): the
    // output is valid again, true. Otherwise outputs invalid, false.
    virtual bool Execute();
    // Rebuilds the block's pipes from its ports and sets whether it is
    // enabled; may show what is missing. Throws CSLConnectionError for a port
    // the block cannot place.
    virtual bool InitConnections();
    // Opens the block's faceplate (controllers); true here.
    virtual bool CreateCtrlFacer();
    // Refreshes the block's faceplate (controllers); nothing here.
    virtual void UpdateIndicator();
    // Double output, int enabled; blocks append their own fields.
    virtual void Serialize(CArchive& ar);
    // Whether every linked input has been computed in this tick's order.
    virtual bool IsInputReady();
    // The output, valid, onto every output pipe.
    virtual void SetOutputData();
    virtual bool GetInputData();
    // Every output pipe invalid; their values keep the last valid output.
    virtual void SetOutputInvalid();
    // A block naming a process data item by ID forgets the item and the
    // caption it took from it, as a new block of its kind (a copy pasted
    // into another project); other blocks keep everything.
    virtual void UnbindItem();

    // Whether a result may leave the block: strictly within the largest
    // finite doubles (a NaN may not).
    static bool IsResultInRange(double result);
    // A stored step length (ticks) as the dynamic blocks use it: one tick
    // when it is 0 or less or not a number.
    static double UsableStep(double step);

    // --- state ------------------------------------------------------------
    int GetKind() const { return m_nKind; }
    double GetOutput() const { return m_dOutput; }
    // The value the last Calculate computed, before its range test.
    double GetResult() const { return m_dResult; }
    bool IsEnabled() const { return m_nEnabled != 0; }
    void SetEnabled(bool enabled) { m_nEnabled = enabled ? 1 : 0; }
    // Disabled for the run, with every link leaving its output ports as
    // its outputs, so that they read invalid downstream.
    void Disable();
    bool IsOutputValid() const { return m_bOutputValid != 0; }
    bool HasIndicator() const { return m_bHasIndicator != 0; }
    const std::vector<CSLBasePipe*>& GetOutputPipes() const { return m_OutputPipes; }

    // The solver's mark while it orders the blocks.
    bool IsVisited() const { return m_bVisited != 0; }
    void SetVisited(bool visited) { m_bVisited = visited ? 1 : 0; }

    // --- the shape and the ports it keeps in step ----------------------------
    CSLBlockHost* GetShape() const { return m_pShape; }
    void SetShape(CSLBlockHost* shape) { m_pShape = shape; }
    // The shape's name, or "" without a shape.
    CString GetBlockName() const;
    const std::vector<CSLPort>& GetPorts() const { return m_Ports; }
    std::vector<CSLPort>& GetPorts() { return m_Ports; }
    // The first port with the given index and direction, or null.
    const CSLPort* FindPort(int direction, int index) const;

protected:
    // The result of this tick (kept as the result): one within range
    // becomes the output on every output pipe (true); otherwise the outputs
    // turn invalid (false).
    bool Finish(double result);
    // The pipes of every link on the block's output ports, in port order.
    void CollectOutputPipes();

    double m_dOutput = 0.0;
    double m_dResult = 0.0;
    int m_nEnabled = 1;
    BYTE m_bOutputValid = 1;
    BYTE m_bVisited = 0;
    int m_nKind = SL_KIND_MIDDLE;
    CSLBlockHost* m_pShape = nullptr;
    BYTE m_bHasIndicator = 0;
    std::vector<CSLBasePipe*> m_OutputPipes;
    std::vector<CSLPort> m_Ports;
};
