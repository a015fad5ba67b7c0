#include "TControl.h"

#include <QWidget>

void PlaceControl(QWidget &control, const TControlSpec &spec)
{
    control.setGeometry(spec.left, spec.top, spec.width, spec.height);
    control.setFont(MakeFont(spec.font));
}
