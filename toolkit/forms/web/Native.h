#pragma once

// What each toolkit object holds of the page, for the code that every
// implementation shares.
#include "WebForms.h"
