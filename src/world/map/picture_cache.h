#pragma once

#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

class FrameClock;
class QThreadPool;

// Pictures of the world, keyed by resource path, decoded on loader threads so that no frame
// waits for a file. Callers ask every frame until the picture is there; there is no callback.
// The cache is bounded: when it grows past its limit it drops pictures that nothing else
// holds before ones still drawn somewhere, the least recently used first. A picture that
// arrived in this frame counts as held: its caller is about to take it, and dropping it
// would only start its load again. A path that could
// not be loaded is remembered and never tried again, so a missing sheet costs nothing per
// frame. Main thread only, apart from the decode jobs it starts.
class PictureCache {
public:
    struct Limits {
        int cached = 64;              // pictures kept
        int in_flight = 16;           // loads running at once
        int collected_per_frame = 4;  // finished loads taken in a frame
    };

    PictureCache(Limits limits, FrameClock& clock, QThreadPool& pool);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The cache the world's pictures share (combat sheets and others), on the application's
    // frame clock and the global thread pool; it lives for the run.
    static PictureCache& shared();

    // The picture of a path, or a null picture while it loads or when it cannot be had; asking
    // for a picture that is neither cached nor loading starts its load when there is room.
    QPixmap texture(const QString& path);
    // Marks a cached picture as used in this frame; nothing for a path that is not cached.
    void touch(const QString& path);

    bool is_cached(const QString& path) const { return _cached.contains(path); }
    bool is_loading(const QString& path) const;
    bool has_failed(const QString& path) const { return _failed.contains(path); }
    int cached_count() const { return int(_cached.size()); }
    int loading_count() const { return int(_loads.size()); }
    // Bytes of the cached pictures.
    qint64 held_bytes() const;

private:
    struct Load;
    struct Entry {
        QPixmap picture;
        qint64 last_use = 0;
        qint64 arrival_frame = 0;
        quint64 arrival = 0;
    };

    qint64 _frame() const;
    void _collect();
    void _take_finished();
    void _drop_excess();
    void _request(const QString& path);

    Limits _limits;
    FrameClock& _clock;
    QThreadPool& _pool;
    QHash<QString, Entry> _cached;
    std::vector<std::shared_ptr<Load>> _loads;
    QSet<QString> _failed;
    qint64 _collected_frame = -1;
    quint64 _arrivals = 0;
};
