#pragma once
// The About window: the maker's logo and notice; a click closes it.
#include <QWidget>

class AboutWin : public QWidget
{
    Q_OBJECT
public:
    explicit AboutWin(QWidget *parent = nullptr);
    ~AboutWin() override;
};
