#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The two icon tables, keyed by icon key ("items:jade", "skills:flight", "buffs:burn"): the
// picture of every item, skill and buff that has art, and its display name. Authored with the
// pictures in the data file PATH; loaded on first use, so a resource pack mounted at start-up
// is already in place. Constants and functions only; no instance.
class GameIconPaths {
public:
    static constexpr const char* PATH = "menus/icon_table.json";

    // Icon keys in table order; the same keys index both tables.
    static const QStringList& keys();
    // Icon key -> picture path in the resource root. Several keys may share one picture.
    static const QHash<QString, QString>& paths();
    // Icon key -> Chinese display name.
    static const QHash<QString, QString>& names();

    static QString key(const QString& category, const QString& id);
    // The picture path of the key, empty when the key has none.
    static QString path(const QString& category, const QString& id);
    // The display name of the key, or the fallback when the key has none.
    static QString name(const QString& category, const QString& id, const QString& fallback = {});
    // The picture path when its file is in the resource root now, else empty.
    static QString existing_path(const QString& category, const QString& id);

    GameIconPaths() = delete;
};
