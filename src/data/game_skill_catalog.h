#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>

// Definitions of skills, buffs and professions, answered by id. Read-only game data; one
// shared instance for the whole run. Every record lookup returns a copy, so a caller may
// change what it gets without touching the catalog.
class GameSkillCatalog {
public:
    static constexpr const char* PATH = "menus/skill_catalog.json";

    // Picture of an icon key (category "skills" or "buffs", id): its path in the resource
    // root, empty when it has none.
    using IconLookup = std::function<QString(const QString& category, const QString& id)>;

    // Loaded on first use, so a resource pack mounted at start-up is already in place.
    static const GameSkillCatalog& shared();
    static GameSkillCatalog load(const QString& path);
    // Where find_skill and find_buff take the `icon` they add; by default (and after an empty
    // lookup) the icon tables' picture of the key, when that file exists.
    static void set_icon_lookup(IconLookup lookup);

    // document: {version, buffs: [..], professions: [..], skills: [..]}.
    explicit GameSkillCatalog(const QJsonObject& document = {});

    const QString& version() const { return _version; }
    const QJsonArray& buffs() const { return _buffs; }
    const QJsonArray& professions() const { return _professions; }
    const QJsonArray& skills() const { return _skills; }

    // The skill with that id plus `icon` (picture path, empty when none); {} when unknown.
    QJsonObject find_skill(const QString& id) const;
    // The buff with that id plus `icon`; {} when unknown.
    QJsonObject find_buff(const QString& id) const;
    QString profession_name(const QString& id) const;
    // Every skill owned by that profession, in catalog order, without `icon`.
    QJsonArray profession_skills(const QString& id) const;

private:
    static QJsonObject _with_icon(QJsonObject record, const QString& category);

    QString _version;
    QJsonArray _buffs;
    QJsonArray _professions;
    QJsonArray _skills;
};
