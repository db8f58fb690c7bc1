#pragma once

// The reference exercise's trends: two trend windows of ten curves each,
// the loops' measured values first, then the other instruments, each curve
// on its own value scale, the instrument's range.

class CStrovik;
struct ReferencePlant;

void BuildExerciseTrends(CStrovik& trends, const ReferencePlant& plant);
