/*
 * Shows every message either as a modal OK box or, when an observer is set, by handing the text to
 * that observer with no dialog.
 */
#include "widgets/common/messagebox.h"

#include <QMessageBox>

namespace ui {
namespace {
std::function<void(const QString &)> &observer()
{
    // A function-local static, built on first use and shared by both functions.
    static std::function<void(const QString &)> o;
    return o;
}
} // namespace

void showMessage(QWidget *parent, const QString &text)
{
    if (observer()) {
        observer()(text);
        return;
    }
    QMessageBox box(parent);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// Passing an empty function brings the modal dialogs back.
void setMessageObserver(std::function<void(const QString &)> o) { observer() = std::move(o); }

} // namespace ui
