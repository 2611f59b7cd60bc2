/*
 * Works out which pictures a map needs and loads them under a frame-by-frame poll. prepare() turns
 * the map into a path list and hands it on to _run(), which keeps a few loads going, turns each
 * finished image into a pixmap and stores it both in the shared state and in MapPictures. When a
 * load fails or the caller's check turns false, _drain() waits out the loads still running before
 * the answer is false.
 */
#include "world/map/map_preloader.h"

#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "world/map/map_art.h"
#include "world/map/map_ids.h"
#include "world/map/map_pictures.h"
#include "world/map/picture_decode.h"
#include "world/map/sect_map_art.h"

#include <QJsonArray>

namespace {

QCoro::Task<bool> answer(bool value)
{
    co_return value;
}

void append_once(QStringList& paths, const QString& path)
{
    if (!path.isEmpty() && !paths.contains(path)) {
        paths.append(path);
    }
}

}  // namespace

map_preloader::map_preloader(Starter starter)
    : _state(std::make_shared<State>(State{starter ? std::move(starter) : Starter(&PictureDecode::start), {}}))
{
}

std::optional<QStringList> map_preloader::preload_list(const QJsonObject& map)
{
    if (map_ids::is_sect(json::text(map, "id"))) {
        return sect_map_art::texture_paths(map);
    }
    const QJsonObject entry = map_art::matching_entry(map);
    if (entry.isEmpty()) {
        // No list at all means generic art, which prepare() answers with true; an empty list would
        // still go through _run().
        return std::nullopt;
    }
    QStringList paths;
    for (const QJsonValue& chunk : json::array(entry, "chunks")) {
        paths.append(json::text(chunk.toObject(), "path"));
    }
    for (const QJsonValue& value : json::array(entry, "props")) {
        const QJsonObject prop = value.toObject();
        const QString image = json::text(prop, "image");
        append_once(paths, image.isEmpty() ? map_art::prop_picture(json::text(prop, "kind")) : image);
    }
    for (const QJsonValue& npc : json::array(entry, "npcs")) {
        append_once(paths, json::text(npc.toObject(), "image"));
    }
    return paths;
}

QCoro::Task<bool> map_preloader::prepare(const QJsonObject& map, FrameClock& clock, Validity valid)
{
    const std::optional<QStringList> paths = preload_list(map);
    return paths ? prepare_paths(*paths, clock, std::move(valid)) : answer(true);
}

QCoro::Task<bool> map_preloader::prepare_paths(const QStringList& paths, FrameClock& clock, Validity valid)
{
    // The run gets its own copy of the list and of the state pointer, as prepare()'s list is gone
    // when the run resumes after a wait; the clock is passed by plain pointer and has to outlive
    // the run.
    return _run(_state, paths, &clock, std::move(valid));
}

QCoro::Task<bool> map_preloader::_run(std::shared_ptr<State> state, QStringList paths, FrameClock* clock,
                                      Validity valid)
{
    std::vector<Pending> pending;
    while (!paths.isEmpty() || !pending.empty()) {
        if (!valid()) {
            co_await _drain(std::move(pending), clock);
            co_return false;
        }
        while (pending.size() < MAX_PENDING && !paths.isEmpty()) {
            const QString path = paths.takeFirst();
            std::shared_ptr<PictureLoad> load = state->starter(path);
            if (!load) {
                co_await _drain(std::move(pending), clock);
                co_return false;
            }
            pending.push_back({path, std::move(load)});
        }
        for (auto it = pending.begin(); it != pending.end();) {
            const PictureLoad::Status status = it->load->status();
            if (status == PictureLoad::Status::loading) {
                ++it;
                continue;
            }
            if (status == PictureLoad::Status::failed) {
                // The failed load has already ended, so only the others are left to drain.
                pending.erase(it);
                co_await _drain(std::move(pending), clock);
                co_return false;
            }
            // Pixmaps are made here, on the main thread; the loader thread only decoded.
            const QPixmap picture = QPixmap::fromImage(it->load->take());
            // This copy keeps the picture alive: MapPictures drops a picture that it alone holds
            // on its next get() or share().
            state->resources.insert(it->path, picture);
            MapPictures::share(it->path, picture);
            it = pending.erase(it);
        }
        co_await clock->wait_frames(1);
    }
    // Asked again because the caller's check may have turned false during the last wait.
    co_return valid();
}

QCoro::Task<> map_preloader::_drain(std::vector<Pending> pending, FrameClock* clock)
{
    // A load is never abandoned while its thread still runs; what it brings is discarded.
    while (true) {
        // Ended loads leave the list whether they succeeded or not; with none pending the drain
        // ends without waiting a frame.
        std::erase_if(pending, [](const Pending& entry) {
            if (entry.load->status() == PictureLoad::Status::loading) {
                return false;
            }
            entry.load->take();
            return true;
        });
        if (pending.empty()) {
            co_return;
        }
        co_await clock->wait_frames(1);
    }
}
