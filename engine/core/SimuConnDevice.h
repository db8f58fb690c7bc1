#pragma once

// The base of every equipment model. It gives a device its connection points
// (where streams attach), its contents (the mixed-phase holder base) and the
// one set of operations through which the engine, the stream lines and
// neighbouring devices talk to any device: what it holds and at what
// temperature and pressure, whether it is a source, a sink or a fork, how it
// joins flow paths and the engine's job lists, and how it steps. The
// defaults make a closed, empty, passive box at 20 ℃ and 101325 Pa.

#include "engine/core/BaseSimuObject.h"
#include "engine/core/ConnPointPositionSet.h"
#include "engine/thermo/MaterialSet.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include <map>
#include <memory>
#include <vector>

class CConnPointRoleRule;
class CMarvoltSimuEngine;
class CSimuConnPoint;
class CSimuProperty;
class CSimuStream;
class CSimuStreamLine;

// A standard port of a device class: where it sits on the picture and which
// way material passes (+1 in, -1 out).
struct ConnPortPosition {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    int direction = 1;
};

class CSimuConnDevice : public CBaseSimuObject, public CSimuMixPhaseMaterialHolder {
    DECLARE_SERIAL(CSimuConnDevice)

public:
    using PortTable = std::map<UINT, ConnPortPosition>;

    explicit CSimuConnDevice(DWORD id);
    ~CSimuConnDevice() override;

    // The device part every device record begins with.
    void Serialize(CArchive& ar) override;
    // Properties, their registration, then the default points and contents.
    void Create() override;

    // A new point from the engine's factory, owned by this device; null while
    // no engine is published.
    virtual CSimuConnPoint* CreateConnPoint();
    // A pass-through device answers the point on its other side.
    virtual CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* in);
    // The composition that leaves through that point.
    virtual MaterialSet* GetMaterialSet(CSimuConnPoint* point);
    virtual int PhaseState(CSimuConnPoint* point);
    virtual double Temperature(CSimuConnPoint* point);
    virtual double Pressure(CSimuConnPoint* point);
    virtual double GetGasValidVolume();
    virtual double GetGasOutFlowByP(double pressure, double dt);
    virtual void SetVaporPressure(double pressure);
    virtual void SetDevicePressureByPosition(int position, double pressure);
    virtual double GetDevicePressureByPosition(int position);
    virtual double GetPressureUnderNoGas();
    // The device's own contents, for any point.
    virtual MixPMaterialSet* GetMixPMaterialSet(CSimuConnPoint* point);
    virtual void DoSimulationOnce(double dt);
    virtual void DoParameterConfigure();
    virtual void DoTestingConfigure();
    // With null: whether the device is a source at all.
    virtual bool isSource(CSimuConnPoint* point);
    virtual bool isSink(CSimuConnPoint* point);
    virtual bool isFork();
    virtual bool isHeatExchangeEquipment(CSimuConnPoint* point);
    // Whether material can leave through that point.
    virtual bool hasMaterial(CSimuConnPoint* point);
    // Whether material can enter through that point.
    virtual bool hasStorageSpace(CSimuConnPoint* point);
    // Whether the device binds the point to a part of itself at all. A
    // device whose points are told apart by position names binds no point
    // whose name its rule of the roles cannot take (CConnPointRoleRule::
    // Binds: a role of the other direction, a single role a point before it
    // bears), as a file written before the rule may hold: the stream lines
    // end and start at such a point and carry nothing, and the device's
    // lookups of its roles pass it over. Every point of any other device.
    bool BindsConnPoint(CSimuConnPoint* point) const;
    // Whether material can leave, resp. enter, through the point: the
    // device binds it and has material, resp. storage space, there. What
    // the stream lines ask.
    bool CanGiveAt(CSimuConnPoint* point) { return BindsConnPoint(point) && hasMaterial(point); }
    bool CanTakeAt(CSimuConnPoint* point) { return BindsConnPoint(point) && hasStorageSpace(point); }
    // The resistance the device adds to a line that ends at that point.
    virtual double additionResistance(CSimuConnPoint* point);
    virtual void RegisterSelfToStreamLine(CSimuStreamLine* line);
    virtual void RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine);
    virtual void ResetSystemCoolCondition();
    // -1000 when the device has no such temperature.
    virtual double CalCurTemperature(double evaporated);
    virtual bool IsConnPointConnectStream();
    virtual void DoAfterModifyConnPoint();
    // 0 vertical, 1 horizontal.
    virtual void SetDeviceForm(int form);

    // Appends a point and takes ownership, without setting its owner.
    void AddConnPoint(std::unique_ptr<CSimuConnPoint> point);
    // Takes the point off its stream's end and deletes it; nothing for null
    // or a point of another device.
    void RemoveConnPoint(CSimuConnPoint* point);
    void ClearAllConnPoint();
    // Null for 0 or when no point has that ID.
    CSimuConnPoint* GetConnPointByID(DWORD id) const;
    // Null when n is not below the count.
    CSimuConnPoint* GetConnPointByIndex(std::size_t n) const;
    // The stream at the n-th point, null when out of range.
    CSimuStream* GetLinkStream(std::size_t n) const;
    std::vector<CSimuConnPoint*> GetConnPointList() const;
    std::size_t GetConnPointsCount() const { return m_points.size(); }
    // The first port index whose position is exactly the point's; 0 for
    // null or no match.
    UINT GetIOIndex(CSimuConnPoint* point) const;
    // Whether the point sits exactly at a port's position.
    bool IsAtPort(CSimuConnPoint* point) const;
    const PortTable& GetPortTable() const { return m_ports; }
    void SetDeviceStyle(CString style) { m_style = std::move(style); }
    const CString& GetDeviceStyle() const { return m_style; }

    // Binds a composition property to a composition: one percent child per
    // material (new ones registered), children of materials the set lacks
    // dropped. Nothing for null or a property that is no composition.
    void DoRegisterCompostion(CSimuProperty* composition, MaterialSet* set);

    // int count, then per entry the point's ID and its role text.
    void SaveConnPointPositionSet(ConnPointPositionSet positions, CArchive& ar);
    // Entries whose point this device no longer has are read and dropped.
    void LoadConnPointPositionSet(ConnPointPositionSet& positions, CArchive& ar);
    // The entries of points this device still has, ordered by where they
    // are now: for a set kept across removing or moving points (the removed
    // points are recognised by address only, never read).
    ConnPointPositionSet LiveConnPointPositions(const ConnPointPositionSet& positions) const;

protected:
    CSimuConnDevice() = default;

    // The tag property "位号" bound to the caption; every device class calls
    // it first and numbers its own properties from 2.
    void CreateDefaultProperty() override;
    // Classes create their default points and contents here.
    virtual void CreateDefaultComponent();

    // The position names by which the device tells its points' roles apart
    // and the rule they keep (see BindsConnPoint); by default none (null)
    // and a rule without roles, for a device whose points are told apart
    // otherwise.
    virtual const ConnPointPositionSet* PointRoleNames() const { return nullptr; }
    virtual const CConnPointRoleRule& PointRoleRule() const;

    PortTable& Ports() { return m_ports; }
    // The device style as a text property binds it.
    CString* DeviceStyleText() { return &m_style; }

private:
    std::vector<std::unique_ptr<CSimuConnPoint>> m_points;
    PortTable m_ports;
    CString m_style;
};
