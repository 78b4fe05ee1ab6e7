// The metronome's icon on the music panel: which picture it shows for the engine's state, and
// that it repaints on a change of what it shows, never in a loop.
#include "logic/base/picture.h"
#include "logic/base/resources.h"
#include "widgets/musicpage/metronomeicon.h"
#include "simrig.h"

#include <QPainter>
#include <QtTest>

using simrig::Rig;

class MetronomeIconTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iconPictures()
    {
        Rig rig;
        musiccalc::MetronomeIcon icon;
        icon.attach(&rig.met);
        auto paint = [&icon] {
            QImage img(69, 70, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter g(&img);
            icon.paintIcon(g, 69, 70);
            return img;
        };
        auto expected = [](core::Picture *pic, const QColor &bg) {
            QImage img(69, 70, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter g(&img);
            g.fillRect(0, 0, 69, 70, bg);
            pic->drawCached(g, QRectF(0, 0, pic->width() / 6.0, pic->width() / 6.0));
            return img;
        };
        QVERIFY(Res::metOW() && Res::metOG() && Res::metLG() && Res::metRG());
        const QColor black(0, 0, 0);
        QCOMPARE(paint(), expected(Res::metOW(), black)); // stopped
        rig.startStop();
        QCOMPARE(paint(), expected(Res::metOG(), black)); // first frame of the run
        QVERIFY(!icon.aFlag_bln);
        const QColor purple = QColor::fromHsvF(0.8f, 0.5f, 0.75f, 5.0f / 255.0f);
        QCOMPARE(paint(), expected(Res::metLG(), black)); // animated, before any beat
        QCOMPARE(icon.bgColor_col, purple);
        rig.runClicks(1);
        QCOMPARE(paint(), expected(Res::metRG(), purple));
        rig.met.toggleAnimation();
        QCOMPARE(paint(), expected(Res::metOG(), purple)); // running, still
        rig.met.toggleAnimation();
        rig.startStop();
        QCOMPARE(paint(), expected(Res::metOW(), purple)); // the purple stays
    }

    // The stopped and still pictures repaint on a change of what they show, never in a loop.
    void iconRepaintsAreCoalesced()
    {
        struct Icon : musiccalc::MetronomeIcon
        {
            int paints = 0;
            void paintEvent(QPaintEvent *e) override
            {
                ++paints;
                MetronomeIcon::paintEvent(e);
            }
        };
        Rig rig;
        Icon icon;
        icon.resize(69, 70);
        icon.attach(&rig.met);
        icon.show();
        QVERIFY(QTest::qWaitForWindowExposed(&icon));
        auto settle = [] {
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
        };
        settle();
        const int idle = icon.paints;
        settle();
        QCOMPARE(icon.paints, idle); // stopped: no repaint loop
        rig.met.toggleAnimation(); // an input of the picture changed: one repaint
        settle();
        QCOMPARE(icon.paints, idle + 1);
        rig.met.toggleAnimation();
    }
};

QTEST_MAIN(MetronomeIconTest)
#include "tst_metronome_icon.moc"
