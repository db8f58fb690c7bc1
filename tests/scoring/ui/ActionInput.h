#pragma once

// A trainer adding an action in the action editor of a step.

#include "tests/support/ScriptedScoreAgent.h"
#include "tests/support/qt/UserInput.h"

#include "scoring/ui/ActionConfigDlg.h"

// Fills the action part and adds: the kind, the object through "..." (the
// agent answers the pick with it), a value (empty for none) and a score.
inline void AddAction(CActionConfigDlg& dialog, ScriptedScoreAgent& agent, int kind, const char* object,
                      const char* value, const char* score)
{
    dialog.KindList().setCurrentIndex(kind);
    agent.selections = {object};
    Click(dialog.ObjectPick());
    TypeInto(dialog.ValueEdit(), QString::fromUtf8(value));
    TypeInto(dialog.ScoreEdit(), QString::fromUtf8(score));
    Click(dialog.AddButton());
}
