// The help viewer, the About window and its link, driven through the whole application.
#include "logic/base/catalogue.h"
#include "logic/base/picture.h"
#include "logic/base/resources.h"
#include "widgets/help/aboutwin.h"
#include "widgets/help/help.h"
#include "widgets/help/linklabel.h"
#include "widgets/help/logocanvas.h"
#include "app/mainwindow.h"
#include "app/metrivoapp.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

// Stands in for the web browser: records every address it is asked to open.
class BrowserSpy : public QObject
{
    Q_OBJECT
public:
    // Filled by open() in call order; linkClickOpensSiteOnce clears it before clicking, so only
    // that click's addresses remain.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices finds this slot by the name "open" given in initTestCase, so every http or
    // https address the application opens lands here instead of in a browser. Renaming the slot
    // would silently stop the recording.
    void open(const QUrl &url) { opened.append(url); }
};

class TestHelpAbout : public QObject
{
    Q_OBJECT

private:
    // The running application's main window from Main::instance(). Every test opens its viewers
    // and About windows through it, and cleanup resets it.
    Main *main_ = nullptr;
    // Lives as long as the test object, so the URL handlers registered on it stay valid until
    // cleanupTestCase removes them.
    BrowserSpy browser_;

    // Keeps only visible top-level widgets of type W. Hidden windows, and closed ones still
    // waiting for deletion, are left out, so tests can count what is really open.
    template <typename W> static QList<W *> openWindows()
    {
        QList<W *> list;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *win = qobject_cast<W *>(w); win && win->isVisible())
                list.append(win);
        return list;
    }

    // Opens a viewer as the calculator-help command does, with the given page showing, and
    // lets it paint once (the paint sets the scroll range).
    Help *openHelp(int page)
    {
        // The help command takes its heading and text from the current page (0 music, 1 direct to
        // disk, as in the data rows), so the page must be set before the action runs.
        main_->PagePanel1->setCurrentIndex(page);
        // Snapshot taken before the action, so the new viewer can be recognised as the one missing
        // from it.
        const QList<Help *> before = openWindows<Help>();
        main_->mcHelp_Action();
        Help *help = nullptr;
        // If several new viewers appeared, the last one in the top-level list is returned; if none
        // appeared, the result is null.
        for (Help *h : openWindows<Help>())
            if (!before.contains(h))
                help = h;
        if (help) {
            (void)QTest::qWaitForWindowExposed(help);
            // grab() forces a paint, and the paint sets the scroll range. Tests that read
            // VerticalScrollBar->maximum() right after openHelp depend on this.
            help->helpCanvas->grab();
        }
        return help;
    }

    static QImage canvasImage(Help *help)
    {
        // Converting to RGB32 makes pixels comparable whatever format grab() returns.
        return help->helpCanvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // First and last rows holding any non-black pixel, or -1.
    static int firstInkRow(const QImage &img)
    {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0)
                    return y;
        return -1;
    }
    static int lastInkRow(const QImage &img)
    {
        // Scans bottom-up, so the first hit is the lowest row with ink.
        for (int y = img.height() - 1; y >= 0; --y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0)
                    return y;
        return -1;
    }
    // Row y of after equals row y + shift of before, over the rows both show.
    static bool shiftedUp(const QImage &before, const QImage &after, int shift)
    {
        // Compares rows 0 to height - shift - 1 of after with rows shift onward of before; the
        // bottom shift rows of after are newly revealed and not checked. On a 364-row canvas with
        // shift 20, 344 rows are compared.
        for (int y = 0; y + shift < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y + shift))
                    return false;
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        main_ = Main::instance();
        QVERIFY(main_);
        // The slot name "open" ties the handler to BrowserSpy::open; both schemes go to the same
        // spy.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser_, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser_, "open");
    }

    void cleanupTestCase()
    {
        // Removes the handlers before browser_ is destroyed together with the test object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void cleanup()
    {
        // Closes the viewers and About windows, and the flush of deferred deletions destroys them,
        // so the next test's openWindows starts empty and the shared scroll position is back to
        // 20.
        main_->closeWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Back to page 0, so each test starts from the same page.
        main_->PagePanel1->setCurrentIndex(0);
    }

    // Runs first: the first viewer of the run starts its text 40 pixels down, a viewer opened
    // after one was closed 20 pixels down, the same drawing shifted by exactly 20 pixels.
    void firstBaselineThenAfterClose()
    {
        // Test slots run in declaration order, so this runs before any viewer has been opened or
        // closed; 40 holds only in that state.
        QCOMPARE(main_->helpState().ScrollY_int, 40);
        Help *first = openHelp(0);
        QVERIFY(first);
        const QImage firstImg = canvasImage(first);
        // With the baseline at 40, the tallest glyph tops lie no higher than 40 - ascent, so the
        // first ink row must fall in [40 - ascent, 40).
        const int ascent = QFontMetrics(Help::textFont(), first->helpCanvas).ascent();
        const int top = firstInkRow(firstImg);
        QVERIFY2(top >= 40 - ascent && top < 40, qPrintable(QString::number(top)));

        // Closing the first viewer sets both ScrollY_int and ScrollVOld_int of the shared state to
        // 20, as checked below.
        first->CloseHelp->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(openWindows<Help>().size(), 0);
        QCOMPARE(main_->helpState().ScrollY_int, 20);
        QCOMPARE(main_->helpState().ScrollVOld_int, 20);

        Help *second = openHelp(0);
        QVERIFY(second);
        QCOMPARE(main_->helpState().ScrollY_int, 20);
        // After the second viewer opens, ScrollY_int stays 20 while ScrollVOld_int drops to 0, and
        // the new bar starts at 0.
        QCOMPARE(main_->helpState().ScrollVOld_int, 0);
        QCOMPARE(second->VerticalScrollBar->value(), 0);
        // The same text drawn at baseline 20 instead of 40: every row of the second image equals
        // the row 20 lower in the first.
        QVERIFY(shiftedUp(firstImg, canvasImage(second), 20));
    }

    void textAndHeadingFollowThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("estimate");
        // The estimate column is compared with ScrollVAdjust_int, the value the shared state holds
        // for that page: 1050 for music, 800 for direct to disk.
        QTest::newRow("music") << 0 << Glob::L_MC_Title() << Glob::L_MC_help_txt() << 1050;
        QTest::newRow("direct to disk") << 1 << Glob::L_DTD_Title() << Glob::L_DTD_help_txt() << 800;
    }
    void textAndHeadingFollowThePage()
    {
        QFETCH(int, page);
        QFETCH(QString, heading);
        QFETCH(QString, text);
        QFETCH(int, estimate);
        Help *help = openHelp(page);
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), Glob::L_Gen_HelpTitle());
        // Passing an explicit language tag keeps these two checks independent of the system
        // language.
        QCOMPARE(Glob::L_Gen_HelpTitle(QStringLiteral("en")), QStringLiteral("Metrivo Help"));
        QCOMPARE(Glob::L_Gen_HelpTitle(QStringLiteral("fr")), QStringLiteral("Aide de Metrivo"));
        QCOMPARE(help->Title->text(), heading);
        QCOMPARE(main_->helpState().helpTtxt_str, heading);
        QCOMPARE(main_->helpState().hlptxt_str, text);
        QCOMPARE(main_->helpState().ScrollVAdjust_int, estimate);
        QVERIFY(firstInkRow(canvasImage(help)) >= 0);
        // Centred on the available screen.
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        // The default 680 by 500 window is centred using only the available width and height; a
        // 1920 by 1040 area gives (620, 270).
        QCOMPARE(help->geometry().topLeft(), QPoint((avail.width() - 680) / 2, (avail.height() - 500) / 2));
    }

    void scrollMaximumFollowsHeight_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("maximum");
        // Each row's maximum drops one for one with the height: 300 more pixels of window gives
        // 300 less range (766 to 466, 436 to 136).
        QTest::newRow("music 500") << 0 << 500 << 766;
        QTest::newRow("music 800") << 0 << 800 << 466;
        QTest::newRow("direct to disk 500") << 1 << 500 << 436;
        QTest::newRow("direct to disk 800") << 1 << 800 << 136;
    }
    void scrollMaximumFollowsHeight()
    {
        QFETCH(int, page);
        QFETCH(int, height);
        QFETCH(int, maximum);
        Help *help = openHelp(page);
        QVERIFY(help);
        // The requested width of 1000 is ignored and the viewer stays 680 wide. The canvas is the
        // height minus 136, and the Close button sits 40 above the bottom.
        help->resize(1000, height);
        QCOMPARE(help->size(), QSize(680, height));
        QCOMPARE(help->helpCanvas->height(), height - 136);
        QCOMPARE(help->CloseHelp->geometry(), QRect(570, height - 40, 80, 20));
        // Repaint after the resize, because the paint recomputes the scroll range.
        help->helpCanvas->grab();
        QCOMPARE(help->VerticalScrollBar->maximum(), maximum);
    }

    void heightLimits()
    {
        Help *help = openHelp(0);
        QVERIFY(help);
        // Heights are clamped to the range 500 to 800: 300 becomes 500, and 2000 becomes 800.
        help->resize(680, 300);
        QCOMPARE(help->height(), 500);
        help->resize(680, 2000);
        QCOMPARE(help->height(), 800);
    }

    // Down moves the text up by 200 pixels per press until the end of the range; Up comes back.
    void arrowKeysScrollBy200()
    {
        Help *help = openHelp(0);
        QVERIFY(help);
        QScrollBar *bar = help->VerticalScrollBar;
        QCOMPARE(bar->maximum(), 766);
        // Each step lowers the shared baseline by the bar's value, so ScrollY_int stays equal to
        // y0 - value throughout.
        const qint64 y0 = main_->helpState().ScrollY_int;

        QImage before = canvasImage(help);
        QTest::keyClick(help->helpCanvas, Qt::Key_Down);
        QCOMPARE(bar->value(), 200);
        QCOMPARE(main_->helpState().ScrollY_int, y0 - 200);
        QVERIFY(shiftedUp(before, canvasImage(help), 200));

        // From 200, the presses give 400 and 600; the next would give 800 but is clamped to the
        // maximum 766, and a further press stays at 766.
        for (int expected : {400, 600, 766, 766}) {
            QTest::keyClick(help->helpCanvas, Qt::Key_Down);
            QCOMPARE(bar->value(), expected);
            QCOMPARE(main_->helpState().ScrollY_int, y0 - expected);
        }
        // Up subtracts 200 from the clamped value: 766 - 200 = 566, not 600.
        QTest::keyClick(help->helpCanvas, Qt::Key_Up);
        QCOMPARE(bar->value(), 566);
        QCOMPARE(main_->helpState().ScrollY_int, y0 - 566);

        // Every key on the canvas is taken; other keys do nothing.
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(help->helpCanvas, &other);
        QVERIFY(other.isAccepted());
        QCOMPARE(bar->value(), 566);
    }

    // A wheel turn scrolls the same over the canvas and over the bar; only the bar takes it.
    void mouseWheelScrolls()
    {
        Help *help = openHelp(0);
        QVERIFY(help);
        QScrollBar *bar = help->VerticalScrollBar;
        // Sends one notch down (angle delta -120) at (5, 5) and returns whether the target
        // accepted it.
        auto wheelDown = [](QWidget *target) {
            const QPointF pos(5, 5);
            QWheelEvent e(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &e);
            return e.isAccepted();
        };
        // Acceptance over the canvas is not checked, only that the bar moved.
        wheelDown(help->helpCanvas);
        const int step = bar->value();
        QVERIFY(step > 0);
        // Earlier tests have closed a viewer, so the baseline starts at 20 and drops by the bar's
        // step.
        QCOMPARE(main_->helpState().ScrollY_int, 20 - step);
        // Over the bar, the same notch adds exactly one more step and is accepted there.
        QVERIFY(wheelDown(bar));
        QCOMPARE(bar->value(), 2 * step);
    }

    // Two viewers share the text and its position: scrolling one moves the other's text.
    void viewersShareTheScrollState()
    {
        // Both viewers show page 0 and read the same help state through main_.
        Help *a = openHelp(0);
        Help *b = openHelp(0);
        QVERIFY(a && b && a != b);
        QTest::keyClick(a->helpCanvas, Qt::Key_Down);
        QCOMPARE(a->VerticalScrollBar->value(), 200);
        // b's bar does not follow, yet its canvas matches a's, so drawing uses the shared
        // ScrollY_int rather than each viewer's own bar.
        QCOMPARE(b->VerticalScrollBar->value(), 0);
        QCOMPARE(canvasImage(b), canvasImage(a));

        // A third one opens at the scrolled position although its bar starts at 0.
        Help *c = openHelp(0);
        QVERIFY(c);
        QCOMPARE(c->VerticalScrollBar->value(), 0);
        QCOMPARE(canvasImage(c), canvasImage(a));
        // Closing any of them puts the shared position back to 20.
        b->close();
        QCOMPARE(main_->helpState().ScrollY_int, 20);
    }

    void closeWindowsClosesHelpAndAbout()
    {
        QList<QPointer<QWidget>> windows;
        // Three rounds, each opening a viewer (pages 0, 1, 0) and an About window. Each QPointer
        // becomes null once its window is deleted.
        for (int i = 0; i < 3; ++i) {
            windows.append(openHelp(i % 2));
            main_->About_Action();
        }
        const QList<AboutWin *> abouts = openWindows<AboutWin>();
        QCOMPARE(abouts.size(), 3);
        for (AboutWin *w : abouts)
            windows.append(w);
        // The posted deletions must be flushed before the QPointers can turn null; the main window
        // itself has to stay visible.
        main_->closeWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget> &w : windows)
            QVERIFY(w.isNull());
        QVERIFY(main_->isVisible());
    }

    // Every help text, in English and in French, can be scrolled to its last line at either
    // window height, from the first viewer's starting position (the lowest of the two).
    void wholeHelpTextIsReachable_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("height");
        // 2 languages × 2 pages × 2 heights give 8 rows, tagged like "fr dtd 800".
        for (const char *tag : {"en", "fr"})
            for (int page : {0, 1})
                for (int height : {500, 800})
                    QTest::addRow("%s %s %d", tag, page ? "dtd" : "music", height)
                        << QString::fromLatin1(tag) << page << height;
    }
    void wholeHelpTextIsReachable()
    {
        QFETCH(QString, tag);
        QFETCH(int, page);
        QFETCH(int, height);
        Help *help = openHelp(page);
        QVERIFY(help);
        // Swaps the shared text for the chosen language's version directly; the resize and grab
        // below then recompute the range for it.
        main_->helpState().hlptxt_str = page ? Glob::L_DTD_help_txt(tag) : Glob::L_MC_help_txt(tag);
        help->resize(680, height);
        // The baseline is forced to 40, the lowest start a viewer uses, so the end must be
        // reachable even from there.
        main_->helpState().ScrollY_int = 40;
        help->helpCanvas->grab();
        QScrollBar *bar = help->VerticalScrollBar;
        // At the maximum, the baseline becomes 40 - maximum, which is checked next.
        bar->setValue(bar->maximum());
        const QSize canvas = help->helpCanvas->size();
        QCOMPARE(main_->helpState().ScrollY_int, 40 - bar->maximum());

        // Draw the text from the top of the range (scroll value 0) on a canvas far taller than
        // the range: its last ink must lie within what the maximum scroll brings into view.
        const int reach = bar->maximum() + canvas.height();
        // The 4000 extra rows let a text longer than the range still be drawn in full, so its true
        // last row is found.
        QImage tall(canvas.width(), reach + 4000, QImage::Format_RGB32);
        {
            QPainter g(&tall);
            // Uses the same drawing routine as the canvas, with baseline 40 standing for scroll
            // value 0.
            Help::drawHelpText(g, tall.size(), main_->helpState().hlptxt_str, 40);
        }
        const int last = lastInkRow(tall);
        // Logs the remaining margin, so a text change that nears the limit shows how little room
        // is left.
        qInfo("%s: %lld characters, text ends at row %d, rows in reach %d, room left %d px", QTest::currentDataTag(),
              static_cast<long long>(main_->helpState().hlptxt_str.size()), last, reach, reach - 1 - last);
        QVERIFY(last >= 0);
        QVERIFY2(last < reach, "the end of the help text cannot be scrolled into view");
    }

    // The logo is the Corvanta picture at the window's scale, drawn from the canvas's corner.
    void logoDrawnAtScale_data()
    {
        QTest::addColumn<bool>("help");
        QTest::addColumn<double>("scale");
        QTest::newRow("help") << true << 0.4;
        QTest::newRow("about") << false << 0.6;
    }
    void logoDrawnAtScale()
    {
        QFETCH(bool, help);
        QFETCH(double, scale);
        // Loaded from resources; it is null if the picture could not be loaded.
        core::Picture *logo = Res::Corvanta();
        QVERIFY(logo);
        QWidget *canvas = nullptr;
        if (help) {
            // The help logo canvas sits at (12, 9) and is 73 by 67; the About canvas sits at (19,
            // 72) and is 110 by 110.
            canvas = openHelp(0)->Logo;
            QCOMPARE(canvas->geometry(), QRect(12, 9, 73, 67));
        } else {
            main_->About_Action();
            canvas = openWindows<AboutWin>().value(0)->Canvas1;
            QCOMPARE(canvas->geometry(), QRect(19, 72, 110, 110));
        }
        // The canvas is disabled, so it takes no input, yet it still renders and shows its
        // tooltip.
        QVERIFY(!canvas->isEnabled());
        QCOMPARE(canvas->toolTip(), QStringLiteral("Corvanta Logo"));
        // Both images start the same size and fully transparent, so any difference comes from the
        // drawing alone.
        auto blank = [canvas] {
            QImage img(canvas->size(), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            return img;
        };
        QImage drawn = blank();
        // Rendered without DrawWindowBackground, so only the logo's own painting reaches the
        // image.
        canvas->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage expected = blank();
        {
            QPainter g(&expected);
            logo->draw(g, 0, 0, scale);
        }
        // Guards against an empty picture, which would make the two images match while both are
        // blank.
        QVERIFY(firstInkRow(expected.convertToFormat(QImage::Format_RGB32)) >= 0);
        QCOMPARE(drawn, expected);
    }

    void aboutWindowPosition_data()
    {
        QTest::addColumn<QSize>("avail");
        QTest::addColumn<QPoint>("position");
        // All three rows fit x = (w - 545) / 2 and y = (h - 312) / 2 - 200 in integer division;
        // for example, 1280 by 1024 gives (367, 156). There is no clamping, so 800 by 600 gives y
        // = -56.
        QTest::newRow("1280x1024") << QSize(1280, 1024) << QPoint(367, 156);
        QTest::newRow("odd sizes") << QSize(1001, 913) << QPoint(228, 100);
        QTest::newRow("short screen, not clamped") << QSize(800, 600) << QPoint(127, -56);
    }
    void aboutWindowPosition()
    {
        QFETCH(QSize, avail);
        QFETCH(QPoint, position);
        QCOMPARE(AboutWin::openingPosition(avail.width(), avail.height()), position);
    }

    void urlNormalisation_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no scheme") << "www.corvanta.com"
                                   << "https://www.corvanta.com";
        QTest::newRow("http in capitals") << "HTTP://WWW.X.ORG"
                                          << "HTTP://WWW.X.ORG";
        QTest::newRow("https mixed case") << "hTTpS://x.org/a b"
                                          << "hTTpS://x.org/a b";
        QTest::newRow("empty") << ""
                               << "https://";
        QTest::newRow("not trimmed") << " http://x.org"
                                     << "https:// http://x.org";
        QTest::newRow("other scheme") << "ftp://x.org"
                                      << "https://ftp://x.org";
        QTest::newRow("scheme without slashes") << "http:x.org"
                                                << "https://http:x.org";
    }
    void urlNormalisation()
    {
        QFETCH(QString, in);
        QFETCH(QString, stored);
        LinkLabel label;
        label.setURL(in);
        QCOMPARE(label.URL(), stored);
        // The accessor and the mURL field must both hold the stored form.
        QCOMPARE(label.mURL, stored);
    }

    // The link opens the maker's site once, turns to the visited colour, and the window stays.
    void linkClickOpensSiteOnce()
    {
        // cleanup closed the earlier windows, so this About window is the only one open.
        main_->About_Action();
        const QList<AboutWin *> abouts = openWindows<AboutWin>();
        QCOMPARE(abouts.size(), 1);
        AboutWin *about = abouts.first();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(about->size(), QSize(545, 312));
        QCOMPARE(about->Title->text(), QStringLiteral("Metrivo"));
        QCOMPARE(about->AboutTxt->toPlainText(), Glob::L_Gen_About_txt());
        LinkLabel *link = about->URLLabel1;
        QCOMPARE(link->text(), Glob::L_Gen_Link());
        QVERIFY(link->font().underline());
        QCOMPARE(link->textColor(), QColor(0x05, 0x9F, 0xFF));

        // Entering at (5, 5) switches to the pointing hand; leaving restores the arrow.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(link, &enter);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QCOMPARE(link->cursor().shape(), Qt::ArrowCursor);

        // Cleared first, so the comparison sees only this click, which must open the site exactly
        // once.
        browser_.opened.clear();
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(50, 30));
        QCOMPARE(browser_.opened, QList<QUrl> {QUrl(QString::fromLatin1(ui::kMakerWebSite))});
        QCOMPARE(link->textColor(), QColor(0x8D, 0x3F, 0x93));
        // Flushing deletions shows that the link click schedules no deletion of the window, unlike
        // the clicks in clickClosesAbout.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(about->isVisible());
    }

    void clickClosesAbout_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("notice") << "notice";
        QTest::newRow("logo") << "logo";
        QTest::newRow("title") << "title";
        QTest::newRow("background") << "background";
    }
    void clickClosesAbout()
    {
        QFETCH(QString, target);
        // Created directly rather than through main_; the guard shows whether the click led to its
        // deletion.
        auto *about = new AboutWin();
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QPointer<AboutWin> guard(about);
        QWidget *w = about;
        // This default point is used for the "background" row, on the window itself.
        QPoint at(140, 290); // below the logo and the link, left of the notice
        if (target == QLatin1String("notice")) {
            w = about->AboutTxt->viewport();
            at = QPoint(10, 10);
        } else if (target == QLatin1String("logo")) {
            w = about->Canvas1;
            at = QPoint(20, 20);
        } else if (target == QLatin1String("title")) {
            w = about->Title;
            at = QPoint(270, 20);
        }
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    void returnKeyClosesHelp()
    {
        Help *help = openHelp(0);
        QVERIFY(help);
        QPointer<Help> guard(help);
        // The window must be active, so that the canvas holds focus and Return reaches it.
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        QVERIFY(help->helpCanvas->hasFocus());
        QTest::keyClick(help->helpCanvas, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }
};

int main(int argc, char *argv[])
{
    // The full application object, so Main::instance() exists and the windows share its help
    // state.
    Metrivo app(argc, argv);
    TestHelpAbout tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_helpabout.moc"
