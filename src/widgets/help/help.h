#pragma once
// The help viewer: shows the heading and text it is opened with, drawn in white on black into a
// canvas and scrolled by a scroll bar, the mouse wheel or the arrow keys.
//
// The text, the heading and the scroll position live in a HelpState that the opener hands to
// every viewer it opens (the last one opened sets them); the scroll range is a fixed estimate
// given with the text, not a measurement of it.
#include <QString>
#include <QWidget>

class LogoCanvas;
class QLabel;
class QPainter;
class QPushButton;
class QScrollBar;

// What the viewers of one opener share: the text and heading shown, the first line's position,
// the last scroll value seen, and the scroll range's estimate and allowance.
struct HelpState
{
    QString hlptxt_str;
    QString helpTtxt_str;
    qint64 ScrollY_int = 40;
    qint64 ScrollVOld_int = 0;
    qint64 ScrollVAdjust_int = 0;
    qint64 ScrollExtra_int = 0;
};

class Help : public QWidget
{
    Q_OBJECT
public:
    // What a viewer shows: the heading, the text, and the scroll range's estimate of the text's
    // height plus an extra allowance.
    struct Content
    {
        QString heading;
        QString text;
        qint64 estimate = 0;
        qint64 extra = 0;
    };

    // Builds the viewer and opens it on the content, with the state it shares with the other
    // viewers of its opener (not owned).
    Help(const Content &content, HelpState &state, QWidget *parent = nullptr);
    ~Help() override;
    HelpState &state() const { return *state_; }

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
    void Event_Open(const Content &content);
    void Event_Close();
    void layoutControls();
    bool painting_ = false;
    HelpState *state_;
};
