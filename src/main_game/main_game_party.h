#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class GamePartyMemberCard;
class QPushButton;
class QWidget;
class main_game_screen;

// The party side of the play screen: the progress panel's quest and party pages, one compact
// member card per party member (kept and refilled while the member stays), the status line,
// the follow and summon row, the create, find and manage buttons that open the party
// management dialog of the social presenter, and the party handed to the landscape HUD, the
// world view and the own unit frame. It also lists the nearby players the dialog offers for
// invitations.
class main_game_party : public QObject {
    Q_OBJECT
public:
    explicit main_game_party(main_game_screen* screen);

    // The travel row and the panel's buttons; connects the player model's party changes.
    void start();

    void refresh_party();
    void select_progress_page(bool party);
    void show_team();
    // "创建队伍" or "查找队伍".
    void show_team_action(const QString& caption);
    void show_party_member(const QString& member_id);
    // `party_follow` or `party_summon`.
    void party_travel_action(const QString& action);
    void social_action(const QJsonObject& command);
    QJsonArray nearby_party_players() const;

    GamePartyMemberCard* card(const QString& member_id) const { return _party_cards.value(member_id); }
    QPushButton* follow_button() const { return _follow; }
    QPushButton* summon_button() const { return _summon; }
    QWidget* travel_row() const { return _travel_row; }

private:
    void _build_party_travel_actions();
    void _drop_departed(const QJsonArray& members);
    void _place_cards(const QJsonArray& members);
    void _refresh_travel_row(const QJsonArray& members);
    void _refresh_captions(const QJsonArray& members);

    main_game_screen* _screen;
    QHash<QString, GamePartyMemberCard*> _party_cards;
    QWidget* _travel_row = nullptr;
    QPushButton* _follow = nullptr;
    QPushButton* _summon = nullptr;
};
