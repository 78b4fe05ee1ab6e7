#pragma once
// The help viewer: shows the help of the calculator whose page shows when it opens, drawn in
// white on black into a canvas and scrolled by a scroll bar, the mouse wheel or the arrow keys.
//
// The text, the heading and the scroll position live in Glob and are shared by every open
// viewer; the scroll range is a fixed estimate per calculator, not a measurement of the text.
#include <QWidget>

class LogoCanvas;
class QLabel;
class QPainter;
class QPushButton;
class QScrollBar;

class Help : public QWidget
{
    Q_OBJECT
public:
    // Builds the viewer, opens it on the current page's help and shows it.
    explicit Help(QWidget *parent = nullptr);
    ~Help() override;

    // Scroll-range estimates of the two help texts; the music help gets kMusicExtra more.
    static constexpr int kMusicEstimate = 1050;
    static constexpr int kDtdEstimate = 800;
    static constexpr int kMusicExtra = 80;
    // Lines moved by one arrow key press, in pixels.
    static constexpr int kArrowStep = 200;

    QPushButton *CloseHelp = nullptr;
    QLabel *Title = nullptr;
    LogoCanvas *Logo = nullptr;
    QScrollBar *VerticalScrollBar = nullptr;
    QWidget *helpCanvas = nullptr;

    // Font sizes are in pixels, so the fixed layout holds whatever the screen's dots per inch.
    // The heading font of the help and About windows: Arial Black, 24 px.
    static QFont headingFont();
    // The text font: Arial, 14 px.
    static QFont textFont();
    // Draws a help canvas of the given size: black background, text in white with its first
    // line's baseline at (10, firstBaseline), wrapped at word boundaries to size.width() - 20.
    static void drawHelpText(QPainter &g, const QSize &size, const QString &text, qint64 firstBaseline);

    // Handlers.
    void helpCanvas_Paint(QPainter &g);
    bool helpCanvas_KeyDown(int key);
    bool helpCanvas_MouseWheel(int deltaY);
    void VerticalScrollBar_ValueChanged();
    bool VerticalScrollBar_MouseWheel(int deltaY);
    void CloseHelp_Pressed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Event_Open();
    void Event_Close();
    void layoutControls();
    bool painting_ = false;
};
