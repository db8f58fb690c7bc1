#pragma once

// What the modeller configures of the PLC link and the project file keeps:
// the PLC's address, rack, slot and connection type, the two data blocks and
// their start offsets, the analog format and the four tag lists. The
// configuration dialog edits a copy of it.

#include "platform/afx/String.h"
#include "plclink/DataSource.h"

class CArchive;

struct CPlcLinkConfig {
    CString m_strIP = "192.168.0.1";
    int m_nRack = 0;
    int m_nSlot = 0;
    // 1 PG, 2 OP, 3 S7 basic.
    int m_nConnectionType = 1;
    // 0 Polling, 1 Event, 2 Callback: edited and stored, not applied.
    int m_nAsyncMode = 2;
    int m_nDBToPlc = 1;
    int m_nDBFromPlc = 2;
    int m_nStartOffsetToPlc = 0;
    int m_nStartOffsetFromPlc = 0;
    // Kept equal to the list sizes by the dialogs; the exchange counts the
    // lists themselves.
    int m_nDigitalCountToPlc = 0;
    int m_nAnalogCountToPlc = 0;
    int m_nDigitalCountFromPlc = 0;
    int m_nAnalogCountFromPlc = 0;
    // kFormatWord or kFormatReal.
    int m_nDataFormat = 0;
    // 0 S7-1200 / 1500, 1 S7-300 / 400: edited and stored, not applied.
    int m_nPlcType = 0;
    CDataSourceList m_DigitalToPlc;
    CDataSourceList m_AnalogToPlc;
    CDataSourceList m_DigitalFromPlc;
    CDataSourceList m_AnalogFromPlc;

    // The address, then the fourteen ints, then the four lists (count, then
    // per point tag name, description, value, high, low, data ID). Loading
    // replaces this configuration only once the whole part was read.
    void Serialize(CArchive& ar);

    // Why the link cannot use these values (empty when it can): a bad IPv4
    // address, rack, slot, connection type, data block, offset, or lists
    // beyond a data area.
    CString CheckForLink() const;

    int WriteAreaSize() const;
    int ReadAreaSize() const;

    friend bool operator==(const CPlcLinkConfig&, const CPlcLinkConfig&) = default;
};

// The PLC as the link's messages name it: "192.168.0.1 (Rack=0, Slot=1)".
CString DescribePlcTarget(const CPlcLinkConfig& config);
