/*
 * Builds the help viewer as a 680 by 500 top-level window that deletes itself on close without
 * quitting the application.
 */
#include "help.h"

Help::Help(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(680, 500);
}

Help::~Help() = default;
