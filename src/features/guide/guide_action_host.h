#pragma once

#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <optional>

// What the quest action asks of the play screen: the few ways to open the screen a quest
// step needs, and the claim.
class guide_action_host {
public:
    virtual ~guide_action_host() = default;

    virtual bool landscape() const = 0;
    virtual void close_dialog() = 0;
    // A game intent for the action sender.
    virtual void send_intent(const QJsonObject& intent) = 0;
    // The profession chooser while the character has none, else the combat status dialog.
    virtual void show_skill_status() = 0;
    virtual void open_mailbox() = 0;
    // The bag (side sheet in landscape mode, page in portrait), turned to its first weapon.
    virtual void open_bag_on_weapon() = 0;
    // The worn weapon's card in the modal dialog "武器强化"; its 强化 opens the workshop.
    virtual void open_weapon_card(const QJsonObject& item) = 0;
    // The skills section, on its learned-skills tab.
    virtual void open_skills() = 0;
    virtual void back_to_field() = 0;
    // The map's guide point as a fraction of the world view ((-1, -1) without one), and in
    // logical map units when the map has one.
    virtual QPointF guide_screen_position() const = 0;
    virtual std::optional<QPointF> guide_point() const = 0;
    virtual void walk_to(QPointF point) = 0;
    virtual void show_tip(const QString& tip) = 0;
    virtual void open_quest_dialog() = 0;
};
