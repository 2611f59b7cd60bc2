#pragma once

#include "data/game_snapshot.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtGlobal>

// Which buttons an owned item's card offers, in order, with their captions, enabled states,
// hover texts and what a press does; and how many of a stack one request may carry. Pure
// rules over the record and the game snapshot: the card makes the buttons and sends.
class item_action_plan {
public:
    enum Command {
        WITHDRAW,
        SHARE,
        LOCK,   // item_lock or item_unlock, by `kind`
        EQUIP,  // equip or unequip, by `kind`
        STORE,
        ENHANCE,
        SALVAGE,
        TREASURE,
        TRANSFORM,
        PROFESSION,
        USE,
        OPEN,
        RECYCLE,
    };

    struct Action {
        QString caption;
        Command command = SHARE;
        QString kind;  // the game intent the press leads to, where there is one
        bool enabled = true;
        QString hover;
        QString object_name;
        QString guide_tag;
    };

    struct Context {
        QJsonObject record;
        QString item_id;  // the card's id, taken once when it started
        bool in_warehouse = false;
        GameSnapshot game;
        QJsonObject cultivation;  // the player model's, for the realm stage
    };

    static constexpr qint64 MOST_PER_REQUEST = 999;
    static const QStringList USE_LIST_IDS;
    static const QStringList RECYCLED_IDS;

    static QList<Action> actions(const Context& context);
    // The most one request of that kind may carry; 0 or less means none.
    static qint64 max_action_quantity(const QString& kind, const Context& context);
    // Whether the kind goes at once with quantity 1 instead of asking how many.
    static bool sends_single(const QString& kind, const Context& context);
    // The quantity sub-dialog's verb: use "使用", open "打开", store "存入", withdraw "取出",
    // recycle "回收", anything else "操作".
    static QString verb(const QString& kind);
    static bool furnace_owned(const Context& context);
    // Whether the record takes the use-list "使用" button.
    static bool in_use_list(const Context& context);

    item_action_plan() = delete;

private:
    static void _add_gear(QList<Action>& actions, const Context& context);
    static void _add_other(QList<Action>& actions, const Context& context);
    static Action _use_action(const Context& context);
};
