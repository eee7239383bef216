// The clips carried inside the program and the one-channel sound player, on a fake
// output (what was started and stopped), on outputs without an audio device, and on a
// sound server of the test's own.
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "platform/sound_clips.h"
#include "platform/sound_player.h"
#include "platform/wav_format.h"
#include "ui/sound_fakes.h"
#include "ui/sound_recorder.h"
#include "ui/sound_server.h"
#include "ui/wav_check.h"

using namespace korbo::platform;
using korbo::test::CheckWav;
using korbo::test::WavSamples;
using korbo::test::FakeOutput;
using korbo::test::FindHeard;
using korbo::test::HeardSpan;
using korbo::test::SinkRecorder;
using korbo::test::PrivateSoundServer;
using korbo::test::WriteWav;

class SoundClipsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { EnsureSoundResources(); }

    // The ids and sizes the game was made with, written out here rather than taken
    // from the program's own table.
    void clipsHaveTheirExactSizes_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("bytes");
        const int table[][2] = {{105, 27956}, {109, 27496}, {110, 10160}, {112, 22312}, {116, 8460},
                                {117, 8728},  {118, 11684}, {119, 21284}, {121, 29624}, {122, 83092}};
        for (const auto& row : table) QTest::addRow("clip %d", row[0]) << row[0] << row[1];
    }
    void clipsHaveTheirExactSizes() {
        QFETCH(int, id);
        QFETCH(int, bytes);
        QCOMPARE(ResourceClipPath(id), QString(":/sounds/%1.wav").arg(id));
        QFile f(ResourceClipPath(id));
        QVERIFY2(f.open(QIODevice::ReadOnly), "the clip is not in the resources");
        const QByteArray data = f.readAll();
        QCOMPARE(data.size(), bytes);
        const auto wav = CheckWav(data);
        QVERIFY2(wav.error.isEmpty(), qPrintable(wav.error));
        QCOMPARE(wav.samples, (bytes - 44) / 2);
        QVERIFY2(wav.peak > 0.5 && wav.peak < 0.99, "too quiet or clipping");
        QVERIFY2(wav.rms > 0.005, "(nearly) silent");
    }

    void clipsSoundDifferent() {
        const int ids[] = {105, 109, 110, 112, 116, 117, 118, 119, 121, 122};
        QList<QByteArray> pcm;
        for (int id : ids) {
            QFile f(ResourceClipPath(id));
            QVERIFY(f.open(QIODevice::ReadOnly));
            pcm << f.readAll().mid(44, 8000);  // the first 4000 samples of each
        }
        for (int a = 0; a < pcm.size(); ++a)
            for (int b = a + 1; b < pcm.size(); ++b) QVERIFY(pcm[a] != pcm[b]);
    }

    void noOtherClips_data() {
        QTest::addColumn<int>("id");
        for (int id : {0, 104, 106, 111, 120, 123, -105}) QTest::addRow("id %d", id) << id;
    }
    void noOtherClips() {
        QFETCH(int, id);
        QVERIFY(ResourceClipPath(id).isEmpty());
        auto fake = std::make_unique<FakeOutput>();
        FakeOutput* out = fake.get();
        SoundPlayer player(std::move(fake));
        player.PlayResource(id);
        QVERIFY(out->log.isEmpty());
        QVERIFY(!player.Playing());
    }
};

// The WAV header as the output reads it: what it plays, and what it refuses.
class WavHeaderTest : public QObject {
    Q_OBJECT

    struct Fmt {
        quint16 tag = 1, channels = 1;
        quint32 rate = 22050;
        quint16 align = 2, bits = 16;
    };
    // A RIFF/WAVE file: a format chunk (16 bytes, or the 40 of the extensible header with
    // `tag` as its sub-format), `before` (other chunks), then a data chunk that says
    // `claimed` bytes and has `data`.
    static QByteArray Wav(Fmt f, bool extensible, const QByteArray& before, quint32 claimed, const QByteArray& data) {
        QByteArray b;
        auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) b.append(char(v >> (8 * i))); };
        auto u16 = [&](quint16 v) { b.append(char(v)); b.append(char(v >> 8)); };
        b.append("RIFF"); u32(0); b.append("WAVE");
        b.append("fmt "); u32(extensible ? 40 : 16);
        u16(extensible ? 0xFFFE : f.tag); u16(f.channels); u32(f.rate); u32(f.rate * f.align); u16(f.align); u16(f.bits);
        if (extensible) {
            u16(22); u16(f.bits); u32(0); u16(f.tag);
            b.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
        }
        b.append(before);
        b.append("data"); u32(claimed); b.append(data);
        return b;
    }

private slots:
    void readsWhatItPlaysAndRefusesTheRest_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<int>("coding");  // WavCoding
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("bytes");
        const QByteArray d100(100, '\x11');
        const QByteArray list = QByteArray("LIST") + QByteArray("\x05\0\0\0abcde\0", 10);  // odd length, padded
        QTest::addRow("mono 16-bit") << Wav({}, false, {}, 100, d100) << true << int(WavCoding::S16) << 1 << 44 << 100;
        QTest::addRow("a chunk of odd length before the data")
            << Wav({}, false, list, 100, d100) << true << int(WavCoding::S16) << 1 << 58 << 100;
        QTest::addRow("stereo 8-bit") << Wav({1, 2, 11025, 2, 8}, false, {}, 100, d100) << true << int(WavCoding::U8) << 2
                                      << 44 << 100;
        QTest::addRow("extensible float")
            << Wav({3, 2, 48000, 8, 32}, true, {}, 96, d100.left(96)) << true << int(WavCoding::F32) << 2 << 68 << 96;
        QTest::addRow("mu-law") << Wav({7, 1, 8000, 1, 8}, false, {}, 100, d100) << true << int(WavCoding::MuLaw) << 1
                                << 44 << 100;
        QTest::addRow("data said longer than the file: what there is")
            << Wav({}, false, {}, 0x7fffffff, d100) << true << int(WavCoding::S16) << 1 << 44 << 100;
        QTest::addRow("half a frame at the end is left out")
            << Wav({}, false, {}, 101, d100 + 'x') << true << int(WavCoding::S16) << 1 << 44 << 100;
        QTest::addRow("12-bit") << Wav({1, 1, 22050, 2, 12}, false, {}, 100, d100) << false << 0 << 0 << 0 << 0;
        QTest::addRow("ADPCM") << Wav({2, 1, 22050, 2, 16}, false, {}, 100, d100) << false << 0 << 0 << 0 << 0;
        QTest::addRow("no channels") << Wav({1, 0, 22050, 0, 16}, false, {}, 100, d100) << false << 0 << 0 << 0 << 0;
        QTest::addRow("nine channels") << Wav({1, 9, 22050, 18, 16}, false, {}, 100, d100) << false << 0 << 0 << 0 << 0;
        QTest::addRow("block align not the frame") << Wav({1, 1, 22050, 4, 16}, false, {}, 100, d100) << false << 0 << 0
                                                   << 0 << 0;
        QTest::addRow("rate 0") << Wav({1, 1, 0, 2, 16}, false, {}, 100, d100) << false << 0 << 0 << 0 << 0;
        QTest::addRow("a chunk longer than the file")
            << Wav({}, false, QByteArray("junk\xff\xff\xff\x7f", 8), 100, d100) << false << 0 << 0 << 0 << 0;
        QTest::addRow("data before the format") << QByteArray("RIFF\0\0\0\0WAVEdata\x04\0\0\0abcd", 24) << false << 0 << 0
                                                << 0 << 0;
        QTest::addRow("not RIFF") << QByteArray("RIFX\0\0\0\0WAVEfmt ", 16) << false << 0 << 0 << 0 << 0;
        QTest::addRow("empty") << QByteArray() << false << 0 << 0 << 0 << 0;
    }
    void readsWhatItPlaysAndRefusesTheRest() {
        QFETCH(QByteArray, file);
        QFETCH(bool, plays);
        const auto pcm = ReadWavHeader(reinterpret_cast<const unsigned char*>(file.constData()),
                                       static_cast<size_t>(file.size()));
        QCOMPARE(pcm.has_value(), plays);
        if (!plays) return;
        QFETCH(int, coding);
        QFETCH(int, channels);
        QFETCH(int, offset);
        QFETCH(int, bytes);
        QCOMPARE(int(pcm->Coding), coding);
        QCOMPARE(int(pcm->Channels), channels);
        QCOMPARE(int(pcm->DataOffset), offset);
        QCOMPARE(int(pcm->DataBytes), bytes);
    }
};

class SoundPlayerTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString shortWav;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("Sounds"));
        shortWav = WriteWav(dir.filePath("Sounds/short.wav"), 200);
        QVERIFY(!shortWav.isEmpty());
    }

    void oneChannel() {
        auto fake = std::make_unique<FakeOutput>();
        FakeOutput* out = fake.get();
        SoundPlayer player(std::move(fake));
        player.PlayResource(118);
        QVERIFY(player.Playing());
        player.PlayResource(117);
        player.PlayFile(shortWav, false);
        QCOMPARE(out->log, QStringList({"start qrc:/sounds/118.wav", "stop", "start qrc:/sounds/117.wav", "stop",
                                        "start " + QUrl::fromLocalFile(shortWav).toString()}));
        QCOMPARE(player.Current(), QUrl::fromLocalFile(shortWav));
        player.Stop();
        QVERIFY(!player.Playing());
        QCOMPARE(out->log.last(), QString("stop"));
        player.Stop();  // nothing left to stop
        QCOMPARE(out->log.count("stop"), 3);
    }

    void asynchronousPlayReturnsAtOnce() {
        auto fake = std::make_unique<FakeOutput>();
        FakeOutput* out = fake.get();
        SoundPlayer player(std::move(fake));
        QObject scope;  // takes a timer that never fired away with the locals it uses
        bool loopRan = false;
        QTimer::singleShot(0, &scope, [&] { loopRan = true; });
        player.PlayFile(shortWav, false);
        QVERIFY2(!loopRan, "an asynchronous play ran the event loop");
        QVERIFY(player.Playing());
        out->End();
        QVERIFY(!player.Playing());
    }

    void waitingRunsTheEventLoopUntilTheEnd() {
        auto fake = std::make_unique<FakeOutput>();
        FakeOutput* out = fake.get();
        out->endSoon = true;
        SoundPlayer player(std::move(fake));
        QObject scope;  // takes a timer that never fired away with the locals it uses
        bool loopRan = false;
        QTimer::singleShot(0, &scope, [&] { loopRan = true; });
        player.PlayFile(shortWav, true);
        QVERIFY2(loopRan, "the wait did not let events through");
        QVERIFY(!player.Playing());
        QCOMPARE(out->log, QStringList({"start " + QUrl::fromLocalFile(shortWav).toString()}));
    }

    void aNewSoundEndsTheWait() {
        auto fake = std::make_unique<FakeOutput>();
        FakeOutput* out = fake.get();
        SoundPlayer player(std::move(fake));
        // An event handled during the wait plays another sound: the wait gives up, and
        // the new sound keeps playing.
        QObject scope;
        QTimer::singleShot(0, &scope, [&] { player.PlayResource(118); });
        player.PlayFile(shortWav, true);
        QVERIFY(player.Playing());
        QCOMPARE(player.Current(), QUrl("qrc:/sounds/118.wav"));
        QCOMPARE(out->log.last(), QString("start qrc:/sounds/118.wav"));
    }

    // Finishing lets the sound playing end in the event loop, up to the limit given; a
    // sound still playing then is stopped, and with nothing playing there is no wait.
    void finishWaitsForTheEndOrItsLimit_data() {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("endsByItself");
        QTest::addColumn<int>("mostMs");
        QTest::addColumn<bool>("waits");
        QTest::addColumn<QStringList>("log");
        const QString start = "start " + QUrl::fromLocalFile(shortWav).toString();
        QTest::addRow("the sound ends") << true << true << 600000 << true << QStringList{start};
        QTest::addRow("the limit comes first") << true << false << 0 << true << QStringList{start, "stop"};
        QTest::addRow("nothing plays") << false << false << 600000 << false << QStringList{};
    }
    void finishWaitsForTheEndOrItsLimit() {
        QFETCH(bool, playing);
        QFETCH(bool, endsByItself);
        QFETCH(int, mostMs);
        QFETCH(bool, waits);
        QFETCH(QStringList, log);
        auto fake = std::make_unique<FakeOutput>();
        FakeOutput* out = fake.get();
        out->endSoon = endsByItself;
        SoundPlayer player(std::move(fake));
        if (playing) player.PlayFile(shortWav, false);
        QObject scope;  // takes a timer that never fired away with the locals it uses
        bool loopRan = false;
        QTimer::singleShot(0, &scope, [&] { loopRan = true; });
        player.Finish(mostMs);
        QCOMPARE(loopRan, waits);
        QVERIFY(!player.Playing());
        QCOMPARE(out->log, log);
    }

    // A sound whose output ends it while it is being started is not playing, and is not
    // waited for.
    void aSoundEndedWhileStartingIsNotPlaying() {
        auto fake = std::make_unique<FakeOutput>();
        fake->endAtOnce = true;
        SoundPlayer player(std::move(fake));
        player.PlayResource(118);
        QVERIFY(!player.Playing());
        QObject scope;  // takes a timer that never fired away with the locals it uses
        bool loopRan = false;
        QTimer::singleShot(0, &scope, [&] { loopRan = true; });
        player.PlayFile(shortWav, true);
        QVERIFY2(!loopRan, "waited for a sound that had ended");
        QVERIFY(!player.Playing());
    }

    void missingFilesPlayNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("empty") << QString();
        QTest::addRow("no such file") << "/no/such/folder/sound.wav";
        QTest::addRow("a folder") << QDir::tempPath();
        QTest::addRow("name only") << "Winner";
    }
    void missingFilesPlayNothing() {
        QFETCH(QString, path);
        auto fake = std::make_unique<FakeOutput>();
        FakeOutput* out = fake.get();
        SoundPlayer player(std::move(fake));
        player.PlayResource(118);
        QObject scope;  // takes a timer that never fired away with the locals it uses
        bool loopRan = false;
        QTimer::singleShot(0, &scope, [&] { loopRan = true; });
        player.PlayFile(path, true);
        QVERIFY2(!loopRan, "waited for a sound that does not exist");
        QCOMPARE(out->log, QStringList({"start qrc:/sounds/118.wav"}));  // and the clip plays on
        QVERIFY(player.Playing());
    }

    void backslashPathsAreFound() {
        auto fake = std::make_unique<FakeOutput>();
        FakeOutput* out = fake.get();
        SoundPlayer player(std::move(fake));
        player.PlayFile(dir.path() + "\\Sounds\\short.wav", false);
        QCOMPARE(out->log, QStringList({"start " + QUrl::fromLocalFile(shortWav).toString()}));
    }

    void noAudioDevicePlaysNothingAndGoesOn() {
        for (bool silentOutput : {true, false}) {
            auto fake = std::make_unique<FakeOutput>();
            fake->available = false;
            std::unique_ptr<SoundOutput> output = silentOutput ? MakeSilentOutput() : std::move(fake);
            SoundPlayer player(std::move(output));
            QObject scope;  // takes a timer that never fired away with the locals it uses
        bool loopRan = false;
            QTimer::singleShot(0, &scope, [&] { loopRan = true; });
            player.PlayResource(122);
            QVERIFY(!player.Playing());
            player.PlayFile(shortWav, true);
            QVERIFY2(!loopRan, "waited with nothing to play on");
            QVERIFY(!player.Playing());
            player.Stop();
            QCoreApplication::processEvents();
        }
    }

    // The real output on this machine: with a device it plays (and a wait ends with the
    // sound), without one it plays nothing; either way nothing hangs or fails.
    void deviceOutputSurvivesThisMachine() {
        SoundPlayer player;
        player.PlayResource(118);
        player.PlayResource(110);
        player.PlayFile(shortWav, true);
        QVERIFY(!player.Playing());
        player.PlayFile("/no/such/file.wav", true);
        player.Stop();
        auto device = MakeDeviceOutput();
        if (!device->Available()) QVERIFY(!device->Start(QUrl("qrc:/sounds/118.wav")));
    }
};

// The real output playing on a sound server of the test's own, whose sink is recorded:
// what is heard, where it ends, and what becomes of the sounds when the server goes.
class DeviceSoundTest : public QObject {
    Q_OBJECT
    PrivateSoundServer& server_;
    const bool up_;
    QTemporaryDir dir_;
    QString wav_;
    QString silent_;
    SinkRecorder recorder_;

public:
    DeviceSoundTest(PrivateSoundServer& server, bool up) : server_(server), up_(up) {}

private:
    static constexpr int kRate = 22050;
    static constexpr int kFloor = 600;  // of 32768: louder than this is heard

    // Plays `times` times, each play after the last one has ended, as a game repeats a
    // card sound; every play must start and end. False once one has not.
    bool PlayOverAndOver(SoundPlayer& player, const std::function<void()>& play, int times) {
        auto fail = [](const QString& why) {
            QTest::qFail(qPrintable(why), __FILE__, __LINE__);
            return false;
        };
        for (int n = 1; n <= times; ++n) {
            play();
            if (!player.Playing()) return fail(QString("play %1 did not start").arg(n));
            if (!QTest::qWaitFor([&] { return !player.Playing(); }, 10000))
                return fail(QString("play %1 never ended").arg(n));
        }
        return true;
    }

    // What the sink let be heard from recording sample `from` on, once `ms` of it have
    // been recorded.
    std::vector<int16_t> Recorded(qsizetype from, int ms) {
        const qsizetype want = from + static_cast<qsizetype>(ms) * kRate / 1000;
        if (!QTest::qWaitFor([&] { return recorder_.Count() >= want || !recorder_.Running(); }, ms + 20000))
            return {};
        return recorder_.Samples(from);
    }

    bool Restart() {
        recorder_.Stop();
        if (!server_.Start()) return false;
        return recorder_.Start(server_.Address(), server_.Monitor());
    }

    // Plays `path` (a clip when `clip`) and waits for it to be heard; the recorded span.
    HeardSpan PlayAndHear(SoundPlayer& player, const QString& path, int id, qsizetype* mark = nullptr) {
        const qsizetype from = recorder_.Count();
        if (mark) *mark = from;
        id ? player.PlayResource(id) : player.PlayFile(path, false);
        if (!QTest::qWaitFor([&] { return !player.Playing(); }, 20000)) return {};
        const auto own = WavSamples(path);
        const auto heard = Recorded(from, static_cast<int>(own.size() * 1000 / kRate) + 300);
        return FindHeard(heard.data(), static_cast<qsizetype>(heard.size()), kFloor);
    }

private slots:
    void initTestCase() {
        if (!up_) QSKIP(qPrintable("no sound server of its own: " + server_.Why()));
        QVERIFY(dir_.isValid());
        wav_ = WriteWav(dir_.filePath("turn.wav"), 150);
        QVERIFY(!wav_.isEmpty());
        QVERIFY2(MakeDeviceOutput()->Available(), "the server is not seen");
        QVERIFY2(recorder_.Start(server_.Address(), server_.Monitor()), qPrintable(recorder_.Why()));
    }
    void cleanupTestCase() { recorder_.Stop(); }

    // Each clip and each WAV file shipped with the program is heard to its last sample:
    // the end heard lies no more than 20 ms before the sound's own.
    void everySoundIsHeardToItsEnd_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("id");
        for (const auto& c : kResourceClips) QTest::addRow("clip %d", c.Id) << ResourceClipPath(c.Id) << c.Id;
        const QDir sounds(QCoreApplication::applicationDirPath() + "/shipped/Sounds");
        for (const QString& name : sounds.entryList({"*.wav"}, QDir::Files, QDir::Name))
            QTest::addRow("%s", qPrintable(name)) << sounds.filePath(name) << 0;
    }
    void everySoundIsHeardToItsEnd() {
        QFETCH(QString, path);
        QFETCH(int, id);
        const auto own = WavSamples(path);
        QVERIFY2(!own.empty(), "not a 16-bit mono WAV");
        const HeardSpan mine = FindHeard(own.data(), static_cast<qsizetype>(own.size()), kFloor);
        QVERIFY2(!mine.Empty(), "a silent sound");
        SoundPlayer player;
        const HeardSpan heard = PlayAndHear(player, path, id);
        QVERIFY2(!heard.Empty(), "nothing was heard");
        const double lost = mine.Ms() - heard.Ms();
        QVERIFY2(lost <= 20, qPrintable(QString("the last %1 ms of %2 ms were not heard").arg(lost).arg(mine.Ms())));
    }

    // A file that is no WAV it can play (damaged, cut short, another coding) plays
    // nothing, and a wait for it returns at once; the sound playing is stopped as by any
    // new sound.
    void aFileItCannotPlayPlaysNothing() {
        const QString bad = dir_.filePath("bad.wav");
        {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QFile good(wav_);
            QVERIFY(good.open(QIODevice::ReadOnly));
            QByteArray b = good.readAll();
            b[20] = 2;  // ADPCM
            f.write(b);
        }
        SoundPlayer player;
        QObject scope;  // takes a timer that never fired away with the locals it uses
        bool loopRan = false;
        QTimer::singleShot(0, &scope, [&] { loopRan = true; });
        player.PlayFile(bad, true);
        QVERIFY(!loopRan);
        QVERIFY(!player.Playing());
        PlayOverAndOver(player, [&] { player.PlayFile(wav_, false); }, 1);
    }

    // One channel: a new sound cuts the one playing off at once; nothing of the old one
    // is heard once the new one (here silence) has begun.
    void aNewSoundCutsTheLastOneOff() {
        const QString quiet = WriteWav(dir_.filePath("quiet.wav"), 600, 0);
        QVERIFY(!quiet.isEmpty());
        SoundPlayer player;
        const qsizetype from = recorder_.Count();
        player.PlayResource(122);  // 1.9 s
        // As soon as it is heard, the silent sound takes its place.
        QVERIFY(QTest::qWaitFor([&] {
            const auto s = recorder_.Samples(from);
            return !FindHeard(s.data(), static_cast<qsizetype>(s.size()), kFloor).Empty();
        }, 10000));
        player.PlayFile(quiet, false);
        QVERIFY(QTest::qWaitFor([&] { return !player.Playing(); }, 10000));
        const auto heard = Recorded(from, 2500);
        const HeardSpan span = FindHeard(heard.data(), static_cast<qsizetype>(heard.size()), kFloor);
        QVERIFY(!span.Empty());
        QVERIFY2(span.Ms() < 1000, qPrintable(QString("clip 122 went on for %1 ms").arg(span.Ms())));
    }

    // "Play and wait" returns once the sound has been heard whole: the program may end
    // right after it, as it does after the exit sound.
    void aWaitEndsWithTheSoundHeardWhole() {
        const QString path = ResourceClipPath(121);
        const QString copy = dir_.filePath("loser.wav");
        QFile::remove(copy);
        QVERIFY(QFile::copy(path, copy));
        const auto own = WavSamples(copy);
        const HeardSpan mine = FindHeard(own.data(), static_cast<qsizetype>(own.size()), kFloor);
        const qsizetype from = recorder_.Count();
        {
            SoundPlayer player;
            player.PlayFile(copy, true);
            QVERIFY(!player.Playing());
        }  // the output and its connection go, as at the program's end
        const auto heard = Recorded(from, static_cast<int>(own.size() * 1000 / kRate) + 300);
        const HeardSpan span = FindHeard(heard.data(), static_cast<qsizetype>(heard.size()), kFloor);
        QVERIFY2(!span.Empty(), "nothing was heard");
        QVERIFY2(mine.Ms() - span.Ms() <= 20,
                 qPrintable(QString("the last %1 ms were not heard").arg(mine.Ms() - span.Ms())));
    }

    void everyPlayOfARepeatedSoundEnds_data() {
        QTest::addColumn<bool>("file");
        QTest::addRow("clip 118") << false;
        QTest::addRow("a WAV file") << true;
    }
    void everyPlayOfARepeatedSoundEnds() {
        QFETCH(bool, file);
        SoundPlayer player;
        PlayOverAndOver(player, [&] { file ? player.PlayFile(wav_, false) : player.PlayResource(118); }, 10);
    }

    // A play started before the last one has ended cuts it off, however often.
    void aRepeatedSoundCutsOffItsLastPlay() {
        SoundPlayer player;
        for (int n = 1; n <= 15; ++n) {
            player.PlayResource(122);
            QVERIFY(player.Playing());
            QCoreApplication::processEvents();
        }
        PlayOverAndOver(player, [&] { player.PlayResource(118); }, 3);
    }

    // The server goes at a bad moment for the sound playing and comes back: the sound
    // playing ends with it, no call hangs, and the next sounds are heard again.
    void soundsComeBackWithTheServer_data() {
        QTest::addColumn<QString>("when");
        QTest::addRow("while idle") << "idle";
        QTest::addRow("in the middle of a sound") << "mid-sound";
        QTest::addRow("right after a play") << "after a play";
        QTest::addRow("during a burst of plays") << "burst";
    }
    void soundsComeBackWithTheServer() {
        QFETCH(QString, when);
        SoundPlayer player;
        if (!PlayOverAndOver(player, [&] { player.PlayResource(118); }, 1)) return;
        if (when == "mid-sound") {
            const qsizetype from = recorder_.Count();
            player.PlayResource(122);
            QVERIFY(QTest::qWaitFor([&] {
                const auto s = recorder_.Samples(from);
                return !FindHeard(s.data(), static_cast<qsizetype>(s.size()), kFloor).Empty();
            }, 10000));
        } else if (when == "after a play") {
            player.PlayResource(122);
        }
        if (when == "burst") {
            for (int n = 0; n < 40; ++n) {
                if (n == 10) server_.Stop();
                player.PlayResource(n % 2 ? 116 : 118);
                QCoreApplication::processEvents();
            }
        } else {
            server_.Stop();
        }
        // With the server gone the sound playing ends, and a wait returns at once.
        QTRY_VERIFY_WITH_TIMEOUT(!player.Playing(), 10000);
        player.PlayFile(wav_, true);
        QVERIFY(!player.Playing());
        QVERIFY2(Restart(), qPrintable(server_.Why()));
        // Heard again once the output has found the server.
        HeardSpan heard;
        QTRY_VERIFY_WITH_TIMEOUT(!(heard = PlayAndHear(player, ResourceClipPath(118), 118)).Empty(), 20000);
        if (!PlayOverAndOver(player, [&] { player.PlayResource(118); }, 3)) return;
        PlayOverAndOver(player, [&] { player.PlayFile(wav_, false); }, 3);
    }

    // Last, as it takes the server away. Without a server nothing plays and a wait
    // returns at once; a server started after the program is found and heard.
    void aServerStartedLaterIsFound() {
        recorder_.Stop();
        server_.Stop();
        SoundPlayer player;
        auto probe = MakeDeviceOutput();
        QTRY_VERIFY_WITH_TIMEOUT(!probe->Available(), 10000);
        auto waitReturnsAtOnce = [&] {
            QObject scope;  // takes a timer that never fired away with the locals it uses
            bool loopRan = false;
            QTimer::singleShot(0, &scope, [&] { loopRan = true; });
            player.PlayFile(wav_, true);
            return !loopRan && !player.Playing();
        };
        QTRY_VERIFY_WITH_TIMEOUT(waitReturnsAtOnce(), 10000);
        QVERIFY2(Restart(), qPrintable(server_.Why()));
        HeardSpan heard;
        QTRY_VERIFY_WITH_TIMEOUT(!(heard = PlayAndHear(player, ResourceClipPath(118), 118)).Empty(), 20000);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 0;
    // The real output goes to a server of the test's own, never to the machine's sound:
    // PulseAudio, then PipeWire's PulseAudio server.
    bool first = true;
    for (auto kind : {PrivateSoundServer::Kind::PulseAudio, PrivateSoundServer::Kind::PipeWire}) {
        PrivateSoundServer server(kind);
        const bool serverUp = server.Start();
        // Without it, an address where no server is.
        qputenv("PULSE_SERVER", serverUp ? server.Address() : "unix:/nonexistent/native");
        if (first) {
            first = false;
            SoundClipsTest clips;
            status |= QTest::qExec(&clips, argc, argv);
            WavHeaderTest header;
            status |= QTest::qExec(&header, argc, argv);
            SoundPlayerTest player;
            status |= QTest::qExec(&player, argc, argv);
        }
        qInfo("Sound server: %s", qPrintable(server.Name()));
        DeviceSoundTest t(server, serverUp);
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "test_platform_sounds.moc"
