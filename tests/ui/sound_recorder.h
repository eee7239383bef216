// Records what a test's own sound server lets be heard: its null sink's monitor, as mono
// 16-bit samples at 22050 Hz (the clips' own format), read in 10 ms pieces on libpulse's
// threaded main loop. Sample n of the recording was heard n / 22050 s after the recording
// began, so where a sound starts and ends is read off the samples, not off a clock.
#pragma once

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace korbo::test {

class SinkRecorder {
public:
    SinkRecorder() = default;
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;
    ~SinkRecorder() { Stop(); }

    // Starts recording `source` on the server at `address`; false with Why() when it
    // cannot. Recording goes on until Stop() or the server goes away. Waits (20 s at most)
    // until the recording runs.
    bool Start(const QByteArray& address, const QByteArray& source) {
        Stop();
        loop_ = pa_threaded_mainloop_new();
        if (!loop_) return Fail("no main loop");
        pa_threaded_mainloop_lock(loop_);
        if (pa_threaded_mainloop_start(loop_) < 0) {
            pa_threaded_mainloop_unlock(loop_);
            return Fail("the main loop does not start");
        }
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "sound test recorder");
        pa_context_set_state_callback(context_, &SinkRecorder::Signal, this);
        bool ok = pa_context_connect(context_, address.constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
        const QDeadlineTimer limit(20000);
        while (ok && pa_context_get_state(context_) != PA_CONTEXT_READY) {
            ok = PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) && !limit.hasExpired();
            if (ok) WaitALittle();
        }
        if (ok) {
            const pa_sample_spec spec{PA_SAMPLE_S16LE, 22050, 1};
            stream_ = pa_stream_new(context_, "monitor", &spec, nullptr);
            pa_stream_set_state_callback(stream_, &SinkRecorder::Signal, this);
            pa_stream_set_read_callback(stream_, &SinkRecorder::OnRead, this);
            pa_buffer_attr attr{};
            attr.maxlength = static_cast<uint32_t>(-1);
            attr.fragsize = 441;  // 10 ms
            ok = pa_stream_connect_record(stream_, source.constData(), &attr, PA_STREAM_ADJUST_LATENCY) >= 0;
            while (ok && pa_stream_get_state(stream_) != PA_STREAM_READY) {
                ok = PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)) && !limit.hasExpired();
                if (ok) WaitALittle();
            }
        }
        if (!ok) why_ = QString::fromLocal8Bit(pa_strerror(pa_context_errno(context_)));
        pa_threaded_mainloop_unlock(loop_);
        if (!ok) Stop();
        return ok;
    }

    // Ends the recording; never waits on the server.
    void Stop() {
        if (!loop_) return;
        pa_threaded_mainloop_lock(loop_);
        if (stream_) {
            pa_stream_set_read_callback(stream_, nullptr, nullptr);
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
        pa_threaded_mainloop_unlock(loop_);
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }

    // Recording now: started, and its server still there.
    bool Running() const {
        if (!loop_) return false;
        pa_threaded_mainloop_lock(loop_);
        const bool on = stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY;
        pa_threaded_mainloop_unlock(loop_);
        return on;
    }
    qsizetype Count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<qsizetype>(samples_.size());
    }
    std::vector<int16_t> Samples(qsizetype from = 0) const {
        std::lock_guard<std::mutex> lock(mutex_);
        if (from >= static_cast<qsizetype>(samples_.size())) return {};
        return {samples_.begin() + from, samples_.end()};
    }
    QString Why() const { return why_; }

private:
    bool Fail(const QString& why) {
        why_ = why;
        Stop();
        return false;
    }
    // With the loop's lock held: until the connection or the stream changes its state.
    void WaitALittle() { pa_threaded_mainloop_wait(loop_); }

    static void Signal(pa_context*, void* self) { pa_threaded_mainloop_signal(static_cast<SinkRecorder*>(self)->loop_, 0); }
    static void Signal(pa_stream*, void* self) { pa_threaded_mainloop_signal(static_cast<SinkRecorder*>(self)->loop_, 0); }
    static void OnRead(pa_stream* s, size_t, void* self) {
        auto* r = static_cast<SinkRecorder*>(self);
        const void* data = nullptr;
        size_t bytes = 0;
        while (pa_stream_readable_size(s) > 0 && pa_stream_peek(s, &data, &bytes) >= 0 && bytes > 0) {
            std::lock_guard<std::mutex> lock(r->mutex_);
            const size_t n = bytes / 2;
            if (data) {
                const auto* v = static_cast<const int16_t*>(data);
                r->samples_.insert(r->samples_.end(), v, v + n);
            } else {
                r->samples_.insert(r->samples_.end(), n, 0);  // a hole: silence
            }
            pa_stream_drop(s);
        }
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<int16_t> samples_;
    QString why_;
};

// Where sound is heard in `s`: the first and last sample louder than `floor` (of 32768),
// or {-1, -1} for silence.
struct HeardSpan {
    qsizetype first = -1;
    qsizetype last = -1;
    bool Empty() const { return first < 0; }
    double Ms() const { return Empty() ? 0 : (last - first + 1) * 1000.0 / 22050; }
};

inline HeardSpan FindHeard(const int16_t* s, qsizetype n, int floor) {
    HeardSpan span;
    for (qsizetype i = 0; i < n; ++i)
        if (std::abs(s[i]) > floor) {
            if (span.first < 0) span.first = i;
            span.last = i;
        }
    return span;
}

}  // namespace korbo::test
