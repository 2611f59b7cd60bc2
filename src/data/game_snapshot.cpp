/*
 * Keeps named JSON sections behind shared read-only pointers, so that snapshots can share
 * unchanged sections. set_section adopts an existing pointer and keeps its identity, while
 * set_value and from_json allocate a new one. Neither way stores a null pointer, which to_json and
 * the comparison rely on when they dereference.
 */
#include "data/game_snapshot.h"

GameSnapshot GameSnapshot::from_json(const QJsonObject& sections)
{
    GameSnapshot snapshot;
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        snapshot.set_value(it.key(), it.value());
    }
    return snapshot;
}

QJsonValue GameSnapshot::value(const QString& name) const
{
    const FrozenSection found = _sections.value(name);
    // Undefined marks an absent section and stays distinct from one whose value is JSON null.
    return found ? *found : QJsonValue(QJsonValue::Undefined);
}

void GameSnapshot::set_section(const QString& name, FrozenSection section)
{
    // A null section means removal, which keeps null pointers out of the map.
    if (section) {
        _sections.insert(name, std::move(section));
    } else {
        _sections.remove(name);
    }
}

void GameSnapshot::set_value(const QString& name, const QJsonValue& value)
{
    // QJsonValue copies share their data until written, so this copy is cheap and no
    // holder of the original can reach the frozen one.
    _sections.insert(name, std::make_shared<const QJsonValue>(value));
}

QJsonObject GameSnapshot::to_json() const
{
    QJsonObject out;
    for (auto it = _sections.cbegin(); it != _sections.cend(); ++it) {
        out.insert(it.key(), *it.value());
    }
    return out;
}

bool GameSnapshot::operator==(const GameSnapshot& other) const
{
    // With equal sizes, finding each of our names in the other map proves that the name sets are
    // the same.
    if (_sections.size() != other._sections.size()) {
        return false;
    }
    for (auto it = _sections.cbegin(); it != _sections.cend(); ++it) {
        const FrozenSection theirs = other._sections.value(it.key());
        // The pointer test comes first, so a section shared by both snapshots skips the deep
        // comparison.
        if (!theirs || (theirs != it.value() && *theirs != *it.value())) {
            return false;
        }
    }
    return true;
}
