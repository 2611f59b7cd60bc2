#pragma once

#include "data/game_skill_catalog.h"

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The character's profession, learned skills with their levels and the two bars of five
// slots (active, passive). Says whether a skill may be equipped or learned now, with the
// reason for every refusal, and turns the player's choices into skill commands for the
// world stream (command_requested). The server decides; a server-managed loadout changes
// its bars only when the next skills record arrives.
class GameSkillLoadout : public QObject {
    Q_OBJECT

public:
    static constexpr int SLOT_COUNT = 5;
    static const QStringList GONGFA_TIERS;

    // The shared skill catalog; a function so it loads on first use, after start-up has
    // mounted the resource pack.
    static const GameSkillCatalog& CATALOG();

    explicit GameSkillLoadout(QObject* parent = nullptr);
    // Rules from another catalog, which must outlive the loadout.
    explicit GameSkillLoadout(const GameSkillCatalog& catalog, QObject* parent = nullptr);

    // The catalog whose rules this loadout follows.
    const GameSkillCatalog& catalog() const { return _catalog; }
    bool server_managed() const { return _server_managed; }
    void set_server_managed(bool managed) { _server_managed = managed; }
    // Copy of the last skills record as the server sent it.
    const QJsonObject& progress() const { return _progress; }
    const QString& profession() const { return _profession; }

    void set_snapshot(const QJsonObject& snapshot);
    // {profession, learned, active, passive} of the current state.
    QJsonObject get_snapshot() const;

    int level(const QString& id) const;
    QString slot(const QString& kind, int index) const;
    int location(const QString& id) const;

    QString rejection_reason(const QString& id, const QString& kind, int index) const;
    bool accepts(const QString& id, const QString& kind, int index) const;
    bool equip(const QString& id, const QString& kind, int index);
    bool unequip(const QString& id);

    QString learn_block_reason(const QString& id) const;
    bool can_learn(const QString& id) const;
    void request_learning(const QString& id);
    void request_book(const QString& id);
    void request_profession(const QString& id);
    void request_switch_profession(const QString& id);

    static QJsonObject profession_definition(const QString& id);
    qint64 profession_switch_refund() const;
    qint64 book_count(const QString& id) const;

    static bool is_gongfa(const QJsonObject& definition);
    static bool is_artifact_skill(const QJsonObject& definition);
    // Shown in skill lists: not an artifact skill and not a passive gongfa.
    static bool listed(const QJsonObject& definition);
    static QString gongfa_tier_name(int tier);

Q_SIGNALS:
    void changed();
    void command_requested(const QJsonObject& command);

private:
    static QJsonObject _profession_record(const GameSkillCatalog& catalog, const QString& id);
    int _clean_level(const QJsonValue& value, const QJsonObject& definition) const;
    void _load_bar(const QString& kind, const QJsonValue& ids);
    QString _missing_requirements(const QJsonObject& definition) const;

    const GameSkillCatalog& _catalog;
    bool _server_managed = false;
    QJsonObject _progress;
    QString _profession;
    QHash<QString, int> _learned;
    QMap<QString, QStringList> _slots;
};
