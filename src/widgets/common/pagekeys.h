#pragma once
// Keys on the two pages' buttons and lists. The space bar starts and stops the metronome from
// anywhere in the window, so on these controls it does nothing else (a button would also be
// pressed, a list would open); Return and Enter press a button instead.
#include <QObject>

class QWidget;

namespace ui {

class PageKeys : public QObject
{
    Q_OBJECT
public:
    // Installs the page's key rules on each control; the filter lives as long as owner.
    static void install(QObject *owner, std::initializer_list<QWidget *> controls);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace ui
