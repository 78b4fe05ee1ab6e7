// The accessors' loading rules, with the resources folder pointed at a scratch folder.
#include "logic/base/picture.h"
#include "logic/base/resources.h"
#include "logic/audio/sound.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class ResourceRules : public QObject
{
    Q_OBJECT

    QString shipped_; // the build tree's resources
    QTemporaryDir dir_;

    void copy(const QString &relative)
    {
        QFile::remove(dir_.filePath(relative));
        QVERIFY(QFile::copy(shipped_ + QLatin1Char('/') + relative, dir_.filePath(relative)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        shipped_ = core::resourcesFolder();
        QVERIFY2(QFileInfo::exists(shipped_ + "/sounds/Woodblk1.wav"), qPrintable(shipped_));
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath("sounds"));
        QVERIFY(QDir(dir_.path()).mkpath("pictures"));
        core::setResourcesFolder(dir_.path());
    }

    void soundIsShared()
    {
        copy("sounds/Woodblk1.wav");
        core::Sound *a = Res::Woodblk1();
        QVERIFY(a);
        QCOMPARE(Res::Woodblk1(), a);
        // Read once: removing the file changes nothing for the loaded sound.
        QVERIFY(QFile::remove(dir_.filePath("sounds/Woodblk1.wav")));
        QCOMPARE(Res::Woodblk1(), a);
    }

    void missingSoundStaysMissingAndAccentLoadsAlone()
    {
        copy("sounds/Bell1H.wav");
        QVERIFY(!Res::Bell1());
        QVERIFY(Res::Bell1H()); // the accent does not depend on its plain click
        copy("sounds/Bell1.wav");
        QVERIFY(!Res::Bell1()); // a failed load is final
        // The other way round: the plain click present, the accent not.
        copy("sounds/Kick2.wav");
        QVERIFY(Res::Kick2());
        QVERIFY(!Res::Kick2H());
    }

    void unreadableSoundIsFinal()
    {
        QFile bad(dir_.filePath("sounds/Slap.wav"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("RIFF not really a wave file");
        bad.close();
        QVERIFY(!Res::Slap());
        copy("sounds/Slap.wav");
        QVERIFY(!Res::Slap());
    }

    void soundFollowsSymbolicLink()
    {
        QVERIFY(QFile::link(shipped_ + "/sounds/Knock.wav", dir_.filePath("sounds/Knock.wav")));
        QVERIFY(Res::Knock());
    }

    void noResourcesFolder()
    {
        core::setResourcesFolder(dir_.filePath("no-such-folder"));
        QVERIFY(core::resourcesFolder().isEmpty());
        QVERIFY(!Res::Clap());
        QVERIFY(!Res::Corvanta());
        core::setResourcesFolder(dir_.path());
        copy("sounds/Clap.wav");
        QVERIFY(!Res::Clap()); // the attempt without a folder counted
        copy("pictures/Corvanta.svg");
        QVERIFY(Res::Corvanta()); // pictures are asked for again
    }

    void pictureIsRetriedUntilFoundThenKept()
    {
        QVERIFY(!Res::metOW());
        QFile bad(dir_.filePath("pictures/metOW.svg"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("<svg");
        bad.close();
        QVERIFY(!Res::metOW()); // not a picture: still none, and asked for again
        copy("pictures/metOW.svg");
        core::Picture *p = Res::metOW();
        QVERIFY(p);
        QCOMPARE(Res::metOW(), p);
        QVERIFY(QFile::remove(dir_.filePath("pictures/metOW.svg")));
        QCOMPARE(Res::metOW(), p); // decoded once, kept for the run
        QCOMPARE(p->width(), 414);
    }
};

QTEST_GUILESS_MAIN(ResourceRules)
#include "tst_resource_rules.moc"
