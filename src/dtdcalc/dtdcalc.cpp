/*
 * Builds a fixed 680 by 570 panel holding one line edit named RecordingTime.
 */
#include "dtdcalc.h"

#include <QLineEdit>

DTDCalc::DTDCalc(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(680, 570);
    RecordingTime = new QLineEdit(this);
    RecordingTime->setObjectName(QStringLiteral("RecordingTime"));
}

DTDCalc::~DTDCalc() = default;

void DTDCalc::Event_Open() {}
