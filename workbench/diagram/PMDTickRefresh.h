#pragma once

// Which shapes of a process diagram show live values that the view redraws
// after every tick (CPMDView::UpdateIndicators).

class CFODrawShape;

// Text indicators, instrument indicators of kit type 1325 and switch
// lamps. A composition instrument (1324) shows a new reading whenever its
// view repaints for another reason.
bool IsRefreshedEachTick(const CFODrawShape& shape);
