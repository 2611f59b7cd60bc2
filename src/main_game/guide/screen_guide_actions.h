#pragma once

#include "features/guide/guide_action_host.h"

class main_game_screen;
class quest_presenter_hook;

// The quest action's ways on the play screen. The mailbox opens the way the header's mail
// button opens it; the skill status route shows the profession chooser while the character
// has none.
class screen_guide_actions : public guide_action_host {
public:
    static constexpr const char* WEAPON_CARD_TITLE = "武器强化";

    screen_guide_actions(main_game_screen* screen, quest_presenter_hook* quests);

    bool landscape() const override;
    void close_dialog() override;
    void send_intent(const QJsonObject& intent) override;
    void show_skill_status() override;
    void open_mailbox() override;
    void open_bag_on_weapon() override;
    void open_weapon_card(const QJsonObject& item) override;
    void open_skills() override;
    void back_to_field() override;
    QPointF guide_screen_position() const override;
    std::optional<QPointF> guide_point() const override;
    void walk_to(QPointF point) override;
    void show_tip(const QString& tip) override;
    void open_quest_dialog() override;

private:
    main_game_screen* _screen;
    quest_presenter_hook* _quests;
};
