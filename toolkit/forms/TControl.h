#pragma once

#include "Graphics.h"

#include <QObject>

#include <functional>

class QWidget;

// The sender of an event, as handlers receive it.
using TObject = QObject;
using TNotifyEvent = std::function<void(TObject *sender)>;

// Where a control sits in its form's client area and how it is lettered;
// forms place their controls by these and never by a layout, so resizing
// the window moves and resizes nothing.
struct TControlDef
{
    int left;
    int top;
    int width;
    int height;
    TFontDef font;
};

void PlaceControl(QWidget &control, const TControlDef &def);
