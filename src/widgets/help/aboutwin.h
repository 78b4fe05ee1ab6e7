#pragma once
// The About window: the product name, the maker's logo, notice and a link to its web site.
// A click anywhere but on the link closes it.
#include <QWidget>

class LinkLabel;
class LogoCanvas;
class QLabel;
class QTextEdit;

namespace ui {
// The maker's web site, opened by the About window's link.
inline constexpr char kMakerWebSite[] = "https://www.corvanta.com";
} // namespace ui

class AboutWin : public QWidget
{
    Q_OBJECT
public:
    explicit AboutWin(QWidget *parent = nullptr);
    ~AboutWin() override;

    LogoCanvas *Canvas1 = nullptr;
    QTextEdit *AboutTxt = nullptr;
    QLabel *Title = nullptr;
    LinkLabel *URLLabel1 = nullptr;

    // Where the window opens on a screen whose available area is availWidth x availHeight:
    // centred across, 200 pixels above the vertical centre (not clamped to the screen).
    static QPoint openingPosition(int availWidth, int availHeight);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Event_Open();
    bool closeByClick();
};
