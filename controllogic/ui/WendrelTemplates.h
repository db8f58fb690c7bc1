#pragma once

// Where the control logic finds its windows in the host's list of document
// templates (zero-based positions): block diagrams are the 3rd template,
// PID faceplates the 8th.

constexpr int kWendrelTemplatePosition = 2;
constexpr int kCtrlFacerTemplatePosition = 7;
