/*
 * Draws devices, pipes and labels into the diagram's data model and writes the settings of the
 * engine objects bound to them. The placing methods add the origin once and end in PlaceAt; feeds,
 * sinks, valves and labels are placed through them, then their engine object is fetched from the
 * shape and set. Pipes come last, as they need the ports of two shapes already drawn. The free
 * functions find or expose the properties that instruments point at. A step that cannot be done
 * throws, so no caller has to test for null.
 */
#include "tests/support/exercise/ExerciseDiagram.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyChildList.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/core/SimuPropertyDoubleSet.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuSwitch.h"
#include "engine/flow/SimuValve.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "platform/diagramkit/FODrawPortsShape.h"
#include "workbench/diagram/PMDBaseLink.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/PMDDeviceShape.h"
#include "workbench/diagram/PMDPortShape.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"
#include "workbench/diagram/shapes/PMDStaticTextShape.h"
#include "workbench/diagram/shapes/PMDSwitchShape.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Each kit type has to yield the shape or device class its user casts to; any other class ends in
// a throw.
constexpr UINT kSourceKit = 615;
constexpr UINT kSinkKit = 616;
constexpr UINT kValveKit = 1321;
constexpr UINT kInstrumentKit = 1325;
constexpr UINT kSwitchKit = 1365;
constexpr UINT kStaticTextKit = 1310;

[[noreturn]] void Fail(const std::string& what) { throw std::logic_error("reference exercise: " + what); }

} // namespace

CSimuProperty& PropertyNamed(CBaseSimuObject& object, const char* name)
{
    for (CSimuProperty* property : object.GetPropertySet()) {
        if (property->GetName() == name)
            return *property;
    }
    Fail(std::string(object.GetCaption().GetString()) + " has no property " + name);
}

// A point already exposed is returned as it is, so asking twice gives the same data item and no
// second ID.
CSimuProperty& MeasurePoint(CBaseSimuObject& column, const char* set, const char* point)
{
    // A property that is no set of doubles fails this reference cast with std::bad_cast.
    auto& points = dynamic_cast<CSimuPropertyDoubleSet&>(PropertyNamed(column, set));
    for (CSimuProperty* child : points.GetChildPropertySet()) {
        if (child->GetName() == point)
            return *child;
    }
    const SimuNamedDoubles* offered = points.GetOwnerValues();
    // The default iterator only fills the place when there are no values; the null test below
    // comes first, so it is never compared.
    const auto found = offered != nullptr ? offered->find(point) : SimuNamedDoubles::const_iterator();
    if (offered == nullptr || found == offered->end())
        Fail(std::string("no measure point ") + set + " " + point);
    double value = *found->second;
    auto child = std::make_unique<CSimuPropertyDouble>(GetSimuEngine()->GetnerateNewPropertyID(), 1, point, &value);
    child->SetUnitString(points.GetUnit());
    // The set takes ownership here and child is empty afterwards, so the registration and the
    // caller use the pointer handed back.
    CSimuProperty* added = points.AddDoubleProperty(std::move(child));
    RegisterChildProperty(added);
    return *added;
}

void ConfirmPropertyEditor(CBaseSimuObject& device)
{
    // Queued before DoConfigure, because a modal editor does not return until it is closed. The
    // zero delay lets the timer fire as soon as the editor's own event loop runs.
    QTimer::singleShot(0, [] {
        if (auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            editor->accept();
    });
    device.DoConfigure();
}

// Takes diagram coordinates with the origin already added; adding it here too would shift the
// shape twice.
CFODrawShape& CExerciseDiagram::PlaceAt(UINT kitType, int x, int y)
{
    CRect at(x, y, x, y);
    CFODrawShape* shape = m_model.AddShapeByType(kitType, at);
    if (shape == nullptr)
        Fail("no shape of kit type " + std::to_string(kitType));
    return *shape;
}

CFODrawShape& CExerciseDiagram::Place(UINT kitType, int x, int y)
{
    return PlaceAt(kitType, m_origin.x + x, m_origin.y + y);
}

CFODrawShape& CExerciseDiagram::PlaceIn(UINT kitType, const CRect& box)
{
    // The origin is added to a copy of the box, so this calls PlaceAt directly and not Place.
    CRect placed = box;
    placed.OffsetRect(m_origin.x, m_origin.y);
    CFODrawShape& shape = PlaceAt(kitType, placed.left, placed.top);
    // Scaling from the box the shape has now to the wanted one makes the result independent of the
    // kit's default size.
    shape.ScaleShape(shape.GetSnapRect(), placed);
    return shape;
}

CFODrawShape& CExerciseDiagram::PlaceByCorner(UINT kitType, int x, int y)
{
    CFODrawShape& shape = Place(kitType, x, y);
    // The shape is placed first and measured afterwards, as its size is not known before. Asked
    // for (100, 50) with no origin, a shape of 40 by 20 centred there starts at (80, 40) and is
    // moved by 20 and 10.
    const CRect box = shape.GetSnapRect();
    shape.OffsetShape(m_origin.x + x - box.left, m_origin.y + y - box.top);
    return shape;
}

CSimuConnDevice& CExerciseDiagram::Device(CFODrawShape& shape)
{
    auto* bound = dynamic_cast<CPMDDeviceShape*>(&shape);
    if (bound == nullptr || bound->GetDevice() == nullptr)
        Fail("a shape without a device");
    return *bound->GetDevice();
}

CPMDPortShape& CExerciseDiagram::Port(CFODrawShape& shape, int point)
{
    auto* ports = dynamic_cast<CFODrawPortsShape*>(&shape);
    // The count is tested before the port is fetched, so a shape without ports or an index past
    // the last one gives null and throws below. Points count from 0.
    auto* port = ports != nullptr && point < ports->GetPortsCount()
                     ? dynamic_cast<CPMDPortShape*>(ports->GetPortAt(point))
                     : nullptr;
    if (port == nullptr)
        Fail("no port " + std::to_string(point));
    return *port;
}

void CExerciseDiagram::Pipe(CFODrawShape& from, int fromPoint, CFODrawShape& to, int toPoint)
{
    CPMDPortShape& out = Port(from, fromPoint);
    CPMDPortShape& in = Port(to, toPoint);
    // The link gets each end twice, as a point and as a port, both taken from the same port so
    // that they agree.
    if (m_model.AddLinkShape(PMD_COMP_PIPE, {out.GetSpotPoint(), in.GetSpotPoint()}, &out, &in, 0) == nullptr)
        Fail(std::string("a pipe refused from ") + Device(from).GetCaption().GetString() + " to " +
             Device(to).GetCaption().GetString());
}

CFODrawShape& CExerciseDiagram::Feed(int x, int y, const CString& caption, double pressure, double temperature,
                                     int phase, std::initializer_list<FeedEntry> entries)
{
    CFODrawShape& shape = Place(kSourceKit, x, y);
    auto& source = DeviceOf<CSimuSource>(shape);
    source.SetCaption(caption);
    source.SetPressure(pressure);
    source.SetTemperature(temperature);
    // Clears what the new source holds, so that only the entries given make up the feed.
    source.ClearMixPMaterialSet();
    // A material listed twice keeps its last fraction, as each entry assigns and does not add.
    for (const auto& [material, fraction] : entries)
        (*source.GetPhaseComposition(phase))[m_engine.GetSimuMaterial(material)] = fraction;
    source.SetPhaseFraction(static_cast<MaterialPhaseState>(phase), 1.0);
    // Normalised last, once the fractions and the phase they belong to are set.
    source.NormalizeMixPMaterialSet();
    return shape;
}

CFODrawShape& CExerciseDiagram::Sink(int x, int y, const CString& caption, double pressure)
{
    CFODrawShape& shape = Place(kSinkKit, x, y);
    auto& sink = DeviceOf<CSimuSink>(shape);
    sink.SetCaption(caption);
    sink.SetPressure(pressure);
    return shape;
}

CFODrawShape& CExerciseDiagram::Valve(int x, int y, const CString& caption, double opening, int controlType)
{
    CFODrawShape& shape = Place(kValveKit, x, y);
    auto& valve = DeviceOf<CSimuValve>(shape);
    valve.SetCaption(caption);
    // The opening and its control type are both held by this property. The value is in percent, so
    // 25 is a quarter open, not 0.25.
    CSimuProperty& percent = PropertyNamed(valve, "阀门开度");
    percent.SetData(opening);
    percent.SetControlType(controlType);
    return shape;
}

CSimuValve& CExerciseDiagram::ValveBetween(CFODrawShape& from, int fromPoint, CFODrawShape& to, int toPoint, int x,
                                           int y, const CString& caption, double opening, int controlType)
{
    CFODrawShape& valve = Valve(x, y, caption, opening, controlType);
    // Point 0 of the valve is its inlet and point 1 its outlet.
    Pipe(from, fromPoint, valve, 0);
    Pipe(valve, 1, to, toPoint);
    return DeviceOf<CSimuValve>(valve);
}

CSimuIndicator& CExerciseDiagram::Instrument(int x, int y, CSimuProperty& target, const CString& tag, const char* unit,
                                             double low, double high)
{
    auto* shape = dynamic_cast<CPMDInstrumentIndicatorShape*>(&PlaceByCorner(kInstrumentKit, x, y));
    if (shape == nullptr || shape->GetIndicator() == nullptr)
        Fail(std::string("no instrument for ") + tag.GetString());
    CSimuIndicator& indicator = *shape->GetIndicator();
    // The instrument refers to its target by ID, so the property must already have one; a column's
    // point gets it in MeasurePoint.
    indicator.SetSimuGlobalProperty_ID(target.GetID());
    indicator.SetTag(tag);
    indicator.SetCaption(tag);
    indicator.SetUnitText(unit);
    indicator.SetLowlimit(low);
    indicator.SetUpLimit(high);
    return indicator;
}

// Sets the caption only; what the lamp shows is left to the caller, through the switch returned.
CSimuSwitch& CExerciseDiagram::SwitchLamp(int x, int y, const CString& caption)
{
    auto* shape = dynamic_cast<CPMDSwitchShape*>(&PlaceByCorner(kSwitchKit, x, y));
    if (shape == nullptr || shape->GetSwitch() == nullptr)
        Fail(std::string("no switch for ") + caption.GetString());
    shape->GetSwitch()->SetCaption(caption);
    return *shape->GetSwitch();
}

void CExerciseDiagram::Text(int x, int y, const char* text)
{
    auto* shape = dynamic_cast<CPMDStaticTextShape*>(&PlaceByCorner(kStaticTextKit, x, y));
    if (shape == nullptr)
        Fail("no static text");
    shape->SetText(text);
}

// The origin is not added here, so the size must also cover any copy drawn away from (0, 0).
void CExerciseDiagram::SetPage(int width, int height) { m_model.SetPageSize(CSize(width, height)); }
