#pragma once

// The configuration dialog's connect test: a client of its own connects with
// the configured connection type, address, rack and slot, reports the PDU,
// the execution time, the module's order code and version, and disconnects.
// The test never touches the link's own connection.

#include "platform/afx/String.h"

class CS7Client;
struct CPlcLinkConfig;

// The text to show: the report's lines, or "PLC connection failed !" with
// the reason. The caller makes the client (with the link's settings) and may
// cancel it from another thread.
CString RunConnectTest(const CPlcLinkConfig& config, CS7Client& client);
