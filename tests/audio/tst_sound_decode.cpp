// Click files decoded for the mixer: every shipped file, and WAVE files of other widths and
// channel counts, give exactly the samples SDL's own WAVE reader and converter give (the
// program's decoder before it moved to libsndfile), at the mixer's rate and at other rates;
// files SDL did not read are refused.
#include "logic/audio/mixer.h"
#include "logic/audio/sound.h"

#include <SDL.h>
#include <sndfile.h>

#include <QDir>
#include <QtEndian>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <vector>

namespace {

// SDL's WAVE reader and stream converter: the reference.
std::vector<float> sdlDecode(const QString &path, int rate, bool *ok)
{
    *ok = false;
    // Reads the whole file into memory first, and SDL then reads from that buffer. `bytes` lives
    // until the end of this call, which is longer than `rw` is used.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    SDL_RWops *rw = SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec {};
    Uint8 *buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close `rw` whether or not the load succeeds, so nothing here frees it again.
    // A file SDL does not read returns with `*ok` still false.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len))
        return {};
    std::vector<float> out;
    // Converts from the file's own format, channel count and rate to interleaved stereo 32-bit
    // floats at `rate`, which is the layout the mixer's sound buffer is compared in.
    SDL_AudioStream *stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, rate);
    // Flushing pushes out the converter's held-back tail. Without it the last frames of a
    // resampled file would be missing and the sizes would differ.
    if (stream && SDL_AudioStreamPut(stream, buf, static_cast<int>(len)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
        const int avail = SDL_AudioStreamAvailable(stream);
        out.resize(static_cast<size_t>(avail) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, out.data(), avail);
        // Keeps whole stereo frames only: 4004 bytes gives 1001 floats, cut to 1000. A negative
        // `got` counts as none.
        out.resize(static_cast<size_t>(std::max(got, 0)) / sizeof(float) / 2 * 2);
        *ok = true;
    }
    SDL_FreeAudioStream(stream);
    SDL_FreeWAV(buf);
    return out;
}

// A decaying tone with full-scale peaks of both signs, written in `format`.
QString writeFile(const QString &path, int format, int channels, int rate, int frames = -1)
{
    // Returns the path, or an empty string if libsndfile cannot open the file for writing; callers
    // check for the empty string.
    SF_INFO info {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE *snd = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!snd)
        return {};
    // By default 50 ms, which is 2400 frames at 48000 Hz.
    if (frames < 0)
        frames = rate / 20;
    std::vector<double> data(static_cast<size_t>(frames * channels));
    // Each channel gets its own frequency, so a swapped or duplicated channel changes the samples.
    // During the first eight frames every odd frame has its sign flipped.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<size_t>(i * channels + c)] =
                std::exp(-i / 600.0) * std::sin(i * (0.21 + 0.05 * c)) * (i < 8 ? (i % 2 ? -1.0 : 1.0) : 1.0);
    sf_writef_double(snd, data.data(), frames);
    sf_close(snd);
    return path;
}

// The file at `from` with a chunk of odd length (and its pad byte) between the format chunk
// and the samples, as other programs write them.
QString withOddChunk(const QString &from, const QString &path)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray d = in.readAll();
    // Only a file whose format chunk follows the 12-byte RIFF header is altered. Anything shorter
    // than 44 bytes, or laid out otherwise, gives an empty path.
    if (d.size() < 44 || d.mid(12, 4) != "fmt ")
        return {};
    // The format chunk's size sits at byte 16 and its body starts at byte 20. For a 16-byte body
    // the new chunk goes in at byte 36, just before the data chunk.
    const int afterFormat = 20 + qFromLittleEndian<quint32>(d.constData() + 16);
    // Twelve bytes: the id, a size of 3, three data bytes, and the pad byte that keeps the next
    // chunk at an even offset, which a reader must skip.
    d.insert(afterFormat, QByteArray("junk\x03\0\0\0abc\0", 12));
    // The RIFF size counts everything after the first 8 bytes, so it is rewritten to cover the
    // inserted 12.
    qToLittleEndian<quint32>(static_cast<quint32>(d.size() - 8), d.data() + 4);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(d) != d.size())
        return {};
    return path;
}

} // namespace

class TestSoundDecode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameSamplesAsSdl_data();
    void sameSamplesAsSdl();
    void refused_data();
    void refused();

private:
    // A member, so the files written while the data rows are built still exist when the test
    // functions run. They go when the test object is destroyed.
    QTemporaryDir dir_;
};

void TestSoundDecode::sameSamplesAsSdl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("rate");
    const QDir sounds(QStringLiteral(METRIVO_TEST_SOUNDS_DIR));
    const QStringList files = sounds.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    QVERIFY2(files.size() >= 2, "the shipped click files are missing from the build tree");
    // Each shipped file is tried at the mixer rate and at two others, so resampling is checked as
    // well as conversion. The generated files are tried at 48000 only.
    const int rates[] = {48000, 44100, 96000};
    for (const QString &name : files)
        for (int rate : rates)
            QTest::addRow("%s at %d", qPrintable(name), rate) << sounds.filePath(name) << rate;

    QVERIFY(dir_.isValid());
    struct Made
    {
        const char *name;
        int format, channels, rate;
    };
    const Made made[] = {
        {"s16-stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 48000},
        {"u8-mono", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 48000},
        {"u8-stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 48000},
        {"float-stereo", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000},
        {"s24-mono", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 48000},
        {"s32-stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 48000},
        {"float-mono", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 48000},
        {"s16-mono-44k", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100},
        {"s16-4ch", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, 48000},
    };
    // The odd-chunk file below is copied from s16-stereo.wav, so that entry must stay in this
    // list.
    for (const Made &m : made) {
        const QString path =
            writeFile(dir_.filePath(QLatin1String(m.name) + QStringLiteral(".wav")), m.format, m.channels, m.rate);
        QVERIFY2(!path.isEmpty(), m.name);
        QTest::addRow("%s at 48000", m.name) << path << 48000;
    }
    const QString odd = withOddChunk(dir_.filePath(QStringLiteral("s16-stereo.wav")),
                                     dir_.filePath(QStringLiteral("odd-chunk.wav")));
    QVERIFY(!odd.isEmpty());
    QTest::newRow("odd-length chunk before the samples") << odd << 48000;
}

void TestSoundDecode::sameSamplesAsSdl()
{
    QFETCH(QString, path);
    QFETCH(int, rate);
    bool ok = false;
    // SDL's result is the reference, so a row SDL cannot decode fails here instead of being
    // compared.
    const std::vector<float> expected = sdlDecode(path, rate, &ok);
    QVERIFY2(ok, SDL_GetError());
    core::Mixer mixer(rate);
    const std::unique_ptr<core::Sound> sound = core::Sound::fromFile(path, &mixer);
    QVERIFY(sound);
    const std::vector<float> &got = sound->samples().samples;
    // Comparing sizes first keeps the loop inside both vectors. The samples must then match
    // exactly, with no tolerance, and the first differing index is reported.
    QCOMPARE(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] != expected[i])
            QFAIL(qPrintable(QStringLiteral("sample %1: %2, SDL gives %3").arg(i).arg(got[i]).arg(expected[i])));
    }
}

void TestSoundDecode::refused_data()
{
    QTest::addColumn<QString>("path");
    QVERIFY(dir_.isValid());
    // Every row must be refused by both decoders. `refused` checks SDL too, so a file SDL reads
    // cannot pass as refused.
    QTest::newRow("missing") << dir_.filePath(QStringLiteral("none.wav"));
    const QString text = dir_.filePath(QStringLiteral("text.wav"));
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The text begins with RIFF, so a check of the first four bytes alone would not reject it.
    f.write("RIFF but not really a wave file");
    f.close();
    QTest::newRow("not a sound") << text;
    // libsndfile reads AIFF, but a click file is a WAVE file.
    QTest::newRow("AIFF") << writeFile(dir_.filePath(QStringLiteral("aiff.wav")), SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1,
                                       48000);
    // SDL's converter refused a WAVE file whose data chunk is empty.
    QTest::newRow("no samples") << writeFile(dir_.filePath(QStringLiteral("empty.wav")),
                                             SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000, 0);
    QTest::newRow("64-bit float") << writeFile(dir_.filePath(QStringLiteral("double.wav")),
                                               SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 48000);
}

void TestSoundDecode::refused()
{
    QFETCH(QString, path);
    // Starts true, so the check below shows that `sdlDecode` itself reported failure.
    bool sdlReads = true;
    sdlDecode(path, 48000, &sdlReads);
    QVERIFY(!sdlReads);
    core::Mixer mixer(48000);
    QVERIFY(!core::Sound::fromFile(path, &mixer));
}

QTEST_GUILESS_MAIN(TestSoundDecode)
#include "tst_sound_decode.moc"
