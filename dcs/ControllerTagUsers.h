#pragma once

// A PID controller's faceplate and its control-logic blocks find each other
// by the tag, a text each side keeps for itself. The control logic tells the
// DCS through this interface which of its blocks name a tag and brings every
// faceplate's record in line with its controllers as they stand; the
// control-logic module installs itself while it lives.
//
// A retag on either side changes that side alone: what stays on the old tag
// and so loses its partner shows that at once, and the modeller is told
// which users were left behind.

#include "platform/afx/String.h"

#include <vector>

class CControllerTagUsers {
public:
    virtual ~CControllerTagUsers() = default;

    // The blocks that name the tag (any letter case): the PID controllers
    // that exchange with its faceplate and the outputs that write to it,
    // each as the modeller finds it.
    virtual std::vector<CString> BlocksNamingTag(const CString& tag) = 0;
    // Whether a PID controller block names the tag (any letter case).
    virtual bool IsTagControlled(const CString& tag) = 0;
    // Every faceplate's record shows its controller as it stands, and a
    // record no controller names shows the unbound state.
    virtual void ShowControllersOnDCS() = 0;

    // The installed control logic, or null; installing null removes it.
    static void Install(CControllerTagUsers* users);
    static CControllerTagUsers* Installed();
};

// After a faceplate's tag changed from oldTag (its record filed under the
// new one): the controllers show on the records as they stand, and when no
// faceplate carries the old tag any more the blocks still naming it are
// told to the modeller.
void AfterFaceplateRetagged(const CString& oldTag, const CString& newTag);
// After a PID controller block's tag changed from oldTag: the same, and
// when the faceplate of the old tag is left without a controller it is
// told to the modeller.
void AfterControllerRetagged(const CString& oldTag, const CString& newTag);
