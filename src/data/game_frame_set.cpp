/*
 * Reads a frame set's description and its pictures through ResourceFs, then picks the picture to
 * show for an elapsed time. All frames are loaded up front, so looped_frame does no file access.
 */
#include "data/game_frame_set.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"

#include <QJsonArray>
#include <cmath>

GameFrameSet GameFrameSet::load(const QString& path)
{
    GameFrameSet set;
    const QString file = ResourceFs::normalized(path) + ".json";
    if (!ResourceFs::instance().exists(file)) {
        return set;
    }
    const QString folder = file.section('/', 0, -2);
    const QJsonObject animations = ResourceFs::instance().read_json_object(file).value("animations").toObject();
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        const QJsonObject record = it.value().toObject();
        Animation animation;
        animation.speed = json::number(record, "speed", animation.speed);
        for (const QJsonValue& name : record.value("frames").toArray()) {
            const QImage frame = ResourceFs::instance().read_image(folder + "/" + name.toString());
            if (!frame.isNull()) {
                animation.frames << frame;
            }
        }
        // An animation whose pictures all failed is still added, so has() can be true while
        // looped_frame returns a null image.
        set.add(it.key(), animation);
    }
    return set;
}

QImage GameFrameSet::looped_frame(const QString& name, double seconds) const
{
    const Animation played = animation(name);
    if (played.frames.isEmpty()) {
        return {};
    }
    // At speed 8 with 4 frames, 1.3 seconds gives floor(10.4) = 10, and 10 % 4 shows frame 2. A
    // negative time can leave a negative remainder, which shows frame 0. The empty check above
    // keeps the divisor from being zero.
    const qint64 index = checked_number::whole(std::floor(seconds * played.speed)) % played.frames.size();
    return played.frames.at(static_cast<qsizetype>(index < 0 ? 0 : index));
}
