// The shipped pictures and click sounds, loaded through their accessors from the build tree.
#include "logic/audio/mixer.h"
#include "logic/base/picture.h"
#include "logic/base/resources.h"
#include "logic/audio/sound.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {

using PictureAccessor = core::Picture *(*)();
using SoundAccessor = core::Sound *(*)();

struct Named
{
    const char *name;
    PictureAccessor picture;
    SoundAccessor sound;
};

const std::vector<Named> &pictures()
{
#define METRIVO_ROW(n) Named {#n, &Res::n, nullptr},
    static const std::vector<Named> all = {METRIVO_PICTURES(METRIVO_ROW)};
#undef METRIVO_ROW
    return all;
}

const std::vector<Named> &sounds()
{
    static const std::vector<Named> all = [] {
        std::vector<Named> rows;
        for (const Res::NamedSound &s : Res::allSounds())
            rows.push_back(Named {s.name, nullptr, s.get});
        return rows;
    }();
    return all;
}

// The size each picture needs to fill its place in the windows at the scale it is drawn with.
QSize expectedSize(const QString &name)
{
    if (name.startsWith("met"))
        return {414, 414}; // width / 6 = 69: the 69 x 70 icon
    if (name.startsWith("left"))
        return {36, 27}; // backdrop of a 36 x 27 canvas
    if (name == "Corvanta")
        return {182, 167}; // 0.4 -> 73 x 67 logo canvas; 0.6 -> within 110 x 110
    return {150, 210}; // 0.4 -> the 60 x 84 selector buttons
}

double peak(const core::SampleBuffer &b, int channel)
{
    double m = 0;
    for (int64_t i = 0; i < b.frames(); ++i)
        m = std::max(m, std::fabs(double(b.samples[2 * i + channel])));
    return m;
}

} // namespace

class ResourceFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picture_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(pictures().size()); ++i)
            QTest::newRow(pictures()[i].name) << i;
    }
    void picture()
    {
        QFETCH(int, index);
        const Named &n = pictures()[index];
        core::Picture *p = n.picture();
        QVERIFY(p);
        QCOMPARE(QSize(p->width(), p->height()), expectedSize(n.name));
        // It draws something, inside its own bounds.
        QImage img(p->width() + 20, p->height() + 20, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        {
            QPainter painter(&img);
            p->draw(painter, QRectF(0, 0, p->width(), p->height()));
        }
        int inside = 0, outside = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                if (qAlpha(img.pixel(x, y)) > 0)
                    ++(x < p->width() && y < p->height() ? inside : outside);
            }
        }
        QVERIFY(inside > p->width() * p->height() / 100);
        QCOMPARE(outside, 0);
    }

    // The icon animated on every beat is drawn from an image rendered once: over the page's dark
    // background, at the window's place and scale, it looks as the picture drawn directly.
    void cachedPictureLooksAsDrawn_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("dpr");
        for (int i = 0; i < int(pictures().size()); ++i) {
            if (!QByteArray(pictures()[i].name).startsWith("met"))
                continue;
            QTest::addRow("%s x1", pictures()[i].name) << i << qreal(1);
            QTest::addRow("%s x2", pictures()[i].name) << i << qreal(2);
        }
    }
    void cachedPictureLooksAsDrawn()
    {
        QFETCH(int, index);
        QFETCH(qreal, dpr);
        core::Picture *p = pictures()[index].picture();
        QVERIFY(p);
        const QRectF target(0, 0, p->width() / 6.0, p->width() / 6.0);
        auto paint = [&](bool cached) {
            QImage img((QSizeF(100, 100) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(dpr);
            img.fill(QColor(0x11, 0x11, 0x11));
            QPainter g(&img);
            g.translate(7, 11);
            for (int i = 0; i < 2; ++i) // the second time from the cache
                cached ? p->drawCached(g, target) : p->draw(g, target);
            return img;
        };
        // Drawn twice over itself directly too, so the two differ only by how the picture is drawn.
        const QImage direct = paint(false);
        const QImage cached = paint(true);
        int worst = 0;
        for (int y = 0; y < direct.height(); ++y) {
            for (int x = 0; x < direct.width(); ++x) {
                const QRgb a = direct.pixel(x, y), b = cached.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("largest difference %1").arg(worst)));
    }

    void sound_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(sounds().size()); i += 2)
            QTest::newRow(sounds()[i].name) << i;
    }
    // Each pair: both load once, at full level in both channels (a mono file must not lose
    // level when it becomes stereo), start at once, end silent, and the accent is louder.
    void sound()
    {
        QFETCH(int, index);
        core::Sound *plain = sounds()[index].sound();
        core::Sound *accent = sounds()[index + 1].sound();
        QVERIFY(plain);
        QVERIFY(accent);
        QCOMPARE(sounds()[index].sound(), plain);
        for (core::Sound *s : {plain, accent}) {
            const core::SampleBuffer &b = s->samples();
            QVERIFY2(s->durationMs() >= 20 && s->durationMs() <= 250, qPrintable(QString::number(s->durationMs())));
            QCOMPARE(peak(b, 0), peak(b, 1));
            double onsetPeak = 0;
            for (int i = 0; i < 48; ++i) // the first millisecond
                onsetPeak = std::max(onsetPeak, std::fabs(double(b.samples[2 * i])));
            QVERIFY(onsetPeak > 0.1 * peak(b, 0));
            QCOMPARE(b.samples[b.samples.size() - 1], 0.0f);
        }
        QVERIFY(peak(plain->samples(), 0) > 0.4 && peak(plain->samples(), 0) < 0.6);
        QVERIFY(peak(accent->samples(), 0) > 1.5 * peak(plain->samples(), 0));
    }
};

QTEST_MAIN(ResourceFiles)
#include "tst_resource_files.moc"
