// The sound player's figures on a sound server of its own (PulseAudio or PipeWire's
// PulseAudio server, a null sink whose monitor is recorded): how much of each sound's end
// is lost, what is heard of a sound after the next one starts, when "play and wait"
// returns, how long each play, stop and wait holds the caller while the server is killed
// at bad moments, how soon sound is heard after the server comes back, what happens with
// no server at all, and the delay from a play to its first sound.
//
//   bench_sound_output [--server pulseaudio|pipewire] [--tries N] [--only PARTS]
//
// PARTS: a comma-separated choice of clips, channel, wait, first, kills, returns, noserver
// (all by default).
//
// Figures to read, not a test. A call that holds the caller for more than 3 s is counted
// as a hang and ends the run.
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/sound_clips.h"
#include "platform/sound_player.h"
#include "ui/sound_fakes.h"
#include "ui/sound_recorder.h"
#include "ui/sound_server.h"
#include "ui/wav_check.h"

using namespace korbo::platform;
using namespace korbo::test;

namespace {

constexpr int kRate = 22050;
constexpr int kFloor = 600;

PrivateSoundServer* gServer = nullptr;
SinkRecorder gRec;

// The watchdog: a call still running 3 s after it began is a hang.
std::atomic<qint64> gCallSince{0};
std::atomic<const char*> gCallName{""};
QElapsedTimer gClock;

struct Stats {
    double most = 0, sum = 0;
    int n = 0;
    void Add(double v) { most = std::max(most, v), sum += v, ++n; }
    double Mean() const { return n ? sum / n : 0; }
};

// Runs one call of the player, timed.
double Timed(const char* name, const std::function<void()>& call) {
    gCallName = name;
    const qint64 t0 = gClock.nsecsElapsed();
    gCallSince = t0 + 1;
    call();
    gCallSince = 0;
    return (gClock.nsecsElapsed() - t0) / 1e6;
}

HeardSpan Span(const std::vector<int16_t>& s) { return FindHeard(s.data(), static_cast<qsizetype>(s.size()), kFloor); }

std::vector<int16_t> Recorded(qsizetype from, int ms) {
    const qsizetype want = from + static_cast<qsizetype>(ms) * kRate / 1000;
    (void)QTest::qWaitFor([&] { return gRec.Count() >= want || !gRec.Running(); }, ms + 20000);
    return gRec.Samples(from);
}

bool Restart() {
    gRec.Stop();
    if (!gServer->Start()) {
        std::fprintf(stderr, "the server does not start: %s\n", qPrintable(gServer->Why()));
        return false;
    }
    return gRec.Start(gServer->Address(), gServer->Monitor());
}

void ClipEnds() {
    std::printf("\n1. Clip end lost (ms; the end heard before the sound's own end)\n");
    QStringList paths;
    QList<int> ids;
    for (const auto& c : kResourceClips) paths << ResourceClipPath(c.Id), ids << c.Id;
    const QDir sounds(QCoreApplication::applicationDirPath() + "/shipped/Sounds");
    for (const QString& name : sounds.entryList({"*.wav"}, QDir::Files, QDir::Name))
        paths << sounds.filePath(name), ids << 0;
    Stats lost;
    SoundPlayer player;
    for (int i = 0; i < paths.size(); ++i) {
        const auto own = WavSamples(paths[i]);
        const HeardSpan mine = Span(own);
        const qsizetype from = gRec.Count();
        Timed("play", [&] { ids[i] ? player.PlayResource(ids[i]) : player.PlayFile(paths[i], false); });
        (void)QTest::qWaitFor([&] { return !player.Playing(); }, 20000);
        const HeardSpan heard = Span(Recorded(from, static_cast<int>(own.size() * 1000 / kRate) + 400));
        const double l = mine.Ms() - heard.Ms();
        lost.Add(l);
        std::printf("   %-28s own %7.1f ms  heard %7.1f ms  lost %6.1f ms\n",
                    qPrintable(QFileInfo(paths[i]).fileName()), mine.Ms(), heard.Ms(), l);
    }
    std::printf("   most lost %.1f ms, mean %.1f ms over %d sounds\n", lost.most, lost.Mean(), lost.n);
}

void OneChannel(const QString& quiet, int tries) {
    std::printf("\n2. One channel: old sound heard after the call that starts the next (ms)\n");
    Stats tail;
    SoundPlayer player;
    for (int t = 0; t < tries; ++t) {
        const qsizetype from = gRec.Count();
        player.PlayResource(122);
        (void)QTest::qWaitFor([&] { return !Span(gRec.Samples(from)).Empty(); }, 10000);
        QTest::qWait(100 + 20 * t % 200);
        const qsizetype at = gRec.Count();
        player.PlayFile(quiet, false);
        (void)QTest::qWaitFor([&] { return !player.Playing(); }, 10000);
        const HeardSpan s = Span(Recorded(from, 2500));
        tail.Add((s.last - (at - from)) * 1000.0 / kRate);
    }
    std::printf("   tail after the call: most %.1f ms, mean %.1f ms (%d tries; includes the recorder's lag)\n",
                tail.most, tail.Mean(), tail.n);
}

void Waits(const QString& dir, int tries) {
    std::printf("\n3./7. Play and wait (clip 121 as a file), the player gone right after it (ms)\n");
    const QString copy = dir + "/wait.wav";
    QFile::copy(ResourceClipPath(121), copy);
    const auto own = WavSamples(copy);
    const HeardSpan mine = Span(own);
    Stats lost, held;
    for (int t = 0; t < tries; ++t) {
        const qsizetype from = gRec.Count();
        {
            SoundPlayer player;
            QElapsedTimer w;
            w.start();
            player.PlayFile(copy, true);
            held.Add(w.nsecsElapsed() / 1e6 - own.size() * 1000.0 / kRate);
        }  // the output goes, as at the program's end
        const HeardSpan s = Span(Recorded(from, static_cast<int>(own.size() * 1000 / kRate) + 400));
        lost.Add(mine.Ms() - s.Ms());
    }
    std::printf("   heard whole with the player gone right after: most lost %.1f ms, mean %.1f ms\n", lost.most,
                lost.Mean());
    std::printf("   the wait beyond the sound's own length: most %.1f ms, mean %.1f ms (%d tries)\n", held.most,
                held.Mean(), held.n);
}

void FirstSound(int tries) {
    std::printf("\n8. Delay from the play call to the first sound heard (ms; includes the recorder's lag)\n");
    Stats delay;
    SoundPlayer player;
    for (int t = 0; t < tries; ++t) {
        QTest::qWait(50 + 13 * t % 60);
        const qsizetype from = gRec.Count();
        player.PlayResource(118);
        (void)QTest::qWaitFor([&] { return !player.Playing(); }, 10000);
        const HeardSpan s = Span(Recorded(from, 800));
        if (!s.Empty()) delay.Add(s.first * 1000.0 / kRate);
    }
    std::printf("   most %.1f ms, mean %.1f ms over %d plays\n", delay.most, delay.Mean(), delay.n);
}

// Heard again after the server's return: from the return until the start of the first
// play that really plays (clip 122 still playing 300 ms after it began; a play the output
// refuses or loses ends at once), which the recording must then have. The time is taken
// at the call: the null sink renders in large blocks while idle, so the recording can
// lag by more than a second.
double HeardAgainMs(SoundPlayer& player) {
    QElapsedTimer back;
    back.start();
    const qsizetype from = gRec.Count();
    qint64 started = -1;
    while (back.elapsed() < 20000) {
        if (started >= 0 && player.Playing() && back.elapsed() - started >= 300) {
            const bool heard = QTest::qWaitFor([&] { return !Span(gRec.Samples(from)).Empty(); }, 10000);
            player.Stop();
            return heard ? static_cast<double>(started) : -1;
        }
        if (!player.Playing()) {
            started = back.elapsed();
            Timed("play", [&] { player.PlayResource(122); });
        }
        QTest::qWait(5);
    }
    return -1;
}

void Kills(int tries, const QString& wav) {
    std::printf("\n4. The server killed: longest call (ms) and hangs, %d tries each\n", tries);
    const char* names[] = {"mid-sound", "within 2 ms of a play", "during plays every 4 ms", "while idle"};
    for (int k = 0; k < 4; ++k) {
        Stats call;
        int back = 0;
        for (int t = 0; t < tries; ++t) {
            SoundPlayer player;
            auto timed = [&](const char* n, const std::function<void()>& f) { call.Add(Timed(n, f)); };
            if (k == 0) {
                const qsizetype from = gRec.Count();
                timed("play", [&] { player.PlayResource(122); });
                (void)QTest::qWaitFor([&] { return !Span(gRec.Samples(from)).Empty(); }, 5000);
                QTest::qWait(t * 37 % 300);
                gServer->Stop();
            } else if (k == 1) {
                timed("play", [&] { player.PlayResource(122); });
                std::this_thread::sleep_for(std::chrono::microseconds(t * 100 % 2000));
                gServer->Stop();
            } else if (k == 2) {
                for (int n = 0; n < 60; ++n) {
                    if (n == 10 + t % 20) gServer->Stop();
                    timed("play", [&] { n % 3 == 2 ? player.PlayFile(wav, false) : player.PlayResource(n % 2 ? 116 : 118); });
                    QTest::qWait(4);
                }
            } else {
                QTest::qWait(50);
                gServer->Stop();
            }
            // Plays, stops and waits while it is gone.
            for (int n = 0; n < 5; ++n) {
                timed("play", [&] { player.PlayResource(118); });
                timed("stop", [&] { player.Stop(); });
                timed("wait", [&] { player.PlayFile(wav, true); });
                QTest::qWait(2);
            }
            if (!Restart()) return;
            if (HeardAgainMs(player) >= 0) ++back;
        }
        std::printf("   %-26s longest call %6.2f ms, mean %.3f ms over %d calls; hangs 0; heard again after %d of %d\n",
                    names[k], call.most, call.Mean(), call.n, back, tries);
    }
}

void Returns(int tries) {
    std::printf("\n5. The server back after an absence: from its return to the first play that plays (ms)\n");
    for (double away : {0.5, 2.0, 5.0}) {
        Stats heard;
        int missed = 0;
        for (int t = 0; t < tries; ++t) {
            SoundPlayer player;
            player.PlayResource(118);
            (void)QTest::qWaitFor([&] { return !player.Playing(); }, 5000);
            gServer->Stop();
            QTest::qWait(static_cast<int>(away * 1000));
            if (!Restart()) return;
            const double ms = HeardAgainMs(player);
            if (ms < 0) ++missed; else heard.Add(ms);
        }
        std::printf("   away %.1f s: most %.0f ms, mean %.0f ms, never %d of %d\n", away, heard.most, heard.Mean(),
                    missed, tries);
    }
    Stats heard;
    int missed = 0;
    for (int t = 0; t < tries; ++t) {
        gRec.Stop();
        gServer->Stop();
        SoundPlayer player;
        QTest::qWait(1000);
        if (!Restart()) return;
        const double ms = HeardAgainMs(player);
        if (ms < 0) ++missed; else heard.Add(ms);
    }
    std::printf("   started after the program: most %.0f ms, mean %.0f ms, never %d of %d\n", heard.most,
                heard.Mean(), missed, tries);
}

void NoServer(const QString& wav, int tries) {
    std::printf("\n6. No server at all: the calls and the player's end (ms)\n");
    gRec.Stop();
    gServer->Stop();
    Stats play, wait, made, gone;
    for (int t = 0; t < tries; ++t) {
        SoundPlayer* player = nullptr;
        made.Add(Timed("make", [&] { player = new SoundPlayer; }));
        QTest::qWait(300);
        play.Add(Timed("play", [&] { player->PlayResource(118); }));
        wait.Add(Timed("wait", [&] { player->PlayFile(wav, true); }));
        Timed("exit", [&] { player->Finish(5000); });
        gone.Add(Timed("end", [&] { delete player; }));
    }
    std::printf("   made %.2f ms, play %.2f ms, play and wait %.2f ms, gone %.2f ms (longest of %d)\n", made.most,
                play.most, wait.most, gone.most, tries);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    gClock.start();
    auto kind = PrivateSoundServer::Kind::PulseAudio;
    int tries = 20;
    QStringList only = {"clips", "channel", "wait", "first", "kills", "returns", "noserver"};
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        if (a == "--server" && i + 1 < argc) kind = QByteArray(argv[++i]) == "pipewire" ? PrivateSoundServer::Kind::PipeWire : kind;
        else if (a == "--tries" && i + 1 < argc) tries = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc) only = QString::fromLocal8Bit(argv[++i]).split(',');
    }
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const qint64 since = gCallSince;
            if (since && gClock.nsecsElapsed() - since > 3000000000LL) {
                std::printf("HANG: a %s call has held the caller for 3 s\n", gCallName.load());
                std::fflush(stdout);
                std::_Exit(3);
            }
        }
    }).detach();
    PrivateSoundServer server(kind);
    gServer = &server;
    if (!server.Start()) {
        std::fprintf(stderr, "no sound server: %s\n", qPrintable(server.Why()));
        return 1;
    }
    qputenv("PULSE_SERVER", server.Address());
    if (!gRec.Start(server.Address(), server.Monitor())) return 1;
    QTemporaryDir dir;
    const QString wav = WriteWav(dir.filePath("turn.wav"), 150);
    const QString quiet = WriteWav(dir.filePath("quiet.wav"), 600, 0);
    std::printf("Sound output on %s, %d tries\n", qPrintable(server.Name()), tries);
    auto part = [&](const char* name, const std::function<void()>& run) {
        if (!only.contains(name)) return;
        run();
        std::fflush(stdout);
    };
    part("clips", [] { ClipEnds(); });
    part("channel", [&] { OneChannel(quiet, std::min(tries, 10)); });
    part("wait", [&] { Waits(dir.path(), std::min(tries, 10)); });
    part("first", [&] { FirstSound(tries); });
    part("kills", [&] { Kills(tries, wav); });
    part("returns", [&] { Returns(std::max(1, tries / 5)); });
    part("noserver", [&] { NoServer(wav, std::min(tries, 10)); });
    // A sound thread that libpulse left spinning shows here as processor time far beyond
    // the run's own.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("\nprocessor time of the run: %.1f s in %.1f s\n",
                u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6,
                gClock.elapsed() / 1000.0);
    return 0;
}
