/*
 * Builds the About window as a fixed 545 by 312 top-level window that deletes itself on close and
 * does not end the application.
 */
#include "aboutwin.h"

AboutWin::AboutWin(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AboutWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(545, 312);
}

AboutWin::~AboutWin() = default;
