#pragma once
// Screen-reader roles for the custom-painted controls. A plain QWidget reads as a "client"
// area; the picture buttons, the arrows and the metronome icon are buttons, and the note,
// dot and tempo-unit buttons carry a checked state as well.
#include <QAccessible>

class QWidget;

namespace ui {

// Presents w with the given role (its name and description stay the widget's own). The
// "press" action sends it Return, which the control handles as a click.
void setAccessibleRole(QWidget *w, QAccessible::Role role);
// Keeps w out of what screen readers present (a focus sink that is no control for the user).
void hideFromScreenReaders(QWidget *w);
// Gives w a checked state (checkable from then on) and tells assistive tools it changed.
void setAccessibleChecked(QWidget *w, bool checked);

} // namespace ui
