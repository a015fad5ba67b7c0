// What every control does: its place and lettering on its form.
#include "QtForms.h"

void TControl::Place(const TControlDef &def)
{
    QWidget &widget = *m_impl->widget;
    widget.setObjectName(ToQString(m_name));
    widget.setGeometry(def.left, def.top, def.width, def.height);
    widget.setFont(MakeFont(def.font));
}
