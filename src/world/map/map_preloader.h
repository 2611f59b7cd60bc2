#pragma once

#include "world/map/picture_load.h"

#include <QHash>
#include <QJsonObject>
#include <QPixmap>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class FrameClock;

// Loads the pictures of one map (or one atlas) on the loader threads before anything is built
// from them, at most 4 at a time, polling once a frame. Made per load; the pictures it loaded
// stay in memory (and are what MapPictures answers) for as long as it lives, so keep it until
// the build is done.
class map_preloader {
public:
    static constexpr int MAX_PENDING = 4;

    using Validity = std::function<bool()>;
    // Starts a threaded load of a picture path; nullptr when it cannot be started.
    using Starter = std::function<std::shared_ptr<PictureLoad>(const QString& path)>;

    explicit map_preloader(Starter starter = {});

    // The pictures a map shows: its sect pictures, or the chunk, prop and NPC pictures of
    // its matching art; nothing when the map is drawn from generic art.
    static std::optional<QStringList> preload_list(const QJsonObject& map);

    // Answers true once every picture of the map is in memory (at once when the map needs
    // none), false when a load failed or `valid` turned false, after every started load ended.
    QCoro::Task<bool> prepare(const QJsonObject& map, FrameClock& clock, Validity valid);
    QCoro::Task<bool> prepare_paths(const QStringList& paths, FrameClock& clock, Validity valid);

    // The pictures loaded so far, by path.
    const QHash<QString, QPixmap>& resources() const { return _state->resources; }

private:
    struct State {
        Starter starter;
        QHash<QString, QPixmap> resources;
    };
    struct Pending {
        QString path;
        std::shared_ptr<PictureLoad> load;
    };

    static QCoro::Task<bool> _run(std::shared_ptr<State> state, QStringList paths, FrameClock* clock, Validity valid);
    static QCoro::Task<> _drain(std::vector<Pending> pending, FrameClock* clock);

    // Shared with running loads, so a preloader dropped mid-load never leaves them dangling.
    std::shared_ptr<State> _state;
};
