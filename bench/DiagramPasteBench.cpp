// A modeller pasting a block of shapes into a large diagram: the diagram
// holds 2 000 shapes, four rings of 250 boxes each box linked to the next;
// one ring (250 boxes and their 250 links, 500 shapes) is copied and pasted
// by the canvas's paste command, which names every pasted shape anew. Each
// round pastes into the diagram as read from its file, so every round gives
// the same names. CPU time of the whole process.

#include "bench/ProcessSeconds.h"
#include "bench/QtBenchMain.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FODrawPortsShape.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/FOPortShape.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRings = 4;
constexpr int kBoxesPerRing = 250;

// The diagram's file: the rings built once, boxes named as the modeller's
// tool gives them and links drawn from port to port.
const std::vector<BYTE>& DiagramFile()
{
    static const std::vector<BYTE> bytes = [] {
        CFODataModel model;
        for (int ring = 0; ring < kRings; ++ring) {
            std::vector<CFODrawPortsShape*> boxes;
            for (int i = 0; i < kBoxesPerRing; ++i) {
                CRect box(120 * (i % 25), 2000 * ring + 80 * (i / 25), 0, 0);
                box.right = box.left + 80;
                box.bottom = box.top + 40;
                auto shape = model.DoCreateShapeByType(FO_COMP_RECTANGLE, box, CString(), nullptr);
                CString name;
                name.Format("Shape%d", ring * kBoxesPerRing + i + 1);
                shape->SetObjectName(name);
                auto* ports = static_cast<CFODrawPortsShape*>(model.InsertShape(std::move(shape)));
                ports->CreateDefaultPort(0.0, 0.5);
                ports->CreateDefaultPort(1.0, 0.5);
                boxes.push_back(ports);
            }
            for (int i = 0; i < kBoxesPerRing; ++i) {
                CFOPortShape* out = boxes[static_cast<std::size_t>(i)]->GetPortAt(1);
                CFOPortShape* in = boxes[static_cast<std::size_t>((i + 1) % kBoxesPerRing)]->GetPortAt(0);
                model.AddLinkShape(FO_COMP_LINK, {out->GetSpotPoint(), in->GetSpotPoint()}, out, in, 0);
            }
        }
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            model.Serialize(ar);
            ar.Flush();
        }
        return file.GetData();
    }();
    return bytes;
}

std::unique_ptr<CFODataModel> ReadDiagram()
{
    auto model = std::make_unique<CFODataModel>();
    CMemFile file(DiagramFile());
    CArchive ar(&file, CArchive::load);
    model->Serialize(ar);
    return model;
}

void PasteIntoADiagram(benchmark::State& state)
{
    CFODrawView view;
    std::unique_ptr<CFODataModel> model = ReadDiagram();
    view.SetCurrentModel(model.get());
    // The first ring: its boxes, then its links.
    const CFODrawShapeList shapes = model->GetFormObjects();
    for (int i = 0; i < kBoxesPerRing; ++i) {
        view.SelectShape(shapes[static_cast<std::size_t>(i)], TRUE);
        view.SelectShape(shapes[static_cast<std::size_t>(kBoxesPerRing + i)], TRUE);
    }
    view.OnFOPEditCopy();
    for (auto _ : state) {
        std::unique_ptr<CFODataModel> pasteInto = ReadDiagram();
        view.SetCurrentModel(pasteInto.get());
        const double start = ProcessSeconds();
        view.OnFOPEditPaste();
        state.SetIterationTime(ProcessSeconds() - start);
        if (pasteInto->GetShapeCount() != 2 * kRings * kBoxesPerRing + 2 * kBoxesPerRing)
            state.SkipWithError("the paste did not add 500 shapes");
        view.SetCurrentModel(nullptr);
    }
}

} // namespace

BENCHMARK(PasteIntoADiagram)->UseManualTime()->Unit(benchmark::kMillisecond);
