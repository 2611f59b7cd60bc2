#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The realm gate of some features, as the server lists it in the game snapshot section
// "unlocks" ({id, name, realm, desc, unlocked}). It only reads: a feature the server does
// not list is open, and the server still decides every action.
class feature_unlocks {
public:
    static constexpr const char* ALCHEMY = "alchemy";
    static constexpr const char* SECT = "sect";
    static constexpr const char* LOADOUT = "loadout";
    static constexpr const char* MARKET = "market";
    static constexpr const char* REFORGE = "reforge";
    static constexpr const char* TREASURE = "treasure";

    // The first unlock entry of that id; empty when there is none.
    static QJsonObject entry(const QJsonObject& game, const QString& id);
    // True only for a listed entry whose "unlocked" is false; an entry without it is open.
    static bool locked(const QJsonObject& game, const QString& id);
    // "<realm>开放<name> · <desc>"; empty when the feature is not listed.
    static QString tip(const QJsonObject& game, const QString& id);
    // Names of the features unlocked in after that were locked in before. A before without
    // entries (the first snapshot of a run) announces nothing.
    static QStringList newly_unlocked(const QJsonObject& before, const QJsonObject& after);
};
