/*
 * Lays out the exercise's control page from a ready ReferencePlant: control loops and a chain of
 * computing blocks, added as shapes to the controller's active document and joined by links. A
 * block is first made by its type number; the modules behind the data, PID and DCS blocks are then
 * fetched from their shapes and given IDs, captions and settings. Drawing goes through a small
 * wrapper that throws when the model refuses a block or a link, so a partly wired page ends the
 * build. The plant must already hold at least one loop and three instruments.
 */
#include "tests/support/exercise/ExerciseControlLogic.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/SLPlugOutPortToDCSModule.h"
#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/ExtDataModel.h"
#include "controllogic/ui/SLBaseLink.h"
#include "controllogic/ui/WendrelDoc.h"
#include "engine/core/SimuProperty.h"
#include "tests/support/exercise/ReferencePlant.h"

#include <stdexcept>

namespace {

constexpr UINT kDataSource = 701;
constexpr UINT kDataOutput = 801;
constexpr UINT kPID = 901;

// An A3 landscape page: the loops stacked on its left, the computing chain
// beside them, the data sources of each in its first column.
constexpr int kPageWidth = 1587;
constexpr int kPageHeight = 1123;
constexpr int kTop = 60;
constexpr int kRowStep = 90;
constexpr int kLoopsLeft = 100;
constexpr int kChainLeft = 560;
constexpr int kBlockStep = 110;
// Blocks of the chain in a row before it wraps.
constexpr int kChainColumns = 8;

// Keeps a reference to the model, which must therefore outlive this wrapper.
class CBlockDiagram {
public:
    explicit CBlockDiagram(corvane::CExtDataModel& model) : m_model(model) {}

    void SetPage(int width, int height) { m_model.SetPageSize(CSize(width, height)); }

    CFODrawShape& Add(UINT type, int x, int y)
    {
        // The rectangle has no width or height; it only carries the position.
        CRect at(x, y, x, y);
        CFODrawShape* shape = m_model.AddShapeByType(type, at);
        if (shape == nullptr)
            throw std::logic_error("reference exercise: no control block of its type");
        return *shape;
    }
    template <typename Module>
    static Module& ModuleOf(CFODrawShape& shape)
    {
        // A cast to a reference throws std::bad_cast on a mismatch, so a type number paired with
        // the wrong module class stops here.
        return dynamic_cast<Module&>(*shape.GetSLModule());
    }
    void Link(CFODrawShape& from, int fromPort, CFODrawShape& to, int toPort)
    {
        // No route points are passed; the two ports alone say what the link joins. Port numbers
        // count from 0.
        if (m_model.AddLinkShape(CSLBaseLink::kKitType, {}, from.GetPortAt(fromPort), to.GetPortAt(toPort), 0) ==
            nullptr)
            throw std::logic_error("reference exercise: a control link refused");
    }

private:
    corvane::CExtDataModel& m_model;
};

// Measured value -> PID -> valve opening, in AUTO.
void AddLoop(CBlockDiagram& diagram, const ExerciseLoop& loop, int y)
{
    CFODrawShape& source = diagram.Add(kDataSource, kLoopsLeft, y);
    CFODrawShape& pid = diagram.Add(kPID, kLoopsLeft + 140, y);
    CFODrawShape& output = diagram.Add(kDataOutput, kLoopsLeft + 300, y);
    auto& in = CBlockDiagram::ModuleOf<CSLPlugInPortModule>(source);
    // The ID is copied as a number, so the plant's items need their final IDs before the page is
    // built.
    in.SetItemID(static_cast<int>(loop.measured->GetID()));
    in.SetCaption(loop.measured->GetCaption());
    auto& out = CBlockDiagram::ModuleOf<CSLPlugOutPortModule>(output);
    out.SetItemID(static_cast<int>(loop.opening->GetID()));
    out.SetCaption(loop.opening->GetCaption());
    diagram.Link(source, 0, pid, 0);
    // The PID block takes the measured value on port 0 and gives its output on port 2.
    diagram.Link(pid, 2, output, 0);
    auto& block = CBlockDiagram::ModuleOf<CSLPIDCtrlModule>(pid);
    block.SetTag(loop.tag);
    block.SetPVLow(loop.low);
    block.SetPVHigh(loop.high);
    block.SetAction(loop.action);
    block.SetKc(loop.kc);
    block.SetTi(loop.ti);
    block.SetOP(loop.output);
    block.SetSP(loop.setPoint);
    block.SetMode(SL_MODE_AUTO);
}

// The computing blocks in one chain, by group: arithmetic, dynamic, then
// nonlinear, each output on the next block's first input.
constexpr UINT kArithmetic[] = {1001, 1006, 1007, 1004, 1002, 1005, 1003, 1008};
constexpr UINT kDynamic[] = {1101, 1102, 1103, 1104, 1105};
constexpr UINT kNonlinear[] = {1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208};
constexpr UINT kRandomSignal = 702;
constexpr UINT kTimeFunction = 703;
constexpr UINT kDcsOutput = 802;

// The output port of a block of the three-input layout; the division
// block has two inputs.
int OutputPort(UINT type) { return type == 1002 ? 2 : 3; }

// A level through every computing block to the interlock lamp: the random
// signal joins the sum, the time function the product, a pressure divides;
// a time function also sets the first loop's set point once through the
// DCS output block.
void AddComputingChain(CBlockDiagram& diagram, const ReferencePlant& plant, int y)
{
    const ExerciseLoop& first = plant.loops.front();
    CFODrawShape& level = diagram.Add(kDataSource, kChainLeft, y);
    auto& levelIn = CBlockDiagram::ModuleOf<CSLPlugInPortModule>(level);
    levelIn.SetItemID(static_cast<int>(first.measured->GetID()));
    levelIn.SetCaption(first.measured->GetCaption());
    CFODrawShape& random = diagram.Add(kRandomSignal, kChainLeft, y + kRowStep);
    CFODrawShape& time = diagram.Add(kTimeFunction, kChainLeft, y + 2 * kRowStep);
    CFODrawShape& pressure = diagram.Add(kDataSource, kChainLeft, y + 3 * kRowStep);
    // The third instrument supplies the divisor; at() throws std::out_of_range if the plant has
    // fewer than three.
    const ExerciseInstrument& divisor = plant.instruments.at(2);
    auto& pressureIn = CBlockDiagram::ModuleOf<CSLPlugInPortModule>(pressure);
    pressureIn.SetItemID(static_cast<int>(divisor.target->GetID()));
    pressureIn.SetCaption(divisor.target->GetCaption());

    CFODrawShape* previous = &level;
    // The chain starts from a data source, whose output is port 0; append then sets this from
    // OutputPort for each block it adds.
    int previousOutput = 0;
    const int firstColumn = kChainLeft + 140;
    int x = firstColumn;
    int row = y;
    // Adds a block at the current place, feeds it from the previous one and makes it the new end
    // of the chain. The link must be drawn before previous and previousOutput change, or the block
    // would be linked to itself.
    auto append = [&](UINT type) -> CFODrawShape& {
        CFODrawShape& block = diagram.Add(type, x, row);
        diagram.Link(*previous, previousOutput, block, 0);
        previous = &block;
        previousOutput = OutputPort(type);
        x += kBlockStep;
        // Columns start at 700 and step by 110, so the eighth block sits at 1470; x then reaches
        // 1580, which is 700 + 8 * 110, and the next block goes to 700 one row down.
        if (x >= firstColumn + kChainColumns * kBlockStep) {
            x = firstColumn;
            row += kRowStep;
        }
        return block;
    };
    for (UINT type : kArithmetic) {
        CFODrawShape& block = append(type);
        // The chain itself uses input 0, which leaves input 1 of these blocks for the side
        // signals.
        if (type == 1007)
            diagram.Link(random, 0, block, 1);
        if (type == 1004)
            diagram.Link(time, 0, block, 1);
        if (type == 1002)
            diagram.Link(pressure, 0, block, 1);
    }
    for (UINT type : kDynamic)
        append(type);
    for (UINT type : kNonlinear)
        append(type);
    // After 21 blocks (8, 8 and 5 to a row) the lamp takes the next free place: x 1250, two rows
    // below the start.
    CFODrawShape& lamp = diagram.Add(kDataOutput, x, row);
    diagram.Link(*previous, previousOutput, lamp, 0);
    auto& lampOut = CBlockDiagram::ModuleOf<CSLPlugOutPortModule>(lamp);
    lampOut.SetItemID(static_cast<int>(plant.computedLamp->GetID()));
    lampOut.SetCaption(plant.computedLamp->GetCaption());

    // With the chain starting at 60, row is now 240 and this pair lands at 420, one row below the
    // pressure source at 330.
    CFODrawShape& start = diagram.Add(kTimeFunction, kChainLeft, row + 2 * kRowStep);
    CFODrawShape& toDcs = diagram.Add(kDcsOutput, firstColumn, row + 2 * kRowStep);
    diagram.Link(start, 0, toDcs, 0);
    auto& write = CBlockDiagram::ModuleOf<CSLPlugOutPortToDCSModule>(toDcs);
    write.SetTag(first.tag);
    write.SetWriteMode(SL_DCS_WRITE_SP);
    write.SetSPMode(0);
    write.SetSP(first.setPoint);
    // Taken last, once the tag, write mode and set point are in place.
    write.SetLabel(write.SettingsLabel());
}

} // namespace

void BuildExerciseControlLogic(CCorvane& controlLogic, const ReferencePlant& plant)
{
    CBlockDiagram diagram(*controlLogic.GetActiveDoc()->GetExtDataModel());
    diagram.SetPage(kPageWidth, kPageHeight);
    int y = kTop;
    // Loops start at 60, 150, 240 and so on. A twelfth would start at 1050, but a thirteenth at
    // 1140, past the page height of 1123.
    for (const ExerciseLoop& loop : plant.loops) {
        AddLoop(diagram, loop, y);
        y += kRowStep;
    }
    // The chain starts at the top again, beside the loops, so their number does not move it.
    AddComputingChain(diagram, plant, kTop);
}
