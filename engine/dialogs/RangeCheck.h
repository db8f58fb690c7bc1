#pragma once

// The check of a range the coefficient dialogs read from two fields.

// Whether the named range runs from low to high; when its low end exceeds
// its high end, the user is told so.
bool AcceptRange(const char* rangeName, double low, double high);
