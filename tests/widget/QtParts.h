#pragma once

// The real window's widgets, by the role each plays for a user.
#include "QtForms.h"
#include "WindowParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

inline QWidget *Window() { return WidgetOf(*Form1); }
inline QLabel *EntryPrompt() { return WidgetOf(Part::EntryPrompt()); }
inline QLineEdit *Entry() { return WidgetOf(Part::Entry()); }
inline QLabel *RecursiveResult() { return WidgetOf(Part::RecursiveResult()); }
inline QLabel *IterativeResult() { return WidgetOf(Part::IterativeResult()); }
inline QPushButton *CalculateButton() { return WidgetOf(Part::CalculateButton()); }
inline QPushButton *CloseButton() { return WidgetOf(Part::CloseButton()); }

// The widget of a role in layout.tsv.
inline QWidget *WidgetByRole(const std::string &role) { return Part::ByRole(role).Native().widget.get(); }
