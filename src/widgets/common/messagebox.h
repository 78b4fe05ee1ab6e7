#pragma once
// Every message box of the program goes through here, so tests can observe it without a
// modal loop: with an observer set, the observer receives the text instead of a dialog.
#include <QString>
#include <functional>

class QWidget;

namespace ui {

void showMessage(QWidget *parent, const QString &text);
void setMessageObserver(std::function<void(const QString &)> observer);

} // namespace ui
