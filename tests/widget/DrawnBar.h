#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

// What a Wayland compositor shows of a window's title bar where Qt draws it:
// cut from a screenshot of weston's (weston-screenshooter, which
// tools/with-wayland.sh lets its clients run), the window found on the
// screen by its own content. Null where there is no screenshot or the
// window is not found on it.
QImage DrawnTitleBar(QWidget &window);

// How many pixels of ink each column of a bar's middle rows holds: its
// lettering and its buttons, as drawn.
QList<int> InkPerColumn(const QImage &bar);

// The run of ink around the middle of a bar: its caption, where the bar is
// wide enough for it to stand apart from the buttons.
QList<int> MiddleRunOfInk(const QList<int> &ink);

// Whether `part`, a run of columns' ink, is drawn whole somewhere in
// `whole`: column for column, give or take what anti-aliasing moves.
bool DrawnWholeWithin(const QList<int> &part, const QList<int> &whole);
