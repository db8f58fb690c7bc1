#pragma once

// The reference exercise's scoring: the loops' and the valves' tags in the
// score agent, two phases ("开车" with a control-loop, a safety and an
// accumulation rule; "稳定运行" with control loops), and an operation network
// on the rule diagram: open the feed, then adjust the steam, then hold the
// level once the column's bottom has filled; every DCS page's step guide
// lists these steps.

class CVelmoraProject;
struct ReferencePlant;

void BuildExerciseScoring(CVelmoraProject& project, const ReferencePlant& plant);
