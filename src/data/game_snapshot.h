#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

// One section value of a game snapshot. Sections are shared read-only between consecutive
// snapshots: whoever holds one can compare identity (the same pointer) to skip work, and
// nobody can change it in place.
using FrozenSection = std::shared_ptr<const QJsonValue>;

// The game snapshot: section name to read-only section value.
class GameSnapshot {
public:
    GameSnapshot() = default;
    // Every section a fresh read-only value (a whole reply, or a test fixture).
    static GameSnapshot from_json(const QJsonObject& sections);

    bool is_empty() const { return _sections.isEmpty(); }
    int size() const { return static_cast<int>(_sections.size()); }
    bool contains(const QString& name) const { return _sections.contains(name); }
    QStringList names() const { return _sections.keys(); }

    // The shared value itself, or null when absent.
    FrozenSection section(const QString& name) const { return _sections.value(name); }
    QJsonValue value(const QString& name) const;
    QJsonObject object(const QString& name) const { return value(name).toObject(); }
    QJsonArray array(const QString& name) const { return value(name).toArray(); }

    void set_section(const QString& name, FrozenSection section);
    void set_value(const QString& name, const QJsonValue& value);
    void remove(const QString& name) { _sections.remove(name); }

    QJsonObject to_json() const;
    // Equal by value, section by section.
    bool operator==(const GameSnapshot& other) const;
    bool operator!=(const GameSnapshot& other) const { return !(*this == other); }

private:
    QMap<QString, FrozenSection> _sections;
};
