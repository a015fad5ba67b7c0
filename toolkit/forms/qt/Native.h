#pragma once

// What each toolkit object holds of Qt, for the code that both
// implementations share.
#include "QtForms.h"
