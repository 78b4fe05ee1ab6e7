#pragma once
// The application object. Creating it runs the whole start-up: the menu bar, then the open
// handler (language code, main window, the start-up sound's check mark, no focus).
#include <QApplication>

class Metrivo : public QApplication
{
    Q_OBJECT
public:
    Metrivo(int &argc, char **argv);
    ~Metrivo() override;

private:
    void Event_Open();
};
