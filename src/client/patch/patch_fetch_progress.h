#pragma once

#include <QString>

// The download line of the segmented patch downloader: the smoothed speed, sampled at most
// once a second with weight 0.4 on the new sample, and the captions the overlay shows.
class PatchFetchProgress {
public:
    static constexpr double SAMPLE_MSEC = 1000.0;
    static constexpr double WEIGHT = 0.4;
    static constexpr double SHOWN_SPEED = 1024.0;
    static constexpr double MIB = 1048576.0;

    // The bytes at hand when a download starts; the next sample measures from here.
    void restart(qint64 bytes, double now_ms);
    // Takes a speed sample when a second or more passed since the last one.
    void sample(qint64 bytes, double now_ms);
    // Bytes per second; 0 before the first sample.
    double speed() const { return _speed; }

    // "正在下载更新 1.5 / 8.0 MB · 0.6 MB/s"; the speed only above 1024 bytes per second.
    static QString download_caption(qint64 bytes, qint64 total, double speed);
    // The server-busy pause, with the seconds left rounded up.
    static QString queue_caption(double left_ms);

private:
    qint64 _bytes = 0;
    double _time_ms = 0.0;
    double _speed = 0.0;
};
