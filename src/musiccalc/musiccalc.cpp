/*
 * Gives the music calculator panel a fixed size of 680 by 570 pixels.
 */
#include "musiccalc.h"

MusicCalc::MusicCalc(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(680, 570);
}

MusicCalc::~MusicCalc() = default;

void MusicCalc::Event_Open() {}
