#pragma once

// What each toolkit object holds of the page, for the files of the forms
// layer that every side shares (TApplication.cpp, TForm.cpp, TControl.cpp):
// each side has a Native.h, and the build puts the one of the side it
// builds on their include path.
#include "WebForms.h"
