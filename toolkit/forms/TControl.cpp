#include "TControl.h"

#include <QWidget>

void PlaceControl(QWidget &control, const TControlDef &def)
{
    control.setGeometry(def.left, def.top, def.width, def.height);
    control.setFont(MakeFont(def.font));
}
