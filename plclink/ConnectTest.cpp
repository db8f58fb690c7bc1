/*
 * Connects a PLC client with the configured settings and writes what it answers into a text
 * report. Only a failed connection ends the test early; queries that fail later still leave a line
 * in the report, and the client is disconnected before the report is returned.
 */
#include "plclink/ConnectTest.h"

#include "plclink/PlcLinkConfig.h"
#include "plclink/S7Client.h"
#include "plclink/S7Errors.h"

CString RunConnectTest(const CPlcLinkConfig& config, CS7Client& client)
{
    // The type must be set before connecting; an error here skips ConnectTo and ends in the same
    // failure text.
    int error = client.SetConnectionType(config.m_nConnectionType);
    if (!error)
        error = client.ConnectTo(config.m_strIP, config.m_nRack, config.m_nSlot);
    if (error)
        return "PLC connection failed !\n" + client.LastErrorText();

    CString report;
    report.Format("Connected to : %s (Rack=%d, Slot=%d)\n", config.m_strIP.GetString(), config.m_nRack, config.m_nSlot);
    int requested = 0;
    int negotiated = 0;
    // A failed query reports both sizes as 0.
    if (client.GetPduLength(requested, negotiated) != s7::kOk)
        requested = negotiated = 0;
    report.AppendFormat("PDU Requested : %d bytes\n", requested);
    report.AppendFormat("PDU Negotiated : %d bytes\n", negotiated);
    report += "Result : OK\n";
    int milliseconds = 0;
    const int timeResult = client.GetExecTime(milliseconds);
    // If the time cannot be read, the number shown is the error code.
    report.AppendFormat("Execution time : %d ms\n", timeResult == s7::kOk ? milliseconds : timeResult);

    s7::OrderCode orderCode;
    const int orderResult = client.GetOrderCode(orderCode);
    if (orderResult == s7::kOk) {
        report.AppendFormat("Order Code : %s\n", orderCode.code.c_str());
        report.AppendFormat("Version : %d.%d.%d\n", orderCode.v1, orderCode.v2, orderCode.v3);
    } else {
        report += "| ERROR !!!\n| " + s7::ErrorText(orderResult) + "\n";
    }
    client.Disconnect();
    return report;
}
