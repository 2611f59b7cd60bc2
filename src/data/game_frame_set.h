#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

// Named animations of pictures, each played at its own speed. A frame set at a resource path P
// is the file P + ".json": {"animations": {"idle": {"speed": 8, "frames": ["idle_0.png", ...]}}},
// its frame paths relative to the file's folder. Missing or unreadable frames are dropped.
class GameFrameSet {
public:
    struct Animation {
        double speed = 5.0;  // frames a second
        QList<QImage> frames;
    };

    static GameFrameSet load(const QString& path);

    void add(const QString& name, const Animation& animation) { _animations.insert(name, animation); }
    bool has(const QString& name) const { return _animations.contains(name); }
    // An empty animation for a name the set does not have.
    Animation animation(const QString& name) const { return _animations.value(name); }
    bool empty() const { return _animations.isEmpty(); }

    // The frame of the animation shown `seconds` after it started, looping; null without frames.
    QImage looped_frame(const QString& name, double seconds) const;

private:
    QHash<QString, Animation> _animations;
};
