/*
 * Defines the three-input block shapes. Each constructor fixes the look of the body, a text label
 * or a sketched characteristic, and each MakeOwnPage builds the property page of its kind, with
 * just the picture where there are no own parameters. A page field pairs a label with a getter and
 * a setter that refer to the shape's module, so a page must not be used after its shape is gone.
 * Where a page has a check, it finds the values by their position in the field list.
 */
#include "controllogic/ui/SLComputingShapes.h"

#include "controllogic/SLArithmeticModules.h"
#include "controllogic/SLDynamicModules.h"
#include "controllogic/SLNonlinearModules.h"
#include "controllogic/SLRandomModule.h"
#include "controllogic/SLUtFunctionModule.h"
#include "controllogic/ui/SLParameterPage.h"

#include "platform/afx/Archive.h"

#include <QPushButton>

// The archive creates the shapes by these class names, so renaming a class breaks stored diagrams.
// VERSIONABLE_SCHEMA on CSLFailLagRingRelayShape lets its Serialize see records with another
// schema number instead of the archive refusing them.
IMPLEMENT_SERIAL(CSLRandomShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLUtFunctionShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLABSShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLDivisionShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLExpShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLMultiplyShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLReverserShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLSqrtShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLSumPropShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLSwitchShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSL1OrderAdvLagShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLPureLagShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSL1OrderLagShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLIntegrationShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLPropInteShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLFailLagRingRelayShape, CSLThreeInputShape, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CSLFailRelayShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLFailShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLGearGapShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLKVariableShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLLagRingRelayShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLLimitAmplitudeShape, CSLThreeInputShape, 0)
IMPLEMENT_SERIAL(CSLRelayShape, CSLThreeInputShape, 0)

namespace {

// About 0.308 and 0.385. Labels of three or more characters take the first and shorter ones the
// second, except 开关, which has 3.5/13, about 0.269.
constexpr double kNarrow = 4.0 / 13.0;
constexpr double kWide = 5.0 / 13.0;

template <typename Module>
Module& ModuleOf(const CSLThreeInputShape& shape)
{
    // The cast is unchecked: Module must be the class the block table makes for this shape's type,
    // otherwise the behaviour is undefined.
    return static_cast<Module&>(*shape.GetModule());
}

using Field = CSLParameterPage::Field;
using SketchPoint = CSLThreeInputShape::SketchPoint;
using SketchLine = CSLThreeInputShape::SketchLine;

// The characteristics' sketches, in 26ths of the width and 16ths of the
// height (65ths and thirds for the relay and the hysteresis relay).
constexpr SketchPoint kFailLagRingRelayA[] = {{11, 26, 11, 16}, {13, 26, 11, 16}, {13, 26, 8, 16}};
// Each point is an x fraction followed by a y fraction: in a box 260 wide and 160 high, {12, 26,
// 11, 16} lies 120 across and 110 along the height.
constexpr SketchPoint kFailLagRingRelayB[] = {{12, 26, 11, 16}, {12, 26, 8, 16}, {15, 26, 8, 16}, {15, 26, 5, 16}};
constexpr SketchPoint kFailLagRingRelayC[] = {{14, 26, 8, 16}, {14, 26, 5, 16}, {17, 26, 5, 16}};
// Three strokes, because the path doubles at each jump: the loops lie between 12/26 and 13/26 and
// between 14/26 and 15/26 of the width.
constexpr SketchLine kFailLagRingRelay[] = {kFailLagRingRelayA, kFailLagRingRelayB, kFailLagRingRelayC};
// The same three levels in one stroke. The jumps at 13/26 and 15/26 lie evenly around the middle
// at 14/26.
constexpr SketchPoint kFailRelayPoints[] = {{11, 26, 11, 16}, {13, 26, 11, 16}, {13, 26, 8, 16},
                                            {15, 26, 8, 16},  {15, 26, 5, 16},  {17, 26, 5, 16}};
constexpr SketchLine kFailRelay[] = {kFailRelayPoints};
// Flat at mid-height from 12/26 to 15/26, with a slope on either side.
constexpr SketchPoint kFailPoints[] = {{11, 26, 11, 16}, {12, 26, 8, 16}, {15, 26, 8, 16}, {17, 26, 5, 16}};
constexpr SketchLine kFail[] = {kFailPoints};
// The last point repeats the first to close the parallelogram.
constexpr SketchPoint kGearGapPoints[] = {
    {11, 26, 11, 16}, {13, 26, 11, 16}, {16, 26, 5, 16}, {14, 26, 5, 16}, {11, 26, 11, 16}};
constexpr SketchLine kGearGap[] = {kGearGapPoints};
// Steep only between 13/26 and 14/26, where it covers four of the six sixteenths of height.
constexpr SketchPoint kKVariablePoints[] = {{11, 26, 11, 16}, {13, 26, 10, 16}, {14, 26, 6, 16}, {17, 26, 5, 16}};
constexpr SketchLine kKVariable[] = {kKVariablePoints};
constexpr SketchPoint kLagRingRelayA[] = {{27, 65, 2, 3}, {39, 65, 2, 3}, {39, 65, 1, 3}};
constexpr SketchPoint kLagRingRelayB[] = {{31, 65, 2, 3}, {31, 65, 1, 3}, {43, 65, 1, 3}};
// Two strokes that share the levels 2/3 and 1/3 but jump at 39/65 and 31/65, which forms the loop
// between them.
constexpr SketchLine kLagRingRelay[] = {kLagRingRelayA, kLagRingRelayB};
// A ramp from 13/26 to 15/26 between two flat ends.
constexpr SketchPoint kLimitAmplitudePoints[] = {{11, 26, 11, 16}, {13, 26, 11, 16}, {15, 26, 5, 16}, {17, 26, 5, 16}};
constexpr SketchLine kLimitAmplitude[] = {kLimitAmplitudePoints};
// The single jump at 7/13 equals 35/65, midway between the ends at 27/65 and 43/65.
constexpr SketchPoint kRelayPoints[] = {{27, 65, 2, 3}, {7, 13, 2, 3}, {7, 13, 1, 3}, {43, 65, 1, 3}};
constexpr SketchLine kRelay[] = {kRelayPoints};

// A sketch, no label.
CSLThreeInputShape::Look SketchLook(std::span<const SketchLine> sketch) { return {"", 0.0, false, 10, nullptr, sketch}; }

// The fields K and Xn of a block with a state, K first and Xn last around
// the block's own.
template <typename Module>
std::vector<Field> StateFields(const char* group, Module& m, std::vector<Field> own)
{
    // Capturing the reference parameter m by reference binds to the module itself, so these
    // functions stay valid after the return. With A and B as the block's own fields the order is
    // K, A, B, Xn; with none it is K, Xn.
    std::vector<Field> fields{{group, "K:", [&m] { return m.GetK(); }, [&m](double v) { m.SetK(v); }}};
    fields.insert(fields.end(), own.begin(), own.end());
    fields.push_back({group, "Xn:", [&m] { return m.GetXn(); }, [&m](double v) { m.SetXn(v); }});
    return fields;
}

// The page of a kind whose only parameters are its inputs: the picture.
std::unique_ptr<CPropertyPage> PicturePage(UINT type) { return std::make_unique<CSLParameterPage>(type, std::vector<CSLParameterPage::Field>{}); }

} // namespace

CSLRandomShape::CSLRandomShape() : CSLThreeInputShape(kKitType, {"RND", kNarrow, false}) {}

std::unique_ptr<CPropertyPage> CSLRandomShape::MakeOwnPage()
{
    auto& module = ModuleOf<CSLRandomModule>(*this);
    // SetRange takes both bounds, so each setter passes the module's current other bound along.
    // Moving from 0..1 to 5..10 with the minimum set first calls SetRange(5, 1) and then
    // SetRange(5, 10).
    std::vector<CSLParameterPage::Field> fields = {
        {"随机数范围：", "最小值:", [&module] { return module.GetMin(); }, [&module](double v) { module.SetRange(v, module.GetMax()); }},
        {"随机数范围：", "最大值:", [&module] { return module.GetMax(); }, [&module](double v) { module.SetRange(module.GetMin(), v); }},
    };
    return std::make_unique<CSLParameterPage>(kKitType, std::move(fields), [](const std::vector<double>& values) {
        // Index 0 is the minimum and 1 the maximum, as in the field list. Equal bounds pass: 5 and
        // 5 are accepted, 5 and 4 refused. An empty result means no objection.
        return values[0] > values[1] ? std::optional<CString>("随机数最大值小于最小值，请重新设定参数！") : std::nullopt;
    });
}

CSLUtFunctionShape::CSLUtFunctionShape() : CSLThreeInputShape(kKitType, {"Ut", kWide, false}) {}

std::unique_ptr<CPropertyPage> CSLUtFunctionShape::MakeOwnPage()
{
    auto& m = ModuleOf<CSLUtFunctionModule>(*this);
    // The step has one parameter, the ramp one and the sine three; the group text is repeated for
    // each field of the sine.
    std::vector<CSLParameterPage::Field> fields = {
        {"阶跃：", "K:", [&m] { return m.GetK(); }, [&m](double v) { m.SetK(v); }},
        {"斜坡：", "A:", [&m] { return m.GetA(); }, [&m](double v) { m.SetA(v); }},
        {"正弦：", "B:", [&m] { return m.GetB(); }, [&m](double v) { m.SetB(v); }},
        {"正弦：", "ω:", [&m] { return m.GetOmega(); }, [&m](double v) { m.SetOmega(v); }},
        {"正弦：", "φ:", [&m] { return m.GetPhi(); }, [&m](double v) { m.SetPhi(v); }},
    };
    auto page = std::make_unique<CSLParameterPage>(kKitType, std::move(fields));
    // The button calls the module directly and not through a field's setter, so it involves none
    // of the entered values.
    page->AddButton("信号归零", [&m] { m.ResetTime(); });
    return page;
}

CSLABSShape::CSLABSShape() : CSLThreeInputShape(kKitType, {"ABS", kNarrow, true}) {}
std::unique_ptr<CPropertyPage> CSLABSShape::MakeOwnPage() { return PicturePage(kKitType); }

CSLDivisionShape::CSLDivisionShape() : CSLThreeInputShape(kKitType, {"：", kWide, true}) {}
// The divisor's default belongs to the inputs, so its zero check sits in CSLBasicPropConPage and
// not here.
std::unique_ptr<CPropertyPage> CSLDivisionShape::MakeOwnPage() { return PicturePage(kKitType); }

CSLExpShape::CSLExpShape() : CSLThreeInputShape(kKitType, {"EXP", kNarrow, false}) {}
std::unique_ptr<CPropertyPage> CSLExpShape::MakeOwnPage() { return PicturePage(kKitType); }

CSLMultiplyShape::CSLMultiplyShape() : CSLThreeInputShape(kKitType, {"×", kWide, false}) {}
std::unique_ptr<CPropertyPage> CSLMultiplyShape::MakeOwnPage() { return PicturePage(kKitType); }

CSLReverserShape::CSLReverserShape() : CSLThreeInputShape(kKitType, {"－", kWide, false}) {}
std::unique_ptr<CPropertyPage> CSLReverserShape::MakeOwnPage() { return PicturePage(kKitType); }

CSLSqrtShape::CSLSqrtShape() : CSLThreeInputShape(kKitType, {"Sqrt", kNarrow, false}) {}
std::unique_ptr<CPropertyPage> CSLSqrtShape::MakeOwnPage() { return PicturePage(kKitType); }

CSLSumPropShape::CSLSumPropShape() : CSLThreeInputShape(kKitType, {"∑", kWide, false}) {}

std::unique_ptr<CPropertyPage> CSLSumPropShape::MakeOwnPage()
{
    auto& module = ModuleOf<CSLSumPropModule>(*this);
    // The inputs' signs and defaults are edited on the input page; only the gain K is left for
    // this one.
    return std::make_unique<CSLParameterPage>(
        kKitType, std::vector<CSLParameterPage::Field>{
                      {"比例系数：", "K:", [&module] { return module.GetK(); }, [&module](double v) { module.SetK(v); }}});
}

CSLSwitchShape::CSLSwitchShape() : CSLThreeInputShape(kKitType, {"开关", 3.5 / 13.0, true}) {}

std::unique_ptr<CPropertyPage> CSLSwitchShape::MakeOwnPage()
{
    auto& module = ModuleOf<CSLSwitchModule>(*this);
    return std::make_unique<CSLParameterPage>(
        kKitType, std::vector<CSLParameterPage::Field>{{"", "临界值a:", [&module] { return module.GetThreshold(); },
                                                        [&module](double v) { module.SetThreshold(v); }}});
}

// The transfer function is split into two texts, K(S+B) as the label and (S+A) as the second,
// since one line would be too long for both.
CSL1OrderAdvLagShape::CSL1OrderAdvLagShape() : CSLThreeInputShape(kKitType, {"K(S+B)", kNarrow, false, 6, "(S+A)"}) {}

std::unique_ptr<CPropertyPage> CSL1OrderAdvLagShape::MakeOwnPage()
{
    auto& m = ModuleOf<CSL1OrderAdvLagModule>(*this);
    // StateFields puts K in front and Xn behind, so only A and B are listed.
    return std::make_unique<CSLParameterPage>(
        kKitType, StateFields("参数：", m,
                              {{"参数：", "A:", [&m] { return m.GetA(); }, [&m](double v) { m.SetA(v); }},
                               {"参数：", "B:", [&m] { return m.GetB(); }, [&m](double v) { m.SetB(v); }}}));
}

CSLPureLagShape::CSLPureLagShape() : CSLThreeInputShape(kKitType, {"τ", kWide, false}) {}

std::unique_ptr<CPropertyPage> CSLPureLagShape::MakeOwnPage()
{
    auto& m = ModuleOf<CSLPureLagModule>(*this);
    // The page works in doubles while the module counts whole steps. The cast drops the fraction,
    // so 2.9 becomes 2.
    std::vector<Field> fields{{"纯滞后步数：", "τ:", [&m] { return static_cast<double>(m.GetLagSteps()); },
                               [&m](double v) { m.SetLagSteps(static_cast<int>(v)); }}};
    return std::make_unique<CSLParameterPage>(kKitType, std::move(fields), [](const std::vector<double>& values) {
        // Tests the number as entered, before any cast: -0.5 is refused although it would truncate
        // to 0. Both limits themselves are accepted. The message spells out 5000, so it must
        // change together with kMaxLagSteps.
        return values[0] < 0.0 || values[0] > CSLPureLagModule::kMaxLagSteps
                   ? std::optional<CString>("纯滞后步数必须在0到5000以内！")
                   : std::nullopt;
    });
}

CSL1OrderLagShape::CSL1OrderLagShape() : CSLThreeInputShape(kKitType, {"K/S+A", kNarrow, false, 7}) {}

std::unique_ptr<CPropertyPage> CSL1OrderLagShape::MakeOwnPage()
{
    auto& m = ModuleOf<CSL1OrderLagModule>(*this);
    return std::make_unique<CSLParameterPage>(
        kKitType, StateFields("参数：", m, {{"参数：", "A:", [&m] { return m.GetA(); }, [&m](double v) { m.SetA(v); }}}));
}

CSLIntegrationShape::CSLIntegrationShape() : CSLThreeInputShape(kKitType, {"∫", kWide, false}) {}

std::unique_ptr<CPropertyPage> CSLIntegrationShape::MakeOwnPage()
{
    auto& m = ModuleOf<CSLIntegrationModule>(*this);
    // An integrator has no field between K and Xn, hence the empty list.
    return std::make_unique<CSLParameterPage>(kKitType, StateFields("积分参数：", m, {}));
}

CSLPropInteShape::CSLPropInteShape() : CSLThreeInputShape(kKitType, {"PI", kWide, false}) {}

std::unique_ptr<CPropertyPage> CSLPropInteShape::MakeOwnPage()
{
    auto& m = ModuleOf<CSLPropInteModule>(*this);
    // The fields come out as K, B, Xn.
    return std::make_unique<CSLParameterPage>(
        kKitType, StateFields("比例积分参数：", m, {{"比例积分参数：", "B:", [&m] { return m.GetB(); }, [&m](double v) { m.SetB(v); }}}));
}

CSLFailLagRingRelayShape::CSLFailLagRingRelayShape() : CSLThreeInputShape(kKitType, SketchLook(kFailLagRingRelay)) {}

// Handles two record layouts. Writing uses the common one, as does reading any schema but 0; a
// schema 0 record holds the kit's shape data and then the module's data without its inputs.
void CSLFailLagRingRelayShape::Serialize(CArchive& ar)
{
    auto& module = ModuleOf<CSLFailLagRingRelayModule>(*this);
    if (ar.IsStoring()) {
        CSLThreeInputShape::Serialize(ar);
        return;
    }
    // The schema is asked for before any base class reads, while it still belongs to this object.
    if (ar.GetObjectSchema() != 0) {
        CSLThreeInputShape::Serialize(ar);
        return;
    }
    // Goes straight to the kit's Serialize, because the block shape's would make the module read
    // its full record and so take bytes that belong to whatever follows.
    CFODrawPortsShape::Serialize(ar);
    // The inputs are absent from the record, so this call must not expect them.
    module.SerializeWithoutInputs(ar);
}

std::unique_ptr<CPropertyPage> CSLFailLagRingRelayShape::MakeOwnPage()
{
    auto& m = ModuleOf<CSLFailLagRingRelayModule>(*this);
    const char* const group = "失灵区滞环继电器特性：";
    // D1 and D2 are separate fields with no check between them, so the page accepts them in either
    // order.
    return std::make_unique<CSLParameterPage>(
        kKitType, std::vector<Field>{{group, "M:", [&m] { return m.GetM(); }, [&m](double v) { m.SetM(v); }},
                                     {group, "D1:", [&m] { return m.GetD1(); }, [&m](double v) { m.SetD1(v); }},
                                     {group, "D2:", [&m] { return m.GetD2(); }, [&m](double v) { m.SetD2(v); }}});
}

namespace {

// The page of a relay with a level M and a threshold D.
template <typename Module>
std::unique_ptr<CPropertyPage> LevelAndThresholdPage(UINT type, const char* group, Module& m)
{
    // Works for any module with GetM, SetM, GetD and SetD; the dead-zone relay and the hysteresis
    // relay share it. The type chooses the picture and the group text is the caller's.
    return std::make_unique<CSLParameterPage>(
        type, std::vector<Field>{{group, "M:", [&m] { return m.GetM(); }, [&m](double v) { m.SetM(v); }},
                                 {group, "D:", [&m] { return m.GetD(); }, [&m](double v) { m.SetD(v); }}});
}

// The page of a block with only a level M.
template <typename Module>
std::unique_ptr<CPropertyPage> LevelPage(UINT type, const char* group, Module& m)
{
    // Shared by the limiter and the plain relay, which have no threshold to edit.
    return std::make_unique<CSLParameterPage>(
        type, std::vector<Field>{{group, "M:", [&m] { return m.GetM(); }, [&m](double v) { m.SetM(v); }}});
}

// The page of a block with only a threshold D.
template <typename Module>
std::unique_ptr<CPropertyPage> ThresholdPage(UINT type, const char* group, Module& m)
{
    // Shared by the dead zone and the gear gap, which have no level to edit.
    return std::make_unique<CSLParameterPage>(
        type, std::vector<Field>{{group, "D:", [&m] { return m.GetD(); }, [&m](double v) { m.SetD(v); }}});
}

} // namespace

CSLFailRelayShape::CSLFailRelayShape() : CSLThreeInputShape(kKitType, SketchLook(kFailRelay)) {}

std::unique_ptr<CPropertyPage> CSLFailRelayShape::MakeOwnPage()
{
    // The module class named here must match kKitType, since ModuleOf does not check it.
    return LevelAndThresholdPage(kKitType, "失灵区继电器特性：", ModuleOf<CSLFailRelayModule>(*this));
}

CSLFailShape::CSLFailShape() : CSLThreeInputShape(kKitType, SketchLook(kFail)) {}

std::unique_ptr<CPropertyPage> CSLFailShape::MakeOwnPage()
{
    return ThresholdPage(kKitType, "失灵区特性：", ModuleOf<CSLFailModule>(*this));
}

CSLGearGapShape::CSLGearGapShape() : CSLThreeInputShape(kKitType, SketchLook(kGearGap)) {}

std::unique_ptr<CPropertyPage> CSLGearGapShape::MakeOwnPage()
{
    // D is the only value offered; any state the module keeps is not on the page.
    return ThresholdPage(kKitType, "齿轮间隙特性：", ModuleOf<CSLGearGapModule>(*this));
}

CSLKVariableShape::CSLKVariableShape() : CSLThreeInputShape(kKitType, SketchLook(kKVariable)) {}

std::unique_ptr<CPropertyPage> CSLKVariableShape::MakeOwnPage()
{
    auto& m = ModuleOf<CSLKVariableModule>(*this);
    // Two gains fit none of the shared page helpers, so the fields are listed here.
    return std::make_unique<CSLParameterPage>(
        kKitType, std::vector<Field>{{"参数：", "K1:", [&m] { return m.GetK1(); }, [&m](double v) { m.SetK1(v); }},
                                     {"参数：", "K2:", [&m] { return m.GetK2(); }, [&m](double v) { m.SetK2(v); }}});
}

CSLLagRingRelayShape::CSLLagRingRelayShape() : CSLThreeInputShape(kKitType, SketchLook(kLagRingRelay)) {}

std::unique_ptr<CPropertyPage> CSLLagRingRelayShape::MakeOwnPage()
{
    // Same fields as the dead-zone relay; only the picture, the group text and the module differ.
    return LevelAndThresholdPage(kKitType, "滞环继电器特性：", ModuleOf<CSLLagRingRelayModule>(*this));
}

CSLLimitAmplitudeShape::CSLLimitAmplitudeShape() : CSLThreeInputShape(kKitType, SketchLook(kLimitAmplitude)) {}

std::unique_ptr<CPropertyPage> CSLLimitAmplitudeShape::MakeOwnPage()
{
    // M is the one parameter, so the slope of the ramp cannot be set here.
    return LevelPage(kKitType, "限幅特性：", ModuleOf<CSLLimitAmplitudeModule>(*this));
}

CSLRelayShape::CSLRelayShape() : CSLThreeInputShape(kKitType, SketchLook(kRelay)) {}

std::unique_ptr<CPropertyPage> CSLRelayShape::MakeOwnPage()
{
    // Without a check function the page puts no limit of its own on M, its sign included.
    return LevelPage(kKitType, "继电器参数：", ModuleOf<CSLRelayModule>(*this));
}
