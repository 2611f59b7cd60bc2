#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class GameSkillLoadout;

// An equip or unequip command shown as done before the server's skills record confirms it.
// Lives for HOLD_MS after the command, until a newer command replaces it, or until the
// loadout shows the change itself.
class skill_pending_equip {
public:
    static constexpr double HOLD_MS = 3000.0;

    // Takes an `equip_skill` command sent at `now_ms`; false (and no change) for any other.
    bool start(const QJsonObject& command, double now_ms);
    void clear() { _active = false; }
    bool active() const { return _active; }
    double until_ms() const { return _until_ms; }

    // The five ids a bar shows: the loadout's, with the pending change applied. When the
    // loadout already shows the change, the pending equip ends and the loadout's ids show.
    QStringList displayed(const GameSkillLoadout& model, const QString& kind);
    // {kind, index, id, until}, or null when none is pending.
    QJsonValue record() const;

private:
    bool _active = false;
    QString _kind;
    int _index = -1;
    QString _id;
    double _until_ms = 0.0;
};
