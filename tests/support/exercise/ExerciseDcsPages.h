#pragma once

// The reference exercise's DCS pages: ten pages, each with the faceplate of
// one control loop, data and level instruments (alarm limits on some), the
// valves and switches the trainee works, and the alarm switch on the first.

struct ReferencePlant;

// The project's DCS module must be present.
void BuildExerciseDcsPages(const ReferencePlant& plant);
