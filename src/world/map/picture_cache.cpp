#include "world/map/picture_cache.h"

#include "core/frame_clock.h"
#include "core/resource_fs.h"
#include "world/map/map_pictures.h"

#include <QImage>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <tuple>

// One decode on a loader thread. The job owns a share of it, so a load outlives a cache that
// is destroyed meanwhile; the image is written before the status and read only after it.
struct PictureCache::Load {
    enum class Status { loading, decoded, no_picture, failed };

    QString path;
    QImage image;
    std::atomic<Status> status{Status::loading};

    void run()
    {
        const std::optional<QByteArray> bytes = ResourceFs::instance().read(path);
        if (!bytes) {
            status.store(Status::failed, std::memory_order_release);
            return;
        }
        // Converting here leaves only a cheap wrap into a pixmap for the main thread.
        image = QImage::fromData(*bytes).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        status.store(image.isNull() ? Status::no_picture : Status::decoded, std::memory_order_release);
    }
};

PictureCache::PictureCache(Limits limits, FrameClock& clock, QThreadPool& pool)
    : _limits(limits), _clock(clock), _pool(pool)
{
}

PictureCache::~PictureCache() = default;

PictureCache& PictureCache::shared()
{
    static PictureCache* cache = new PictureCache(Limits{}, FrameClock::instance(), *QThreadPool::globalInstance());
    return *cache;
}

qint64 PictureCache::_frame() const
{
    return _clock.frame_count();
}

QPixmap PictureCache::texture(const QString& path)
{
    _collect();
    if (path.isEmpty() || _failed.contains(path)) {
        return {};
    }
    const auto cached = _cached.find(path);
    if (cached != _cached.end()) {
        cached->last_use = _frame();
        return cached->picture;
    }
    if (!is_loading(path) && int(_loads.size()) < _limits.in_flight) {
        _request(path);
    }
    return {};
}

void PictureCache::touch(const QString& path)
{
    const auto cached = _cached.find(path);
    if (cached != _cached.end()) {
        cached->last_use = _frame();
    }
}

bool PictureCache::is_loading(const QString& path) const
{
    return std::any_of(_loads.begin(), _loads.end(), [&](const auto& load) { return load->path == path; });
}

void PictureCache::_request(const QString& path)
{
    // A path that leaves the resource root is refused outright.
    if (ResourceFs::normalized(path).isEmpty()) {
        _failed.insert(path);
        return;
    }
    auto load = std::make_shared<Load>();
    load->path = path;
    _loads.push_back(load);
    _pool.start([load] { load->run(); });
}

void PictureCache::_collect()
{
    // However many callers ask in a frame, finished loads are taken once.
    const qint64 frame = _frame();
    if (frame == _collected_frame) {
        return;
    }
    _collected_frame = frame;
    _take_finished();
    _drop_excess();
}

void PictureCache::_take_finished()
{
    int counted = 0;
    for (auto it = _loads.begin(); it != _loads.end() && counted < _limits.collected_per_frame;) {
        Load& load = **it;
        switch (load.status.load(std::memory_order_acquire)) {
            case Load::Status::loading:
                ++it;
                continue;
            case Load::Status::decoded:
                _cached.insert(load.path,
                               Entry{QPixmap::fromImage(std::move(load.image)), _frame(), _frame(), _arrivals++});
                ++counted;
                break;
            case Load::Status::no_picture:
                _failed.insert(load.path);
                ++counted;
                break;
            case Load::Status::failed:
                // An unreadable file is cheap to note, so it does not use up the frame's share.
                _failed.insert(load.path);
                break;
        }
        it = _loads.erase(it);
    }
}

void PictureCache::_drop_excess()
{
    while (_cached.size() > _limits.cached) {
        // Idle pictures go first (only the cache holds them), then the least recently used,
        // then the earliest to arrive.
        auto order = [frame = _frame()](const Entry& entry) {
            const bool held = !entry.picture.isDetached() || entry.arrival_frame == frame;
            return std::tuple(held, entry.last_use, entry.arrival);
        };
        auto victim = _cached.begin();
        for (auto it = _cached.begin(); it != _cached.end(); ++it) {
            if (order(*it) < order(*victim)) {
                victim = it;
            }
        }
        _cached.erase(victim);
    }
}

qint64 PictureCache::held_bytes() const
{
    qint64 bytes = 0;
    for (const Entry& entry : _cached) bytes += MapPictures::bytes_of(entry.picture);
    return bytes;
}
