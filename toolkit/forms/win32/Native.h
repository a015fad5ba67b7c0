#pragma once

// What each toolkit object holds of the Win32 API, for the code that both
// implementations share.
#include "Win32Forms.h"
