#pragma once

// Which shapes of a process diagram show live values that the view redraws
// after every tick (CPMDView::UpdateIndicators).

class CFODrawShape;

// Text indicators, instruments (composition instruments included) and
// switch lamps.
bool IsRefreshedEachTick(const CFODrawShape& shape);
