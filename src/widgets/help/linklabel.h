#pragma once
// A label that behaves like a hyperlink: underlined, drawn in a link colour, a pointing hand over
// it; a click opens its address in the default web browser and turns it to the visited colour.
#include <QColor>
#include <QLabel>
#include <functional>

class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    // The stored address.
    QString mURL;
    // Text colour before and after a click.
    QColor LinkColor = QColor(0x05, 0x9F, 0xFF);
    QColor VisitedColor = QColor(0x8D, 0x3F, 0x93);

    // The address; setting it stores it with "https://" in front unless it already begins with
    // "http://" or "https://" (in any letter case). Nothing else is changed.
    QString URL() const { return mURL; }
    void setURL(const QString &address);
    static QString normalisedURL(const QString &address);

    // The user's own handlers: Open runs when the label opens (first shown); MouseDown gets the
    // click position after the address was opened, and its result is the click's result.
    std::function<void()> Open;
    std::function<bool(int x, int y)> MouseDown;

    // The colour the text is drawn in now.
    QColor textColor() const;

protected:
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Event_Open();
    void Event_MouseEnter();
    void Event_MouseExit();
    bool Event_MouseDown(int x, int y);
    void setTextColor(const QColor &color);
    bool opened_ = false;
};
