#pragma once
// The application's widget style: the style Qt would choose anyway (platform default, -style or
// QT_STYLE_OVERRIDE), drawn exactly as that style draws.
class QStyle;

namespace ui {

// A new style object for QApplication::setStyle(), which takes it over. Set it before the first
// widget is built.
QStyle *newApplicationStyle();

} // namespace ui
