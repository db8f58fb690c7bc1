#pragma once

// The ports of an operation module as its diagram shape has them: in the
// shape's port order, each with its direction, its index and the links on
// it in the order they were attached. The module's constructor lays out its
// own ports; the diagram's shapes keep the list in step with their ports and
// links, and tests wire graphs through it.

#include <cstddef>
#include <vector>

class COpeartionLink;

inline constexpr int kInputPort = 0;
inline constexpr int kOutputPort = 1;

struct OperationPort {
    int direction = kInputPort;
    // Which input or which output: 0 or 1.
    int index = 0;
    std::vector<COpeartionLink*> links;
};

class COperationPortList {
public:
    // Returns the new port's position.
    std::size_t AddPort(int direction, int index);
    void Clear() { m_ports.clear(); }
    // The link joins the end of the port's list (once).
    void AttachLink(std::size_t port, COpeartionLink* link);
    void DetachLink(std::size_t port, COpeartionLink* link);

    const std::vector<OperationPort>& Ports() const { return m_ports; }

private:
    std::vector<OperationPort> m_ports;
};
