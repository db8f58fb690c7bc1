/*
 * Adds ten pages to the DCS document manager and deals the plant's loops, instruments, valve
 * openings and switches over them in turn. For each item a page and a slot (the round it was dealt
 * in) go to a placing function, which works out the shape's box from the slot and ties the shape
 * to its engine item. The pages must exist before anything is dealt, and the consoles are updated
 * once at the end, when the pages are filled. A missing manager, a refused page or a shape of the
 * wrong class throws.
 */
#include "tests/support/exercise/ExerciseDcsPages.h"

#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/DCSPageKey.h"
#include "dcs/HaldrinState.h"
#include "dcs/PIDModuleParameters.h"
#include "dcs/ui/AlarmSwitchShape.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "dcs/ui/OperationShape.h"
#include "dcs/ui/PIDControllerShape.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/SwitchShapes.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuProperty.h"
#include "tests/support/exercise/ReferencePlant.h"

#include <stdexcept>

namespace {

// Keys are made from n / 5 and n % 5, so the ten pages are (0, 0) to (1, 4).
constexpr int kPages = 10;

template <typename Shape>
Shape& Add(CFODataModel& page, UINT type, CRect box)
{
    auto* shape = dynamic_cast<Shape*>(page.AddShapeByType(type, box));
    // A null from the factory and a shape of another class both end here, as the cast yields null
    // for either.
    if (shape == nullptr)
        throw std::logic_error("reference exercise: no DCS shape of its type");
    return *shape;
}

// The bar over the range. An instrument that alarms has its limits 5 and
// 10 % of the span inside the bar's ends; one that does not has them as
// far beyond the ends, in the same order (low-low under low, high under
// high-high), where the value never goes.
void SetLimits(CBaseComponentWithAlarm& shape, double low, double high, bool alarms)
{
    const double span = high - low;
    // The two distances swap along with the sign, which keeps the order of the limits. For a bar
    // of 0 to 200 the limits are 10, 20, 180 and 190 with alarms, and -20, -10, 210 and 220
    // without.
    const double near = alarms ? 0.10 : 0.05;
    const double far = alarms ? 0.05 : 0.10;
    const double side = alarms ? 1.0 : -1.0;
    shape.m_dBarLow = low;
    shape.m_dBarHigh = high;
    shape.m_dLowLowLimit = low + side * far * span;
    shape.m_dLowLimit = low + side * near * span;
    shape.m_dHighLimit = high - side * near * span;
    shape.m_dHighHighLimit = high - side * far * span;
    shape.m_dHysteresis = 0.01 * span;
}

// The unit as the DCS shapes name it (their tag dialogs offer "degC" for
// temperatures, whatever the item's own unit).
CString DisplayUnit(const CString& unit) { return unit == "℃" ? CString("degC") : unit; }

// The box is fixed and takes no slot, so a page has room for one faceplate: an eleventh loop would
// land on top of the first.
void AddFaceplate(CFODataModel& page, const ExerciseLoop& loop)
{
    auto& shape = Add<CPIDControllerShape>(page, kDCSPIDControllerType, CRect(20, 20, 140, 180));
    PIDModuleParameters& record = shape.GetParameters();
    // Kept before the tag is overwritten, as the parameter center is told the record's former
    // name.
    const CString untagged = record.Tag;
    record.Tag = loop.tag;
    record.PVUnit = loop.unit;
    record.PVLow = loop.low;
    record.PVHigh = loop.high;
    record.SP = loop.setPoint;
    record.OP = loop.output;
    shape.SetDisplayUnit(DisplayUnit(loop.unit));
    shape.m_strTag = loop.tag;
    SetLimits(shape, loop.low, loop.high, true);
    // Comes after the record is filled, since the record is handed over together with the old
    // name.
    GetModuleParameterCenter()->UpdateModuleParameterWithDCSName(untagged, &record);
}

void AddInstrument(CFODataModel& page, const ExerciseInstrument& instrument, int slot, bool alarms)
{
    // Rows are 40 high with a gap of 6: slot 0 spans 20 to 60, slot 1 66 to 106. Seven rows end at
    // 336, above the valves at 360; an eighth would reach into them.
    const int top = 20 + 46 * slot;
    auto& data = Add<CDataInstrumentShape>(page, kDCSDataInstrumentType, CRect(160, top, 370, top + 40));
    data.m_strTag = instrument.tag;
    data.m_dwDataItemID = instrument.target->GetID();
    data.m_strItemUnit = instrument.unit;
    data.m_strDisplayUnit = DisplayUnit(instrument.unit);
    SetLimits(data, instrument.low, instrument.high, alarms);
    if (!instrument.level)
        return;
    // The bar uses the instrument's own slot, so a row without a level leaves a gap between bars:
    // slot 2 stands at 510 whether or not slot 1 has one.
    const int left = 390 + 60 * slot;
    auto& level = Add<CLevelInstrumentShape>(page, kDCSLevelInstrumentType, CRect(left, 20, left + 20, 230));
    level.m_strTag = instrument.tag;
    level.m_dwDataItemID = instrument.target->GetID();
    level.m_dMin = instrument.low;
    level.m_dMax = instrument.high;
    level.m_bShowScale = 1;
    level.m_bShowValues = 1;
}

void AddValve(CFODataModel& page, CSimuProperty& opening, int slot)
{
    const int left = 20 + 70 * slot;
    auto& valve = Add<COperationShape>(page, kDCSOperationType, CRect(left, 360, left + 60, 380));
    // Labelled with the valve it opens.
    valve.SetObjectCaption(ValveTagOf(opening));
    valve.m_strTag = opening.GetCaption();
    valve.m_strCaption = opening.GetCaption();
    valve.m_dwDataItemID = opening.GetID();
    // The shape starts from the opening's present value, so the plant's openings have to be set
    // before the pages are built.
    valve.m_dValue = opening.GetData();
}

// The switch and the lamp below it carry the same data item ID, so both refer to one running
// state.
void AddSwitch(CFODataModel& page, CSimuProperty& running, int slot)
{
    const int left = 20 + 100 * slot;
    auto& control = Add<CSwitchShape>(page, kDCSSwitchType, CRect(left, 400, left + 90, 440));
    control.m_strTag = running.GetCaption();
    control.m_strCaption = running.GetCaption();
    control.m_dwDataItemID = running.GetID();
    auto& lamp = Add<CSwitchInstrumentShape>(page, kDCSSwitchInstrumentType, CRect(left, 450, left + 50, 480));
    lamp.m_strTag = running.GetCaption();
    lamp.m_strCaption = running.GetCaption();
    lamp.m_dwDataItemID = running.GetID();
}

// Deals the items out over the pages in turn: item n goes to page n mod 10.
template <typename Item, typename Place>
void Deal(const std::vector<Item>& items, const std::vector<CFODataModel*>& pages, Place place)
{
    // With ten pages, item 23 goes to page 3 in slot 2. The list of pages must not be empty, as
    // its size is the divisor.
    for (std::size_t n = 0; n < items.size(); ++n)
        place(*pages[n % pages.size()], items[n], static_cast<int>(n / pages.size()));
}

} // namespace

void BuildExerciseDcsPages(const ReferencePlant& plant)
{
    CDCSDocumentManager* manager = CHaldrin::GetDCSDocumentManager();
    if (manager == nullptr)
        throw std::logic_error("reference exercise: the DCS has no pages");
    std::vector<CFODataModel*> pages;
    for (int n = 0; n < kPages; ++n) {
        const int key = DCSPageKey(n / 5, n % 5);
        if (!manager->AddPage(key))
            throw std::logic_error("reference exercise: a DCS page cannot be added");
        pages.push_back(manager->FindPage(key)->GetDataModel());
    }
    CHaldrinState::SetAlarmEnable(1);
    Add<CAlarmSwitchShape>(*pages[0], kDCSAlarmSwitchType, CRect(20, 500, 165, 540));
    Deal(plant.loops, pages, [](CFODataModel& page, const ExerciseLoop& loop, int) { AddFaceplate(page, loop); });
    // The slot is the same for a whole round, so the first ten instruments all alarm and of the
    // next ten only the levels do.
    Deal(plant.instruments, pages, [](CFODataModel& page, const ExerciseInstrument& instrument, int slot) {
        // Levels and every second other instrument alarm.
        AddInstrument(page, instrument, slot, instrument.level || slot % 2 == 0);
    });
    Deal(plant.operatedOpenings, pages,
         [](CFODataModel& page, CSimuProperty* opening, int slot) { AddValve(page, *opening, slot); });
    Deal(plant.pumpSwitches, pages,
         [](CFODataModel& page, CSimuProperty* running, int slot) { AddSwitch(page, *running, slot); });
    // Starts two places to the right, past the pump switches, which therefore have slots 0 and 1
    // to themselves: room for twenty pumps over ten pages.
    Deal(plant.switchStates, pages,
         [](CFODataModel& page, CSimuProperty* state, int slot) { AddSwitch(page, *state, 2 + slot); });
    manager->UpdateConsoles();
}
