#pragma once

// The direction a connection point gives its stream
// (CSimuConnPoint::GetStreamDirection): into the device or out of it.

constexpr int kStreamDirectionInlet = 1;
constexpr int kStreamDirectionOutlet = -1;
