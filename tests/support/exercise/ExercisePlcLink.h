#pragma once

// The reference exercise's PLC link: a PLC on this machine (127.0.0.1),
// the loops' measured values and the pumps' run switches to the PLC, the
// interlock lamp from it. Opening the project connects to nothing; only a
// run does.

class CEthernetDataAgent;
struct ReferencePlant;

void BuildExercisePlcLink(CEthernetDataAgent& link, const ReferencePlant& plant);
