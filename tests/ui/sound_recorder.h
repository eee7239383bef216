// Records what a test's own sound server lets be heard: its null sink's monitor, as mono
// 16-bit samples at 22050 Hz (the clips' own format), read in 10 ms pieces on a thread of
// its own. Sample n of the recording was heard n / 22050 s after the recording began, so
// where a sound starts and ends is read off the samples, not off a clock.
#pragma once

#include <pulse/error.h>
#include <pulse/simple.h>

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace korbo::test {

class SinkRecorder {
public:
    SinkRecorder() = default;
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;
    ~SinkRecorder() { Stop(); }

    // Starts recording `source` on the server at `address`; false with Why() when it
    // cannot. Recording goes on until Stop() or the server goes away.
    bool Start(const QByteArray& address, const QByteArray& source) {
        Stop();
        const pa_sample_spec spec{PA_SAMPLE_S16LE, 22050, 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.fragsize = 441;  // 10 ms
        int error = 0;
        conn_ = pa_simple_new(address.constData(), "sound test", PA_STREAM_RECORD, source.constData(), "monitor",
                              &spec, nullptr, &attr, &error);
        if (!conn_) {
            why_ = QString::fromLocal8Bit(pa_strerror(error));
            return false;
        }
        running_ = true;
        thread_ = std::thread([this] {
            std::vector<int16_t> piece(220);
            while (running_) {
                int err = 0;
                if (pa_simple_read(conn_, piece.data(), piece.size() * 2, &err) < 0) break;
                std::lock_guard<std::mutex> lock(mutex_);
                samples_.insert(samples_.end(), piece.begin(), piece.end());
            }
            running_ = false;
        });
        return true;
    }

    void Stop() {
        running_ = false;
        if (thread_.joinable()) thread_.join();
        if (conn_) pa_simple_free(conn_);
        conn_ = nullptr;
    }

    bool Running() const { return running_; }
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
    pa_simple* conn_ = nullptr;
    std::thread thread_;
    std::atomic<bool> running_{false};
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
