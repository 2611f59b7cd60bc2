#pragma once

#include "data/server_caption.h"

#include <QJsonObject>
#include <QPointF>
#include <QRectF>
#include <QString>

// A talkable figure on a map, made from the map art manifest or for a sect interior, used by
// the town hotspots and carried with an NPC selection. `record` keeps every key of the
// figure's own record (`id`, `name`, `title`, `feature`, `line` and whatever else it carries).
struct TownNpc {
    QJsonObject record;
    QPointF foot;     // view units
    QRectF bounds;    // the figure, view units
    QPointF logical;  // the foot, logical map units

    QString id() const { return text("id"); }
    QString name() const { return text("name"); }
    // A title written as an id ("shop") is no title to show.
    QString title() const { return server_caption::shown(text("title")); }
    QString feature() const { return text("feature"); }
    QString line() const { return text("line"); }

private:
    QString text(const char* key) const { return record.value(QLatin1String(key)).toString(); }
};
