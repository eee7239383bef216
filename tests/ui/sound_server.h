// A sound server of the test's own with one null sink "test_sink", listening on a socket
// in a temporary folder, so that the program's real output has somewhere to play without
// touching the machine's sound: PulseAudio, or PipeWire with its PulseAudio server and its
// session manager (on a private D-Bus of its own). Where the server is not installed
// (scripts/install-deps brings both) the tests that need it are skipped.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <list>

namespace korbo::test {

class PrivateSoundServer {
public:
    enum class Kind { PulseAudio, PipeWire };

    explicit PrivateSoundServer(Kind kind = Kind::PulseAudio) : kind_(kind) {}
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;
    ~PrivateSoundServer() { Stop(); }

    Kind Which() const { return kind_; }
    QString Name() const { return kind_ == Kind::PulseAudio ? "PulseAudio" : "PipeWire"; }

    // Where a client finds it, for PULSE_SERVER. Set before the first client connects.
    QByteArray Address() const {
        return "unix:" + dir_.filePath(kind_ == Kind::PulseAudio ? "native" : "pulse/native").toLocal8Bit();
    }
    // The source that hears what the sink plays.
    static QByteArray Monitor() { return "test_sink.monitor"; }

    // Starts the server and waits until it takes clients and plays on its sink; false,
    // with Why(), when it cannot be had here.
    bool Start() {
        Stop();
        if (!dir_.isValid()) return Fail("no temporary folder");
        return kind_ == Kind::PulseAudio ? StartPulseAudio() : StartPipeWire();
    }

    // Ends the server at once, as a sound server that goes away does.
    void Stop() {
        for (auto it = procs_.rbegin(); it != procs_.rend(); ++it) {
            if (it->state() == QProcess::NotRunning) continue;
            it->kill();
            it->waitForFinished(10000);
        }
        procs_.clear();
    }

    QString Why() const { return why_; }

private:
    QProcessEnvironment Env() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir_.path());
        env.insert("XDG_RUNTIME_DIR", dir_.path());
        env.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir_.filePath("bus"));
        env.remove("DISPLAY");
        env.remove("PULSE_SERVER");
        return env;
    }

    // Starts `exe` with `args`, its output into `log` (a pipe nobody reads would fill up
    // and stop the server).
    QProcess* Run(const QString& exe, const QStringList& args, const QString& log) {
        QProcess& p = procs_.emplace_back();
        p.setProcessEnvironment(Env());
        p.setStandardOutputFile(log.isEmpty() ? QProcess::nullDevice() : log);
        p.setStandardErrorFile(log.isEmpty() ? QProcess::nullDevice() : log, QIODevice::Append);
        p.start(exe, args);
        return p.waitForStarted(10000) ? &p : nullptr;
    }

    bool AllRunning() const {
        for (const auto& p : procs_)
            if (p.state() != QProcess::Running) return false;
        return true;
    }

    // Waits until `ready` or a process ends or 20 s have gone; looks between short waits
    // on the first process.
    template <typename Ready>
    bool WaitUntil(Ready ready, const QString& what) {
        const QDeadlineTimer limit(20000);
        while (!ready()) {
            if (!AllRunning() || limit.hasExpired()) {
                QFile log(dir_.filePath("server.log"));
                return Fail(what + ": " + (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(800)) : QString()));
            }
            procs_.front().waitForFinished(20);
        }
        return true;
    }

    bool StartPulseAudio() {
        const QString exe = QStandardPaths::findExecutable("pulseaudio");
        if (exe.isEmpty()) return Fail("no pulseaudio on this machine (scripts/install-deps)");
        const QString logPath = dir_.filePath("server.log");
        QFile::remove(logPath);
        if (!Run(exe, {"--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
                       "--log-target=file:" + logPath, "--log-level=info", "-L", "module-null-sink sink_name=test_sink",
                       "-L", "module-native-protocol-unix socket=" + dir_.filePath("native") + " auth-anonymous=1"},
                 {}))
            return Fail("pulseaudio does not start");
        // Its log says when the start-up is complete; a server that ends before has failed.
        return WaitUntil(
            [&] {
                QFile file(logPath);
                return file.open(QIODevice::ReadOnly) && file.readAll().contains("Daemon startup complete");
            },
            "pulseaudio did not come up");
    }

    bool StartPipeWire() {
        QStringList exes;
        for (const char* name : {"dbus-daemon", "pipewire", "wireplumber", "pipewire-pulse", "pactl"}) {
            exes << QStandardPaths::findExecutable(name);
            if (exes.last().isEmpty()) return Fail(QString("no %1 on this machine (scripts/install-deps)").arg(name));
        }
        // The null sink, made by PipeWire itself as it starts.
        const QString conf = dir_.filePath("config/pipewire/pipewire.conf.d");
        QDir().mkpath(conf);
        QFile sink(conf + "/test-sink.conf");
        if (!sink.open(QIODevice::WriteOnly) ||
            sink.write("context.objects = [ { factory = adapter args = { factory.name = support.null-audio-sink\n"
                       "  node.name = test_sink media.class = Audio/Sink audio.position = [ FL FR ] } } ]\n") < 0)
            return Fail("cannot write PipeWire's configuration");
        sink.close();
        // What a killed server left behind.
        for (const char* stale : {"bus", "pipewire-0", "pipewire-0.lock", "pipewire-0-manager", "pipewire-0-manager.lock",
                                  "pulse/native", "pulse/pid"})
            QFile::remove(dir_.filePath(stale));
        const QString log = dir_.filePath("server.log");
        if (!Run(exes[0], {"--session", "--nofork", "--address=unix:path=" + dir_.filePath("bus")}, log))
            return Fail("dbus-daemon does not start");
        if (!WaitUntil([&] { return QFile::exists(dir_.filePath("bus")); }, "the private D-Bus did not come up"))
            return false;
        for (int i = 1; i <= 3; ++i)
            if (!Run(exes[i], {}, log)) return Fail(exes[i] + " does not start");
        // Ready when the session manager has made the null sink the default one: then a
        // stream is linked to it as it starts.
        return WaitUntil(
            [&] {
                QProcess info;
                QProcessEnvironment env = Env();
                env.insert("PULSE_SERVER", QString::fromLocal8Bit(Address()));
                info.setProcessEnvironment(env);
                info.start(exes[4], {"info"});
                return info.waitForFinished(5000) && info.readAllStandardOutput().contains("Default Sink: test_sink");
            },
            "PipeWire did not come up");
    }

    bool Fail(const QString& why) {
        why_ = why;
        Stop();
        return false;
    }

    Kind kind_;
    QTemporaryDir dir_;
    std::list<QProcess> procs_;
    QString why_;
};

}  // namespace korbo::test
