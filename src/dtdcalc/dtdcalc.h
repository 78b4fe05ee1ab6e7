#pragma once
// The direct-to-disk calculator panel (page 1 of the main window).
#include <QWidget>

class QLineEdit;

class DTDCalc : public QWidget
{
    Q_OBJECT
public:
    explicit DTDCalc(QWidget *parent = nullptr);
    ~DTDCalc() override;
    void Event_Open();

    QLineEdit *RecordingTime = nullptr;
};
