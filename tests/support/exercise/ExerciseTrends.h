#pragma once

// The reference exercise's trends: two trend windows of ten curves each,
// "趋势-控制回路" with the loops' measured values, then "趋势-仪表" with
// the other instruments, each curve titled by its loop's or instrument's
// tag and on its own value scale, the instrument's range.

class CStrovik;
struct ReferencePlant;

void BuildExerciseTrends(CStrovik& trends, const ReferencePlant& plant);
