/*
 * Keeps the kit's shapes, the list of shapes bound to engine objects and the engine's own lists in
 * step. The factory makes shapes from table rows, and pasting goes through it before the copied
 * settings are applied. Joining two ports checks their connection points, makes a detached pipe
 * with its stream and hands it to an undo action. Insert and remove notifications move engine
 * objects on and off the engine's lists without deleting them, so undo can bring the same objects
 * back. Loading rebuilds the bound list from the shapes read.
 */
#include "workbench/diagram/PMDDataModel.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuSwitch.h"
#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"
#include "platform/diagramkit/FOImageShape.h"
#include "platform/diagramkit/ProgramFolder.h"
#include "platform/ui/Document.h"
#include "processdata/ProcessDataBinder.h"
#include "workbench/diagram/PMDBaseLink.h"
#include "workbench/diagram/PMDBaseShape.h"
#include "workbench/diagram/PMDCurrentProject.h"
#include "workbench/diagram/PMDLinkActions.h"
#include "workbench/diagram/PMDPasteSettings.h"
#include "workbench/diagram/PMDPortShape.h"
#include "workbench/diagram/PMDShapeTable.h"

#include <algorithm>

IMPLEMENT_SERIAL(CPMDDataModel, CFODataModel, VERSIONABLE_SCHEMA | 0)

namespace {

// The longest document title, terminating zero included.
constexpr int kMaxTitleBytes = 520;

const char* const kWrongDirection = "连线方向不正确！";
const char* const kPointTaken = "连接点已有管路连接，不能再连线！";
const char* const kSameDevice = "不能在同一设备的两个连接点之间连线！";

// Kit types the factory refuses: the pipe (made by joining ports) and the
// valve pictures that exist only in stored diagrams.
bool IsNeverMadeFromToolBox(UINT type)
{
    return type == PMD_COMP_PIPE || type == 1301 || type == 1303 || type == 1311;
}

// The engine's lists the object belongs on, by its kind.
void TakeOffEngine(CBaseQuorvel& engine, CBaseSimuObject& object)
{
    // Streams and devices need two removals, both by ID, while indicators and switches are removed
    // by pointer. An object of another kind matches no branch and is left alone.
    if (auto* stream = dynamic_cast<CSimuStream*>(&object)) {
        engine.RemoveSimuObject(stream->GetID());
        engine.RemoveStream(stream->GetID());
    } else if (auto* device = dynamic_cast<CSimuConnDevice*>(&object)) {
        engine.RemoveSimuObject(device->GetID());
        engine.RemoveDevice(device->GetID());
    } else if (dynamic_cast<CSimuIndicator*>(&object) != nullptr) {
        engine.RemoveSimuIndicator(&object);
    } else if (dynamic_cast<CSimuSwitch*>(&object) != nullptr) {
        engine.RemoveSimuSwitch(&object);
    }
}

// Mirrors TakeOffEngine kind by kind. A kind added to one must be added to the other, or an undone
// delete would leave its object off the engine.
void PutBackOnEngine(CBaseQuorvel& engine, CBaseSimuObject& object)
{
    if (auto* stream = dynamic_cast<CSimuStream*>(&object))
        engine.AddSimuStream(stream);
    else if (auto* device = dynamic_cast<CSimuConnDevice*>(&object))
        engine.AddSimuDevice(device);
    else if (dynamic_cast<CSimuIndicator*>(&object) != nullptr)
        engine.AddSimuIndicator(&object);
    else if (dynamic_cast<CSimuSwitch*>(&object) != nullptr)
        engine.AddSimuSwitch(&object);
}

// The engine object of each bound shape of the list.
template <typename Visit>
void ForEachEngineObject(const CFODrawShapeList& shapes, Visit visit)
{
    for (CFODrawShape* shape : shapes) {
        // A plain kit shape fails the cast and an unbound shape gives a null object, so neither
        // reaches visit.
        const auto* bound = dynamic_cast<const CPMDBaseShape*>(shape);
        if (CBaseSimuObject* object = bound ? bound->GetSimuObject() : nullptr)
            visit(*object);
    }
}

// Why a pipe may not join these points, or null when it may.
const char* RefusedLink(const CSimuConnPoint& from, const CSimuConnPoint& to)
{
    // The order of the tests decides the message: a pipe drawn from an inlet to a taken point is
    // reported as a wrong direction. Just the opposite direction is refused, so a point marked
    // neither inlet nor outlet passes this test.
    if (from.GetStreamDirection() == CPMDPortShape::kInlet || to.GetStreamDirection() == CPMDPortShape::kOutlet)
        return kWrongDirection;
    if (from.GetLinkStream() != nullptr || to.GetLinkStream() != nullptr)
        return kPointTaken;
    // Points without an owner are not compared, as two nulls would otherwise count as one device.
    if (from.GetOwner() != nullptr && from.GetOwner() == to.GetOwner())
        return kSameDevice;
    return nullptr;
}

// Gives null for a null port or one of another class; AddLinkShape then refuses the link without a
// message.
CSimuConnPoint* BoundPoint(CFOPortShape* port)
{
    const auto* pmdPort = dynamic_cast<const CPMDPortShape*>(port);
    return pmdPort ? pmdPort->GetConnPoint() : nullptr;
}

} // namespace

CPMDDataModel::CPMDDataModel()
{
    DoInitData();
}

CPMDDataModel::~CPMDDataModel()
{
    // The destructor of CPMDBaseShape calls RemoveBoundShape through this pointer, and the kit
    // base is destroyed only after m_boundShapes is gone.
    for (CPMDBaseShape* shape : m_boundShapes)
        shape->m_pBoundModel = nullptr;
    m_boundShapes.clear();
}

void CPMDDataModel::AddBoundShape(CPMDBaseShape* shape)
{
    // Membership is tested through the shape's own pointer, so a repeated add needs no search and
    // makes no duplicate. The list and that pointer must therefore change together.
    if (shape == nullptr || shape->m_pBoundModel == this)
        return;
    if (shape->m_pBoundModel != nullptr)
        shape->m_pBoundModel->RemoveBoundShape(shape);
    m_boundShapes.push_back(shape);
    shape->m_pBoundModel = this;
}

void CPMDDataModel::RemoveBoundShape(CPMDBaseShape* shape)
{
    if (shape == nullptr)
        return;
    std::erase(m_boundShapes, shape);
    if (shape->m_pBoundModel == this)
        shape->m_pBoundModel = nullptr;
}

std::vector<DWORD> CPMDDataModel::GetSimuObjectIDs() const
{
    std::vector<DWORD> ids;
    ids.reserve(m_boundShapes.size());
    for (const CPMDBaseShape* shape : m_boundShapes) {
        if (const CBaseSimuObject* object = shape->GetSimuObject())
            ids.push_back(object->GetID());
    }
    return ids;
}

void CPMDDataModel::RebindSimuObjects()
{
    CMarvoltSimuEngine* engine = GetCurrentSimuEngine();
    if (engine == nullptr)
        return;
    for (CPMDBaseShape* shape : m_boundShapes) {
        if (CBaseSimuObject* object = engine->GetSimuObjectByID(shape->GetSimuObjectID()))
            shape->SetSimuObject(object);
    }
}

void CPMDDataModel::DoAfterLoadFile()
{
    RebindSimuObjects();
}

std::unique_ptr<CFODrawShape> CPMDDataModel::DoCreateShapeByType(UINT type, CRect& rect, const CString& caption,
                                                                const CFOToolBoxItem* /*item*/)
{
    // Type 0 and the refused types stop here, before the kit's factory could be asked for them.
    if (type == 0 || IsNeverMadeFromToolBox(type))
        return nullptr;
    const PMDShapeRow* row = FindPMDShapeRow(type);
    if (row == nullptr)
        return CFODataModel::DoCreateShapeByType(type, rect, caption, nullptr);
    CRect box = PMDShapeBox(rect, row->width, row->height);
    std::unique_ptr<CFODrawShape> shape = row->make();
    shape->SetType(type);
    // The caption argument is not used for table shapes, which start with their row's caption.
    // That is why DoCreatePastedShape sets the copied caption afterwards.
    shape->Create(box, row->caption);
    if (row->updateAfterCreate)
        shape->UpdatePosition();
    if (const CString picture = row->picture; !picture.IsEmpty()) {
        if (auto* image = dynamic_cast<CFOImageShape*>(shape.get())) {
            // The extension alone picks the format, in either letter case: a name ending in .PNG
            // loads as PNG, and one with another ending as BMP.
            const bool png = picture.Right(4).CompareNoCase(".png") == 0;
            image->LoadImage(FOGetProgramFile("pmdres", picture), png ? FO_IMAGE_PNG : FO_IMAGE_BMP,
                             png ? 4 : RGB(255, 255, 255));
        }
    }
    // A shape that is not a bound shape gives null here, which AddBoundShape ignores.
    if (row->joinsBoundList)
        AddBoundShape(dynamic_cast<CPMDBaseShape*>(shape.get()));
    return shape;
}

BOOL CPMDDataModel::IsOwnShapeType(UINT type) const
{
    // The conditional covers the whole || expression, so the kit is asked just about types that
    // are neither the pipe nor in the table.
    return type == PMD_COMP_PIPE || FindPMDShapeRow(type) != nullptr ? TRUE : CFODataModel::IsOwnShapeType(type);
}

std::unique_ptr<CFODrawShape> CPMDDataModel::DoCreatePastedShape(const CFODrawShape& copy)
{
    CRect box = copy.GetSnapRect();
    // The factory refuses pipes, so a copied pipe yields null here and is not pasted by this
    // method.
    std::unique_ptr<CFODrawShape> pasted = DoCreateShapeByType(copy.GetType(), box, CString(), nullptr);
    if (pasted == nullptr)
        return nullptr;
    // The caption the modeller gave the shape comes with it.
    pasted->SetObjectCaption(copy.GetObjectCaption());
    CopyPastedShapeSettings(copy, *pasted);
    TakeBindingOfCopy(copy, *pasted);
    return pasted;
}

CFOLinkShape* CPMDDataModel::AddLinkShape(UINT /*type*/, const std::vector<CPoint>& points, CFOPortShape* from,
                                          CFOPortShape* to, int /*flag*/)
{
    CSimuConnPoint* fromPoint = BoundPoint(from);
    CSimuConnPoint* toPoint = BoundPoint(to);
    if (fromPoint == nullptr || toPoint == nullptr)
        return nullptr;
    if (const char* refusal = RefusedLink(*fromPoint, *toPoint)) {
        AfxMessageBox(refusal, MB_OK);
        return nullptr;
    }
    // The pipe is handed to the model before it is in the diagram, so the undo action can work
    // with a plain pointer.
    auto* link = static_cast<CPMDBaseLink*>(KeepDetached(std::make_unique<CPMDBaseLink>()));
    link->Create(points, from, to);
    link->UpdatePosition();
    // Create has already put the pipe in the current diagram's list. This moves it when that is
    // another model and does nothing when it is this one.
    AddBoundShape(link);
    link->SetObjectName(GetUniqueName(FO_COMP_LINK));
    link->SetEndArrowType(FO_ARROW_FILLED);
    auto action = std::make_unique<CPMDAddLinkAction>(this, link);
    action->SetToPort(to);
    action->SetFromPort(from);
    // The stream went on the engine's lists when the pipe was created, so a step that fails must
    // take it off again.
    if (!Do(std::move(action)))
        OnShapesRemoved(CFODrawShapeList{link});
    return link;
}

CMarvoltSimuEngine* CPMDDataModel::GetProjectEngine() const
{
    // The null result is what makes OnShapesInserted and OnShapesRemoved do nothing for a model
    // that is not the project's own.
    return GetCurrentPMDDataModel() == this ? GetCurrentSimuEngine() : nullptr;
}

void CPMDDataModel::OnShapesInserted(const CFODrawShapeList& shapes)
{
    CMarvoltSimuEngine* engine = GetProjectEngine();
    if (engine == nullptr)
        return;
    ForEachEngineObject(shapes, [engine](CBaseSimuObject& object) { PutBackOnEngine(*engine, object); });
}

void CPMDDataModel::OnShapesRemoved(const CFODrawShapeList& shapes)
{
    CMarvoltSimuEngine* engine = GetProjectEngine();
    if (engine == nullptr)
        return;
    ForEachEngineObject(shapes, [engine](CBaseSimuObject& object) { TakeOffEngine(*engine, object); });
}

void CPMDDataModel::ModifyFrameTitle(CDocument* document)
{
    if (document == nullptr)
        return;
    // A model without a title adopts the document's; from then on the model's title is the one
    // passed to the document.
    if (GetDocTitle().IsEmpty() && !document->GetTitle().IsEmpty())
        SetDocTitle(document->GetTitle());
    const CString title = GetDocTitle();
    if (title.IsEmpty())
        return;
    CString working = title;
    // Marked while anything is changed: an edit not undone, or a dialog's
    // change (which no undo step holds).
    if (IsModified() && working.Find('*') < 0)
        working += " *";
    if (working.GetLength() > kMaxTitleBytes - 1) {
        // Cut before the character that does not fit whole.
        int cut = kMaxTitleBytes - 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. With a three-byte character at
        // offsets 518 to 520, cut moves from 519 to 518 and the whole character is dropped.
        while (cut > 0 && (static_cast<unsigned char>(working.GetString()[cut]) & 0xC0) == 0x80)
            --cut;
        working = working.Left(cut);
    }
    if (working == document->GetTitle())
        return;
    document->SetTitle(working);
    // The document may hand its title to the model; the model keeps the
    // unmarked one, so the mark goes again once the model is clean.
    SetDocTitle(title);
}

void CPMDDataModel::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CFODataModel::Serialize(ar);
        return;
    }
    // Every device shape read makes a device of its own and deletes it for
    // the stored one: the IDs those devices took are given back, so a
    // project opened and saved again writes the IDs it read.
    CMarvoltSimuEngine* engine = GetCurrentSimuEngine();
    const DWORD lastObjectId = engine ? engine->GetLastObjectID() : 0;
    const DWORD lastPropertyId = engine ? engine->GetLastPropertyID() : 0;
    // Device shapes look up their engine objects by ID while they are read. One whose object is
    // not in the engine yet stays unbound until RebindSimuObjects runs.
    CFODataModel::Serialize(ar);
    // Must wait until the shapes are read, since their temporary devices use up IDs. If 40 was the
    // last object ID before, numbering goes on above 40 however many were taken meanwhile.
    if (engine)
        engine->ContinueIssuedIDsAbove(lastObjectId, lastPropertyId);
    // Device shapes joined the current diagram's list while loading; this claims them for the
    // model being read, which may be another one.
    for (CFODrawShape* shape : GetFormObjects())
        AddBoundShape(dynamic_cast<CPMDBaseShape*>(shape));
}
