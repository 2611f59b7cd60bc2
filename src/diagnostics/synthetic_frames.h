#pragma once

#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QString>

// The synthetic world of the device benchmarks: actors standing on a grid of 20 columns,
// 18 units apart from (400, 400), and update frames in which each circles its grid point,
// one in ten reports a ready attack and the first 24 act on the next one. Entity 0 is the
// own player.
class synthetic_frames {
public:
    static constexpr int COLUMNS = 20;
    static constexpr double SPACING = 18.0;
    static constexpr double ORIGIN = 400.0;
    static constexpr double RADIUS = 16.0;
    static constexpr int MAX_EVENTS = 24;

    synthetic_frames() = delete;

    // "<prefix>_<index>".
    static QString id(const QString& prefix, int index);
    static QPointF entry_position(int index);
    // The world entity record of actor index.
    static QJsonObject entity(const QString& prefix, int index);
    // A frame without type, tick or sequencing keys: an update of every actor entered at
    // `entered` and at most 24 events.
    static QJsonObject update_frame(const QString& prefix, const QList<QPointF>& entered, qint64 sequence,
                                    double elapsed);
};
