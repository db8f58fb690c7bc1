#pragma once

// The multi-purpose tank "多功能罐" (engine type 48): a standing cylinder
// whose contents are one media agent, of the kind its device type
// ("设备类型") picks: "储罐" the plain agent, "蒸发器" the thermal-equilibrium
// agent, "闪蒸罐" the flash agent, "气体分离器" the gas-liquid separator
// agent (any other text the plain agent). The tank hands the agent the
// streams of its feed ("进料点") and discharges ("顶部出料点" gas,
// "底部出料点" liquid) and the heat its steam coil gives off (heating steam
// from "热蒸汽进料点" passed on to "热蒸汽出料点"), steps it, and shows what
// it holds; the agent sets the tank's pressure through the pressure
// operations below.
//
// Without a stream at the feed every step returns the tank to its cold
// state; the first tick after a cold state starts with one more reset.
// Like every vessel, a full tank (level above 99 %) takes no more feed.
// Changing the device type in the property editor replaces the agent (its
// contents are lost) and resets the tank. Units: m, Pa, degrees C; the
// level in m, its percent of the height in "液位".

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/SimuLineDriver.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/SimuEquipment.h"
#include "engine/thermo/SimuMediaAgent.h"

#include <memory>
#include <vector>

class CSimuProperty;
class CSimuStream;

class CSimuMixTank : public CSimuEquipment, public CSimuMaterialHoldup, public CSimuLineDriver {
    DECLARE_SERIAL(CSimuMixTank)

public:
    static constexpr const char* kFeedName = "进料点";
    static constexpr const char* kTopOutletName = "顶部出料点";
    static constexpr const char* kBottomOutletName = "底部出料点";
    static constexpr const char* kSteamInletName = "热蒸汽进料点";
    static constexpr const char* kSteamOutletName = "热蒸汽出料点";
    static constexpr const char* kStorageType = "储罐";
    static constexpr const char* kEvaporatorType = "蒸发器";
    static constexpr const char* kFlashType = "闪蒸罐";
    static constexpr const char* kGasSeparatorType = "气体分离器";

    CSimuMixTank();
    explicit CSimuMixTank(DWORD id);
    ~CSimuMixTank() override;

    // The device part (with the device type), version 0, the flag, ten
    // values, the liquid and gas compositions, the positions, the
    // properties, then the agent's own record (its class follows from the
    // device type).
    void Serialize(CArchive& ar) override;
    // Hands the agent the streams of the feed and discharge points.
    bool DoInitialize() override;
    // The property editor; a changed device type replaces the agent and
    // resets the tank, otherwise the agent takes the initial temperature.
    void DoConfigure() override;
    // Evaporator and flash tank: the evaporation, absorption, tower and
    // connection-point pages; gas separator: the separation and
    // connection-point pages; a storage tank has none.
    void DoParameterConfigure() override;
    // Points added on the diagram become feeds (inlets) or bottom outlets.
    void DoAfterModifyConnPoint() override;

    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    // The bottom outlets while liquid stands, the top ones while gas is
    // held, the coil's outlet while the tank drives it (so a fork after it
    // takes the steam in).
    bool hasMaterial(CSimuConnPoint* point) override;
    // A full tank (level above 99 % of its height) takes nothing in at its
    // feeds; the other points always do.
    bool hasStorageSpace(CSimuConnPoint* point) override;
    // Lines begin and end at every point.
    bool isSource(CSimuConnPoint* point) override;
    bool isSink(CSimuConnPoint* point) override;

    // The gas space (m3), at least 0.001.
    double GetGasValidVolume() override;
    // The gas the top discharge's line would carry off in dt with the tank
    // at P, whatever gas the agent holds at the moment; at the tank's own
    // pressure what it carries now.
    double GetGasOutFlowByP(double P, double dt) override;
    void SetDevicePressureByPosition(int position, double P) override;
    double GetDevicePressureByPosition(int position) override;
    // The initial pressure.
    double GetPressureUnderNoGas() override;

    // With a feed: a pending reset, then the coil's inlet line computed
    // against the pressure downstream of the coil.
    void PrepareDrivenLines(double dt) override;
    // The coil's outlet, while a feed is linked.
    bool HandsOnAgainFrom(CSimuConnPoint* point) override;
    // With a feed and both steam points linked, the coil's outlet line
    // carries the inlet's flow at the downstream temperature and phase, but
    // never cooler than the contents: steam no hotter than the contents
    // passes as it came. Contents that do not boil (a storage tank's, a gas
    // separator's) take no more than brings them to the steam's
    // temperature. Once limited, an outlet carrying less holds back the
    // inlet.
    bool DriveLines(ForkOutflow outflow, double dt) override;
    // The coil's outlet line as above, from the steam reaching it now.
    void HandOnDrivenLines(double dt) override;
    void DoSimulationOnce(double dt) override;
    // The agent's contents.
    void AddHeldMoles(MaterialSet& tally) override;
    // The top discharges together carry off at most the gas the agent
    // holds, the bottom ones at most its liquid; the feeds bring no more
    // liquid than the gas space above it holds, and no more gas (with, in
    // the evaporator and the flash tank, what of their liquid cannot stay
    // liquid there) than fills that space up to the pressure that drives
    // them.
    void LimitOutflows(double dt) override;
    void ResetSystemCoolCondition() override;

    // The heat (J) the heating steam gives off passing the coil this step,
    // from what its lines carry; 0 unless both steam points have a stream.
    double CoilHeat() const;

    struct Design {
        double radius = 1.0;              // m, "半径"
        double height = 3.0;              // m, "高度"
        double aboveGround = 0.0;         // m, "离地高度"
        double initialPressure = 101325.0; // Pa, "初始压力"
        double initialTemperature = 20.0; // C, "初始温度"
        double maximumPressure = 300000.0; // Pa, "最大压力"
    };
    struct State {
        bool resetPending = true;
        double pressure = 101325.0;  // Pa, "压力"
        double temperature = 20.0;   // C, "温度"
        double level = 0.0;          // m
        double levelPercent = 0.0;   // %, "液位"
    };
    Design& GetDesign() { return m_design; }
    State& GetState() { return m_state; }
    ConnPointPositionSet& Positions() { return m_positions; }
    CSimuMediaAgent* Agent() const { return m_agent.get(); }
    // A device type other than the present one replaces the agent and
    // resets the tank.
    void ChangeDeviceType(const CString& type);

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;
    const ConnPointPositionSet* PointRoleNames() const override { return &m_positions; }
    // Feeds and outlets any number of points; the heating coil one pair or none.
    const CConnPointRoleRule& PointRoleRule() const override;

private:
    enum Role { kFeed, kTopOutlet, kBottomOutlet, kSteamInlet, kSteamOutlet, kNoRole };
    static const std::vector<CString>& RoleNames();
    Role RoleOf(CSimuConnPoint* point) const;
    // The stream of the first point bearing the role's name; null without.
    CSimuStream* StreamAt(Role role) const;
    // That point when it has a stream; null otherwise.
    CSimuConnPoint* CoilPoint(Role role) const;
    void CalculateCoilInlet(double dt);
    // The outlet line, with the inlet's flow when withFlow (none while a
    // valve on it is shut), from what the inlet carries (dt seconds); true
    // when its flow changed.
    bool PassSteamThroughCoil(double dt, bool withFlow);

    // A new agent of the kind the device type picks, handed the streams.
    void CreateMediaAgent();
    void RegisterStreamsToAgent();
    void TakeNewDeviceType();
    void PublishCompositions();
    // The evaporator and the flash tank boil their contents.
    bool BoilsContents() const;
    // The heat (J) that brings the contents up to that temperature over a
    // step of dt; contents that boil stand then where they boil at it.
    double ContentsRoomUpTo(double temperature, double dt);

    Design m_design;
    State m_state;
    ConnPointPositionSet m_positions;
    std::unique_ptr<CSimuMediaAgent> m_agent;
    CSimuProperty* m_liquidProperty = nullptr;
    CSimuProperty* m_gasProperty = nullptr;
    std::size_t m_publishedComponents = 0;
    // The top discharge answers for a gas space at a trial pressure.
    bool m_answeringTrialPressure = false;
};
