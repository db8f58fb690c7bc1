#pragma once

// One port of a device: where a stream is drawn to or from it. It has a
// position on the device picture (fractions of its width and height, and a
// depth the device classes use to order their ports), a stream direction
// (+1 inlet, -1 outlet), its owner device and the stream and stream line
// attached to it. Its device owns it; it is in no engine list.

#include "engine/core/BaseSimuObject.h"
#include "engine/thermo/MaterialSet.h"

#include <vector>

class CSimuConnDevice;
class CSimuStream;
class CSimuStreamLine;

class CSimuConnPoint : public CBaseSimuObject {
    DECLARE_SERIAL(CSimuConnPoint)

public:
    // Which side a question about the material at the port is asked of.
    static constexpr int kDeviceSide = 1;
    static constexpr int kStreamSide = 0;

    explicit CSimuConnPoint(DWORD id);
    // Takes itself off the ends of the streams and lines that name it.
    ~CSimuConnPoint() override;

    void Serialize(CArchive& ar) override;

    // "从:" and the device upstream of an inlet's stream, "去:" and the device
    // downstream of an outlet's stream, else the object ID.
    CString GetCaption() override;

    void GetXYZPosition(double& x, double& y, double& z) const;
    void SetXYZPosition(double x, double y, double z);
    double X() const { return m_x; }
    double Y() const { return m_y; }
    double Z() const { return m_z; }

    int GetStreamDirection() const { return m_direction; }
    void SetStreamDirection(int direction) { m_direction = direction; }

    CSimuConnDevice* GetOwner() const { return m_owner; }
    void SetOwner(CSimuConnDevice* owner) { m_owner = owner; }
    CSimuStream* GetLinkStream() const { return m_stream; }
    void SetLinkStream(CSimuStream* stream) { m_stream = stream; }
    // Clears the link, whatever stream is given.
    void RemoveLinkStream(CSimuStream*) { m_stream = nullptr; }
    CSimuStreamLine* GetLinkStreamLine() const { return m_line; }
    void SetLinkStreamLine(CSimuStreamLine* line) { m_line = line; }
    void RemoveLinkStreamLine(CSimuStreamLine*) { m_line = nullptr; }
    bool Visited() const { return m_visited; }
    void SetVisited(bool visited) { m_visited = visited; }
    // The streams and lines that name this point as an end, kept by them;
    // the point takes itself off them when it goes.
    void AttachStream(CSimuStream* stream) { m_endOfStreams.push_back(stream); }
    void DetachStream(CSimuStream* stream);
    void AttachLine(CSimuStreamLine* line) { m_endOfLines.push_back(line); }
    void DetachLine(CSimuStreamLine* line);

    // Copies position, direction, owner, links and the visited mark; not the
    // object part.
    CSimuConnPoint& operator=(const CSimuConnPoint& other);

    // The owner's pressure at this point (101325 Pa without owner).
    double Pressure();
    // Device side: the owner's temperature here; stream side: the stream's
    // (0 without a stream).
    double Temperature(int side);
    // Stream side with a stream: the stream's phase; else the owner's.
    int PhaseState(int side);
    // Device side: what leaves the owner here; stream side: the stream's
    // composition of its phase (null for a mixture or without a stream).
    MaterialSet* GetMaterialSet(int side);
    // Device side: the owner's contents; stream side: the stream's, or while
    // the stream carries nothing the contents of the point's line (null
    // without a stream or line).
    MixPMaterialSet* GetMixPMaterialSet(int side);
    // The pressure at the other end of the point's line as seen from here:
    // for an inlet the from end plus what pumps add, for an outlet the to end
    // minus it; 1e20 without a line.
    double GetOtherEndPressure();

protected:
    CSimuConnPoint() = default;
    // The three position fractions as percent properties.
    void CreateDefaultProperty() override;

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    int m_direction = 1;
    CSimuConnDevice* m_owner = nullptr;
    CSimuStream* m_stream = nullptr;
    CSimuStreamLine* m_line = nullptr;
    bool m_visited = false;
    std::vector<CSimuStream*> m_endOfStreams;
    std::vector<CSimuStreamLine*> m_endOfLines;
};
