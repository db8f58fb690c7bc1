#pragma once

// The eight document templates of the workbench. Their order binds the
// module libraries, which find their template by position.

class CWinApp;

// Zero-based positions in the application's template list.
constexpr int kProjectTemplate = 0;
constexpr int kProcessDiagramTemplate = 1;
constexpr int kControlLogicTemplate = 2;
constexpr int kTrendTemplate = 3;
constexpr int kScoringRuleTemplate = 4;
constexpr int kStudentStationTemplate = 5;
constexpr int kDcsPageTemplate = 6;
constexpr int kPidFaceplateTemplate = 7;
constexpr int kWorkbenchTemplateCount = 8;

// Registers the eight templates in order. A module whose library is not
// linked yet keeps its position with a template that opens nothing.
void RegisterWorkbenchTemplates(CWinApp& app);
