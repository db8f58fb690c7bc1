/*
 * Holds the port tables of the block kinds and turns a table into a module's port list. Table
 * order matters, because it becomes the order of the ports in that list.
 */
#include "controllogic/SLPortLayouts.h"

namespace {

constexpr SLPortPlace kSource[] = {{SL_PORT_OUTPUT, 0, 0.5, 0.5}};
constexpr SLPortPlace kSignalSource[] = {{SL_PORT_OUTPUT, 0, 1.0, 0.5}};
constexpr SLPortPlace kSink[] = {{SL_PORT_INPUT, 0, 0.5, 0.5}};
// A port's position and its number can differ: the output is at position 3 here but has number 0.
// CWendrelGraph::Connect takes positions.
constexpr SLPortPlace kThreeInput[] = {
    {SL_PORT_INPUT, 0, 0.0, 0.19999999999999998},
    {SL_PORT_INPUT, 1, 0.0, 0.5},
    {SL_PORT_INPUT, 2, 0.0, 0.8333333333333334},
    {SL_PORT_OUTPUT, 0, 1.0, 0.5},
};
constexpr SLPortPlace kDivision[] = {
    {SL_PORT_INPUT, 0, 0.0, 0.19999999999999998},
    {SL_PORT_INPUT, 1, 0.0, 0.5},
    {SL_PORT_OUTPUT, 0, 1.0, 0.5},
};
constexpr SLPortPlace kController[] = {
    {SL_PORT_INPUT, 0, 0.0, 0.5},  {SL_PORT_INPUT, 1, 0.5, 0.0},  {SL_PORT_OUTPUT, 2, 1.0, 0.5},
    {SL_PORT_INPUT, 3, 0.25, 1.0}, {SL_PORT_INPUT, 4, 0.5, 1.0}, {SL_PORT_INPUT, 5, 0.75, 1.0},
};

} // namespace

// These are views, not copies; the tables they point to have static storage and last as long as
// the program.
const SLPortLayout kSLSourcePorts{kSource};
const SLPortLayout kSLSignalSourcePorts{kSignalSource};
const SLPortLayout kSLSinkPorts{kSink};
const SLPortLayout kSLThreeInputPorts{kThreeInput};
const SLPortLayout kSLDivisionPorts{kDivision};
const SLPortLayout kSLControllerPorts{kController};

std::vector<CSLPort> PortsOf(SLPortLayout layout)
{
    std::vector<CSLPort> ports;
    ports.reserve(layout.size());
    for (const SLPortPlace& place : layout) ports.push_back({place.direction, place.index, {}});
    return ports;
}
