#pragma once
// The music calculator panel (page 0 of the main window).
#include <QWidget>

class MusicCalc : public QWidget
{
    Q_OBJECT
public:
    explicit MusicCalc(QWidget *parent = nullptr);
    ~MusicCalc() override;
    void Event_Open();
};
