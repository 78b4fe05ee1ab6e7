#pragma once
// The help viewer: shows the help of the calculator whose page shows when it opens.
#include <QWidget>

class Help : public QWidget
{
    Q_OBJECT
public:
    explicit Help(QWidget *parent = nullptr);
    ~Help() override;
};
