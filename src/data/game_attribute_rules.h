#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Which character attributes exist, how each is captioned and grouped, and how a value or a
// change of it is written. Read-only game data; one shared instance for the whole run.
class GameAttributeRules {
public:
    static constexpr const char* PATH = "menus/attribute_rules.json";

    // Loaded on first use, so a resource pack mounted at start-up is already in place.
    static const GameAttributeRules& shared();
    static GameAttributeRules load(const QString& path);

    // document: {groups: [caption], definitions: [{id, label, unit, group}]}.
    explicit GameAttributeRules(const QJsonObject& document = {});

    // Group captions in display order.
    const QStringList& groups() const { return _groups; }
    // Attribute definitions in display order.
    const QJsonArray& definitions() const { return _definitions; }

    // The first definition with that id, or an empty record.
    QJsonObject definition(const QString& stat) const;
    // The caption of a stat: its definition's label, else the caption the record came with
    // (`fallback`), else the id itself.
    QString label(const QString& stat, const QString& fallback = {}) const;
    QString format_value(const QString& stat, double value) const;
    QString format_delta(const QString& stat, double value) const;
    // One line for an item modifier {stat, value, op}.
    QString modifier_text(const QJsonObject& modifier) const;

private:
    QString _unit(const QString& stat) const;

    QStringList _groups;
    QJsonArray _definitions;
};
