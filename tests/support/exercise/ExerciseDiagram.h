#pragma once

// The hands that draw the reference exercise's process diagram: shapes made
// by kit type through the diagram's factory (each binds its engine object as
// a shape dropped from the tool box does), pipes from an outlet port to an
// inlet port, and the settings a modeller types into the devices' dialogs.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "platform/diagramkit/Geometry.h"

#include <initializer_list>
#include <utility>

class CBaseSimuObject;
class CFODrawShape;
class CMarvoltSimuEngine;
class CPMDDataModel;
class CPMDPortShape;
class CSimuConnDevice;
class CSimuIndicator;
class CSimuProperty;
class CSimuSink;
class CSimuSource;
class CSimuSwitch;
class CSimuValve;

// The property of the object with that name; throws when it has none, as a
// builder that names a missing property is wrong.
CSimuProperty& PropertyNamed(CBaseSimuObject& object, const char* name);
// A measure point of a column's set ("温度", "压力", "液位") by its name,
// exposed as a data item as the property editor does when the modeller
// lists it; throws when the column has no such point.
CSimuProperty& MeasurePoint(CBaseSimuObject& column, const char* set, const char* point);
// The property editor the device opens at once, accepted as the modeller
// leaves it: the device takes the values set on its properties.
void ConfirmPropertyEditor(CBaseSimuObject& device);

// What a feed carries: a component's mole fraction in the feed's one phase.
using FeedEntry = std::pair<UINT, double>;

class CExerciseDiagram {
public:
    CExerciseDiagram(CPMDDataModel& model, CMarvoltSimuEngine& engine) : m_model(model), m_engine(engine) {}

    CMarvoltSimuEngine& Engine() const { return m_engine; }
    // Every place given from now on is taken from this point (a further
    // copy of the plant drawn beside the first); (0, 0) at the start.
    void SetOrigin(const CPoint& origin) { m_origin = origin; }

    // A shape of the kit type with its default box around (x, y); throws
    // when the factory makes none.
    CFODrawShape& Place(UINT kitType, int x, int y);
    // The same, stretched to the box.
    CFODrawShape& PlaceIn(UINT kitType, const CRect& box);
    // A shape of the kit type with its default box's top-left corner at
    // (x, y), as labels beside a device are lined up.
    CFODrawShape& PlaceByCorner(UINT kitType, int x, int y);
    // The engine device of a device shape, of class T; throws otherwise.
    template <typename T>
    static T& DeviceOf(CFODrawShape& shape)
    {
        return dynamic_cast<T&>(Device(shape));
    }
    static CSimuConnDevice& Device(CFODrawShape& shape);
    // The port of the shape's connection point with that index.
    static CPMDPortShape& Port(CFODrawShape& shape, int point);

    // A pipe from the outlet point of one shape to the inlet point of
    // another; throws when the diagram refuses it.
    void Pipe(CFODrawShape& from, int fromPoint, CFODrawShape& to, int toPoint);

    // A feed of one phase at its pressure (Pa) and temperature (℃).
    CFODrawShape& Feed(int x, int y, const CString& caption, double pressure, double temperature, int phase,
                       std::initializer_list<FeedEntry> entries);
    // A sink holding its back pressure (Pa).
    CFODrawShape& Sink(int x, int y, const CString& caption, double pressure);
    // A control valve at its opening (percent, as its property "阀门开度"
    // shows it), written by the given control type.
    CFODrawShape& Valve(int x, int y, const CString& caption, double opening, int controlType);
    // Shape from -> valve -> shape to, the valve between them.
    CSimuValve& ValveBetween(CFODrawShape& from, int fromPoint, CFODrawShape& to, int toPoint, int x, int y,
                             const CString& caption, double opening, int controlType);

    // The labels: each with its top-left corner at (x, y).
    // An instrument showing the property within [low, high].
    CSimuIndicator& Instrument(int x, int y, CSimuProperty& target, const CString& tag, const char* unit, double low,
                               double high);
    // A switch lamp.
    CSimuSwitch& SwitchLamp(int x, int y, const CString& caption);
    // A static text.
    void Text(int x, int y, const char* text);
    // The page (the printed paper) as large as the drawing.
    void SetPage(int width, int height);

private:
    // A shape of the kit type at (x, y) on the diagram, the origin applied.
    CFODrawShape& PlaceAt(UINT kitType, int x, int y);

    CPMDDataModel& m_model;
    CMarvoltSimuEngine& m_engine;
    CPoint m_origin{0, 0};
};
