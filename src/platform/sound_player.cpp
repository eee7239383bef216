#include "platform/sound_player.h"

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

#include "platform/data_file.h"
#include "platform/sound_clips.h"
#include "platform/wav_format.h"

// Outside any namespace, as the resource system requires.
static void InitKorboClips() { Q_INIT_RESOURCE(korbo_clips); }

namespace korbo::platform {

void EnsureSoundResources() {
    static const bool done = (InitKorboClips(), true);
    (void)done;
}

QString ResourceClipPath(int id) {
    if (ResourceClipBytes(id) == 0) return {};
    return QStringLiteral(":/sounds/%1.wav").arg(id);
}

namespace {

// The samples of a WAV file or clip as they are kept while they play.
struct Sound {
    QByteArray bytes;  // the whole file; the samples are a part of it
    WavPcm pcm;
};

std::optional<Sound> ReadSound(const QUrl& source) {
    const QString path = source.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + source.path()
                                                                 : source.toLocalFile();
    QFile f(path);
    // A sound larger than this is not a sound the game plays; it is refused, not loaded.
    constexpr qint64 kMostBytes = 256LL * 1024 * 1024;
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMostBytes) return std::nullopt;
    Sound s;
    s.bytes = f.readAll();
    const auto pcm = ReadWavHeader(reinterpret_cast<const unsigned char*>(s.bytes.constData()),
                                   static_cast<size_t>(s.bytes.size()));
    if (!pcm) return std::nullopt;
    s.pcm = *pcm;
    return s;
}

// How long a WAV file plays, from its header; 0 when the header is not one we know.
// Only the wait uses it, as a limit in case the output never reports the end.
qint64 WavDurationMs(const QUrl& source) {
    const auto s = ReadSound(source);
    if (!s || s->pcm.FrameBytes == 0) return 0;
    return static_cast<qint64>(s->pcm.DataBytes / s->pcm.FrameBytes) * 1000 / s->pcm.Rate;
}

pa_sample_format_t PulseFormat(WavCoding c) {
    switch (c) {
        case WavCoding::U8: return PA_SAMPLE_U8;
        case WavCoding::S16: return PA_SAMPLE_S16LE;
        case WavCoding::S24: return PA_SAMPLE_S24LE;
        case WavCoding::S32: return PA_SAMPLE_S32LE;
        case WavCoding::F32: return PA_SAMPLE_FLOAT32LE;
        case WavCoding::ALaw: return PA_SAMPLE_ALAW;
        case WavCoding::MuLaw: return PA_SAMPLE_ULAW;
    }
    return PA_SAMPLE_INVALID;
}

// The output on the desktop's sound server (PulseAudio, or PipeWire's PulseAudio server),
// through libpulse's asynchronous API on a thread of its own.
//
// The table's thread never takes the main loop's lock and never waits on the server: it
// puts the sound it wants into `Wanted` under a mutex of its own (held for a copy, never
// across a call into libpulse) and wakes the sound thread through an eventfd. The sound
// thread connects, plays, drains and reconnects, and tells the table's thread of a
// sound's end through a queued call. So a server that dies, hangs or is not there at all
// never holds up a play, a stop or a wait.
class PulseOutput final : public SoundOutput {
public:
    PulseOutput() { StartEngine(); }

    ~PulseOutput() override { EndEngine(); }

    // Connected to a server now, or making the first connection. Read without a lock: it
    // may be a moment old, which only means one sound more or less is silent.
    bool Available() const override {
        auto* self = const_cast<PulseOutput*>(this);
        self->ReplaceIfStuck();
        if (!running_) return false;
        if (shared_->maybe.load()) return true;
        self->Post();  // lets a sound thread that no longer answers be found out
        return false;
    }

    bool Start(const QUrl& source) override {
        Stop();
        if (!Available()) return false;
        std::optional<Sound> sound;
        if (source.scheme() == QLatin1String("qrc")) {
            // Clips are kept once read: the card sounds come often.
            auto it = clips_.find(source);
            if (it == clips_.end()) {
                auto read = ReadSound(source);
                if (!read) return false;
                it = clips_.insert(source, *read);
            }
            sound = *it;
        } else {
            sound = ReadSound(source);
        }
        if (!sound) return false;
        playing_ = ++lastId_;
        shared_->Hand(Wanted{playing_, std::move(*sound)});
        Post();
        return true;
    }

    void Stop() override {
        if (!playing_) return;
        playing_ = 0;
        if (running_) {
            shared_->Hand(Wanted{});
            Post();
        }
        emit Finished();
    }

private:
    struct Wanted {
        quint64 id = 0;  // 0: silence
        Sound sound;
    };

    // What the two threads share. The sound thread's callbacks get it as their user data.
    struct Shared {
        std::mutex ownerMutex;         // held only to read or clear `owner`
        PulseOutput* owner = nullptr;  // reached only through queued calls on its thread
        QByteArray clientName;
        int wake = -1;
        pa_threaded_mainloop* loop = nullptr;
        pa_io_event* wakeEvent = nullptr;
        pa_time_event* retry = nullptr;
        std::atomic<bool> ready{false};
        std::atomic<quint64> taken{0};  // the last wake-up the sound thread has answered
        std::atomic<bool> closed{false};  // Shutdown has run
        // True until a connection fails, then again once one is made: sounds asked for
        // while the first connection is being made wait for it.
        std::atomic<bool> maybe{true};

        std::mutex mutex;  // guards `wanted`, `fresh`, `posted` and `quit` only
        Wanted wanted;
        bool fresh = false;
        quint64 posted = 0;
        bool quit = false;

        // The sound thread's own.
        pa_context* context = nullptr;
        pa_stream* stream = nullptr;
        pa_operation* drain = nullptr;
        quint64 playingId = 0;
        Sound playing;
        size_t written = 0;
        bool closing = false;

        // Table's thread: hand over the sound wanted now (Post wakes the sound thread).
        void Hand(Wanted w) {
            std::lock_guard<std::mutex> lock(mutex);
            wanted = std::move(w);
            fresh = true;
        }

        // Sound thread from here on.
        void Shutdown() {
            closing = true;
            EndStream();
            DropContext();
        }

        void Ended(quint64 id) {
            if (!id) return;
            std::lock_guard<std::mutex> lock(ownerMutex);
            if (!owner) return;  // the output has let this thread go
            QMetaObject::invokeMethod(
                owner, [to = owner, id] { to->OnEnded(id); }, Qt::QueuedConnection);
        }

        void EndStream() {
            if (drain) {
                pa_operation_cancel(drain);
                pa_operation_unref(drain);
                drain = nullptr;
            }
            if (stream) {
                pa_stream_set_state_callback(stream, nullptr, nullptr);
                pa_stream_set_write_callback(stream, nullptr, nullptr);
                // Disconnecting removes it from the server at once: no tail is heard.
                if (pa_stream_get_state(stream) == PA_STREAM_READY || pa_stream_get_state(stream) == PA_STREAM_CREATING)
                    pa_stream_disconnect(stream);
                pa_stream_unref(stream);
                stream = nullptr;
            }
            playing = {};
            written = 0;
        }

        // The sound playing is over (played out, failed, or its server gone).
        void Finish() {
            const quint64 id = playingId;
            playingId = 0;
            EndStream();
            Ended(id);
        }

        void DropContext() {
            ready = false;
            if (!context) return;
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
        }

        void Connect() {
            DropContext();
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
            pa_proplist* props = pa_proplist_new();
            pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, clientName.constData());
            context = pa_context_new_with_proplist(api, clientName.constData(), props);
            pa_proplist_free(props);
            if (context) {
                pa_context_set_state_callback(context, &Shared::OnContextState, this);
                // No server is started for us: the desktop starts its own.
                if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) return;
                DropContext();
            }
            maybe = false;
            Finish();
            RetryLater();
        }

        // Looks for the server again soon: it is back within this of its return.
        void RetryLater() {
            if (closing) return;
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
            timeval tv;
            pa_gettimeofday(&tv);
            pa_timeval_add(&tv, 200 * PA_USEC_PER_MSEC);
            api->time_restart(retry, &tv);
        }

        void TakeWanted() {
            uint64_t count;
            while (read(wake, &count, sizeof count) > 0) {
            }
            Wanted w;
            bool quitting;
            {
                std::lock_guard<std::mutex> lock(mutex);
                taken = posted;
                quitting = quit;
            }
            if (quitting) {
                Shutdown();
                closed = true;
                return;
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (!fresh) return;
                fresh = false;
                w = std::move(wanted);
                wanted = {};
            }
            // One channel: whatever plays is cut off, silently (the table's thread has
            // ended it already).
            playingId = 0;
            EndStream();
            if (!w.id || closing) return;
            playingId = w.id;
            playing = std::move(w.sound);
            if (playing.pcm.DataBytes == 0) return Finish();
            if (ready) return StartStream();
            // Asked for while the first connection is being made: it plays once that is
            // made, and ends if it fails.
            if (!context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) Finish();
        }

        void StartStream() {
            pa_sample_spec spec{PulseFormat(playing.pcm.Coding), playing.pcm.Rate,
                                static_cast<uint8_t>(playing.pcm.Channels)};
            if (!pa_sample_spec_valid(&spec)) return Finish();
            pa_proplist* props = pa_proplist_new();
            pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
            stream = pa_stream_new_with_proplist(context, "sound", &spec, nullptr, props);
            pa_proplist_free(props);
            if (!stream) return Finish();
            pa_stream_set_state_callback(stream, &Shared::OnStreamState, this);
            pa_stream_set_write_callback(stream, &Shared::OnWritable, this);
            // A short buffer: the first sound comes soon after the call.
            pa_buffer_attr attr;
            attr.maxlength = static_cast<uint32_t>(-1);
            attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(50 * PA_USEC_PER_MSEC, &spec));
            attr.prebuf = static_cast<uint32_t>(-1);
            attr.minreq = static_cast<uint32_t>(-1);
            attr.fragsize = static_cast<uint32_t>(-1);
            if (pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
                Finish();
        }

        void Feed(size_t room) {
            const size_t left = playing.pcm.DataBytes - written;
            if (left > 0) {
                size_t n = std::min(room, left);
                n -= n % playing.pcm.FrameBytes;
                if (n == 0) n = std::min(left, static_cast<size_t>(playing.pcm.FrameBytes));
                const char* from = playing.bytes.constData() + playing.pcm.DataOffset + written;
                if (pa_stream_write(stream, from, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return Finish();
                written += n;
            }
            if (written < playing.pcm.DataBytes || drain) return;
            // All is sent: the end is when the server has played it out, not before.
            pa_stream_set_write_callback(stream, nullptr, nullptr);
            drain = pa_stream_drain(stream, &Shared::OnDrained, this);
            if (!drain) Finish();
        }

        static void OnWake(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* self) {
            static_cast<Shared*>(self)->TakeWanted();
        }
        static void OnRetry(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
            auto* s = static_cast<Shared*>(self);
            if (!s->closing) s->Connect();
        }
        static void OnContextState(pa_context* c, void* self) {
            auto* s = static_cast<Shared*>(self);
            switch (pa_context_get_state(c)) {
                case PA_CONTEXT_READY:
                    s->ready = true;
                    s->maybe = true;
                    if (s->playingId && !s->stream) s->StartStream();
                    break;
                case PA_CONTEXT_FAILED:
                case PA_CONTEXT_TERMINATED:
                    // The server is gone: the sound playing has ended, and it is looked for again.
                    s->ready = false;
                    s->maybe = false;
                    s->Finish();
                    s->RetryLater();
                    break;
                default:
                    break;
            }
        }
        static void OnStreamState(pa_stream* st, void* self) {
            auto* s = static_cast<Shared*>(self);
            if (st != s->stream) return;
            const pa_stream_state_t state = pa_stream_get_state(st);
            if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) s->Finish();
        }
        static void OnWritable(pa_stream* st, size_t room, void* self) {
            auto* s = static_cast<Shared*>(self);
            if (st == s->stream) s->Feed(room);
        }
        static void OnDrained(pa_stream* st, int, void* self) {
            auto* s = static_cast<Shared*>(self);
            if (st != s->stream) return;
            pa_operation_unref(s->drain);
            s->drain = nullptr;
            s->Finish();
        }
    };

    void StartEngine() {
        running_ = false;
        unanswered_ = false;
        shared_ = std::make_shared<Shared>();
        shared_->owner = this;
        shared_->clientName = QCoreApplication::applicationName().toUtf8();
        if (shared_->clientName.isEmpty()) shared_->clientName = "KorboNET";
        shared_->wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        shared_->loop = pa_threaded_mainloop_new();
        if (shared_->wake < 0 || !shared_->loop) return;
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(shared_->loop);
        // Set up before the thread runs, so without its lock.
        shared_->wakeEvent = api->io_new(api, shared_->wake, PA_IO_EVENT_INPUT, &Shared::OnWake, shared_.get());
        shared_->retry = api->time_new(api, nullptr, &Shared::OnRetry, shared_.get());
        ScheduleNow(api, shared_->retry);
        if (pa_threaded_mainloop_start(shared_->loop) < 0) return;
        running_ = true;
    }

    // Ends the sound thread, its stream and its connection, waiting for that a moment at
    // most; a thread that does not answer is let go.
    void EndEngine() {
        if (running_) {
            {
                std::lock_guard<std::mutex> lock(shared_->mutex);
                shared_->quit = true;
            }
            Post();
            QDeadlineTimer limit(kAnswerMs);
            while (!shared_->closed && !limit.hasExpired()) QThread::usleep(200);
            if (!shared_->closed) return Abandon();
            pa_threaded_mainloop_stop(shared_->loop);
        }
        if (shared_->loop) {
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(shared_->loop);
            if (shared_->wakeEvent) api->io_free(shared_->wakeEvent);
            if (shared_->retry) api->time_free(shared_->retry);
            pa_threaded_mainloop_free(shared_->loop);
        }
        if (shared_->wake >= 0) close(shared_->wake);
        shared_.reset();
    }

    // libpulse 16 can spin for ever inside its own code when a server dies in a rare
    // moment (a pending shared ring buffer at the connection's end), holding the main
    // loop. Such a thread is never waited for again: it keeps its main loop, and reports
    // nothing more to this output.
    void Abandon() {
        {
            std::lock_guard<std::mutex> lock(shared_->ownerMutex);
            shared_->owner = nullptr;
        }
        new std::shared_ptr<Shared>(shared_);  // intentionally kept for the rest of the run
        shared_.reset();
        running_ = false;
    }

    // Wakes the sound thread, noting when a wake-up began to go unanswered.
    void Post() {
        if (!running_) return;
        quint64 n;
        {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            n = ++shared_->posted;
        }
        if (!unanswered_ && shared_->taken.load() + 1 >= n) {
            unanswered_ = true;
            unansweredSince_.start();
        }
        const uint64_t one = 1;
        // Never blocks: the counter cannot fill up with the reads that follow.
        [[maybe_unused]] const ssize_t w = write(shared_->wake, &one, sizeof one);
    }

    // A sound thread that has not answered a wake-up for a second is stuck: a new one
    // takes its place.
    void ReplaceIfStuck() {
        if (!running_ || !unanswered_) return;
        quint64 posted;
        {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            posted = shared_->posted;
        }
        if (shared_->taken.load() >= posted) {
            unanswered_ = false;
            return;
        }
        if (unansweredSince_.elapsed() < kStuckMs) return;
        Abandon();
        StartEngine();
    }

    static constexpr int kAnswerMs = 300;   // the end waits this long for the sound thread
    static constexpr int kStuckMs = 1000;   // a wake-up unanswered this long: stuck

    static void ScheduleNow(pa_mainloop_api* api, pa_time_event* e) {
        timeval tv;
        api->time_restart(e, pa_gettimeofday(&tv));
    }

    // Table's thread: the sound thread says sound `id` has ended.
    void OnEnded(quint64 id) {
        if (id != playing_) return;  // stopped or replaced meanwhile
        playing_ = 0;
        emit Finished();
    }

    std::shared_ptr<Shared> shared_;
    bool running_ = false;
    bool unanswered_ = false;  // a wake-up not yet answered ...
    QElapsedTimer unansweredSince_;  // ... since then
    quint64 playing_ = 0;  // the sound started here and not yet ended
    quint64 lastId_ = 0;
    QHash<QUrl, Sound> clips_;
};

class SilentOutput final : public SoundOutput {
public:
    bool Available() const override { return false; }
    bool Start(const QUrl&) override { return false; }
    void Stop() override {}
};

}  // namespace

std::unique_ptr<SoundOutput> MakeDeviceOutput() { return std::make_unique<PulseOutput>(); }
std::unique_ptr<SoundOutput> MakeSilentOutput() { return std::make_unique<SilentOutput>(); }

SoundPlayer::SoundPlayer(QObject* parent) : SoundPlayer(MakeDeviceOutput(), parent) {}

SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutput> output, QObject* parent) : QObject(parent) {
    EnsureSoundResources();
    UseOutput(std::move(output));
}

SoundPlayer::~SoundPlayer() {
    disconnect(output_.get(), nullptr, this, nullptr);
    output_->Stop();
}

void SoundPlayer::UseOutput(std::unique_ptr<SoundOutput> output) {
    if (output_) {
        Stop();
        disconnect(output_.get(), nullptr, this, nullptr);
    }
    output_ = output ? std::move(output) : MakeSilentOutput();
    connect(output_.get(), &SoundOutput::Finished, this, &SoundPlayer::OnFinished);
}

void SoundPlayer::Start(const QUrl& source) {
    Stop();  // one channel: whatever plays now is cut off
    ++started_;
    current_ = source;
    // Playing before the output is asked, so that a sound it ends while starting (a sound
    // server that has gone) is over when this returns.
    playing_ = output_->Available();
    if (playing_ && !output_->Start(source)) playing_ = false;
}

void SoundPlayer::OnFinished() { playing_ = false; }

void SoundPlayer::PlayResource(int id) {
    const QString path = ResourceClipPath(id);
    if (path.isEmpty() || !QFile::exists(path)) return;
    Start(QUrl(QStringLiteral("qrc") + path));
}

void SoundPlayer::PlayFile(const QString& path, bool waitUntilEnd) {
    // Sound names written on another system may use backslashes.
    QString file = path;
    if (!QFileInfo::exists(file)) file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(file);
    if (path.isEmpty() || !IsPlainFile(file)) return;
    Start(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (waitUntilEnd) Finish(600000);
}

void SoundPlayer::Finish(int mostMs) {
    if (!playing_) return;
    // Wait in the event loop, so that the window repaints and other events are handled
    // meanwhile. The wait ends when this sound ends, is stopped or is replaced by
    // another; a limit a little beyond the file's own length covers an output that
    // never reports the end.
    const quint64 mine = started_;
    QEventLoop loop;
    QMetaObject::Connection done = connect(output_.get(), &SoundOutput::Finished, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    const qint64 length = WavDurationMs(current_);
    limit.start(static_cast<int>(std::min<qint64>(length > 0 ? length + 1500 : 30000, std::max(mostMs, 0))));
    while (playing_ && started_ == mine && limit.isActive()) loop.exec();
    disconnect(done);
    if (started_ == mine && playing_) Stop();
}

void SoundPlayer::Stop() {
    if (!playing_) return;
    playing_ = false;
    output_->Stop();
}

}  // namespace korbo::platform
