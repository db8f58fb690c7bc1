#pragma once

// The connector pair of the operation network: a sink takes the signal of
// its input, and every source with the sink's index puts it on its output,
// so a signal crosses the diagram without a drawn link. A new sink takes the
// next index; a new source the index of the sink made last.

#include "scoring/OperationBaseModule.h"

class CLogicConnectorFunction : public COperationBaseModule {
public:
    // The index as an int, then the label.
    void Serialize(CArchive& ar) override;
    // The connector dialog edits the label; the index never changes there.
    bool DoConfig() override;
    // "%d" of the index, then "(TO label)" or "(FROM label)" when the label
    // is not empty.
    CString GetDisplayText() const override;

    int GetIndex() const { return m_index; }
    const CString& GetLabel() const { return m_label; }
    void SetLabel(const CString& label) { m_label = label; }

protected:
    CLogicConnectorFunction(int index, bool sink);

private:
    int m_index;
    CString m_label;
    bool m_sink;
};

class CLogicSinkFunction final : public CLogicConnectorFunction {
public:
    // Takes the next index; port: input (0, 0).
    CLogicSinkFunction();

    void Serialize(CArchive& ar) override;
    bool RunOnce() override;
    bool InitConnections() override;

    bool IsPresent() const { return m_present; }
    bool GetReceivedSignal() const { return m_received; }

private:
    COpeartionLink* m_input = nullptr;
    bool m_present = true;
    bool m_received = false;
};

class CLogicSourceFunction final : public CLogicConnectorFunction {
public:
    // Takes the index of the sink made last (0 before any); port:
    // output (1, 0).
    CLogicSourceFunction();

    bool RunOnce() override;
    bool InitConnections() override;

    bool IsPaired() const { return m_paired; }

private:
    bool m_paired = true;
    COpeartionLink* m_output = nullptr;
};
