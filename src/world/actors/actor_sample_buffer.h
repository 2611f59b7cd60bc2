#pragma once

#include <QPointF>
#include <QtGlobal>
#include <vector>

// The timed server positions of one remote actor, played back a little late so that motion
// between two world frames is smooth. Times are seconds of server time (tick x 0.05), points
// are view units. A position far from the last one is a jump and never interpolated; after a
// silence the actor first stands, then covers the step; a start after standing waits briefly
// so that a few samples are ahead before it moves.
class ActorSampleBuffer {
public:
    static constexpr double BROADCAST_GAP = 0.1;
    static constexpr double INTERP_DELAY = 0.2;
    static constexpr double MIN_SPACING = 0.01;
    static constexpr double JUMP_DISTANCE = 400.0;
    static constexpr int MAX_SAMPLES = 24;
    static constexpr double EPSILON = 0.0001;

    // Emptied and holding one sample at the point, at the tick's time.
    void reset(QPointF point, qint64 frame_tick);
    void push(QPointF point, qint64 frame_tick);
    // Advances the play time by the frame time and answers the point played.
    QPointF advance(double seconds);

    bool empty() const { return _times.empty(); }
    int size() const { return int(_times.size()); }
    QPointF sampled() const { return _sampled; }
    double play_time() const { return _play_time; }
    double newest_time() const { return _times.empty() ? 0.0 : _times.back(); }
    // How far play lies behind the newest sample; 0 once it has caught up.
    double lag() const;
    bool buffering() const { return _buffering; }

private:
    void _append(double time, QPointF point);
    QPointF _point_at(double time) const;

    std::vector<double> _times;
    std::vector<QPointF> _points;
    qint64 _sample_tick = 0;
    double _play_time = 0.0;
    QPointF _sampled;
    bool _buffering = false;
    double _wait = 0.0;
};
