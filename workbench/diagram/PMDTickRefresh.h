#pragma once

// Which shapes of a process diagram show live values: the document steps
// them at every tick and its view repaints those whose drawing changed
// (CPMDDoc::UpdateIndicators).

class CFODrawShape;

// Text indicators, instruments (composition instruments included) and
// switch lamps.
bool IsRefreshedEachTick(const CFODrawShape& shape);
