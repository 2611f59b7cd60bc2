#pragma once

#include "core/deadline_timers.h"
#include "core/frame_clock.h"
#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class GamePartyMemberCard;
class GamePlayerState;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The team dialog, content of the modal dialog "队伍管理": the own party of at most five with
// the travel actions, the auto-follow switch and the leader's management (tab 0), the
// server's public teams with a search by leader name (tab 1) and the players nearby with
// invite buttons (tab 2), with a pending invitation and its countdown above them. Every
// request is a social command of the player model, except the auto-follow switch, a game
// intent; the dialog changes no party data itself beyond clearing a declined invitation.
// Commands that cannot be undone or touch another member need a second tap.
//
// Set the four properties before it enters the screen.
class team_management_page : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr const char* TITLE = "队伍管理";
    static constexpr int MAX_MEMBERS = 5;
    static constexpr int COMPACT_BELOW = 600;
    static constexpr double INVITATION_TICK_MS = 1000.0;
    static constexpr int AVATAR_SIDE = 44;

    explicit team_management_page(QWidget* parent = nullptr);

    std::shared_ptr<GamePlayerState> state;
    // The players who may be invited: {id, name, realm, profession?, appearance_id|appearance?}.
    std::function<QJsonArray()> nearby_provider;
    int initial_tab = 0;
    QString selected_member;

    void select_tab(int index);
    void render();
    void set_dialog_body_height(int height) override;

    // Driven by the interaction benchmark and tests like the buttons do.
    QList<QPushButton*> _tabs;
    QPushButton* _main_action = nullptr;
    void _select_slot(int index);
    void _confirm_action(const QString& command);
    void _main_pressed();
    void _toggle_recruit();
    void _answer_invite(bool accept);

    // Read by tests.
    int tab() const { return _tab; }
    const QString& confirming() const { return _confirm; }
    bool compact() const { return _compact; }
    QPushButton* follow_button() const { return _follow; }
    QPushButton* summon_button() const { return _summon; }
    QPushButton* follow_all_button() const { return _follow_all; }
    QCheckBox* auto_follow_switch() const { return _auto_follow; }
    QList<GamePartyMemberCard*> cards() const { return _cards; }
    QList<QPushButton*> vacancies() const { return _vacancies; }
    QPushButton* recruit_call_button() const { return _recruit_call; }
    QPushButton* leader_button() const { return _leader; }
    QPushButton* kick_button() const { return _kick; }
    QPushButton* cancel_button() const { return _cancel; }
    QPushButton* recruit_toggle() const { return _recruit; }
    QWidget* invitation_box() const { return _invitation; }
    QPushButton* accept_button() const { return _accept; }
    QPushButton* decline_button() const { return _decline; }
    QLineEdit* search_field() const { return _search; }
    QList<QPushButton*> join_buttons() const { return _joins; }
    QList<QPushButton*> invite_buttons() const { return _invites; }
    QGridLayout* member_grid() const { return _grid; }
    QString summary_text() const;
    QString hint_text() const;
    QString invitation_text() const;
    QString nearby_status_text() const;
    // The texts of the directory rows (or its empty text), and of the nearby rows.
    QStringList directory_texts() const;
    QStringList nearby_texts() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _enter();
    void _build();
    QWidget* _build_tab_row();
    QWidget* _build_invitation_box();
    QWidget* _build_party_tab();
    QWidget* _build_travel_row(QWidget* parent);
    QWidget* _build_member_grid(QWidget* parent);
    QWidget* _build_directory_tab();
    QWidget* _build_nearby_tab();
    QWidget* _build_footer();
    void _arrange_grid();
    void _send(const QString& type, const QJsonObject& payload = {});
    void _render_travel(const QJsonArray& members, bool leader);
    void _render_slots(const QJsonArray& members, bool leader);
    void _drop_stale_confirmation(const QJsonArray& members, bool leader);
    void _render_summary(int count);
    void _render_management(const QJsonArray& members, bool leader);
    void _render_hint(const QJsonArray& members);
    void _render_lists(int count, bool leader);
    void _render_directory(bool force);
    void _render_nearby();
    void _refresh_nearby();
    void _update_invitation();
    void _tick();
    void _sync_auto_follow();
    void _auto_follow_toggled(bool on);
    QJsonObject _member(const QString& id) const;
    bool _is_member(const QString& id) const;
    void _apply_sizes();

    bool _entered = false;
    int _tab = 0;
    QString _confirm;
    QString _directory_key;
    bool _compact = false;
    DeadlineTimers _timer;

    QWidget* _invitation = nullptr;
    QLabel* _invitation_text = nullptr;
    QPushButton* _accept = nullptr;
    QPushButton* _decline = nullptr;
    QLabel* _summary = nullptr;
    QScrollArea* _scroll = nullptr;
    QList<QWidget*> _pages;
    QPushButton* _follow = nullptr;
    QPushButton* _summon = nullptr;
    QPushButton* _follow_all = nullptr;
    QCheckBox* _auto_follow = nullptr;
    QGridLayout* _grid = nullptr;
    QList<QWidget*> _slots;
    QList<GamePartyMemberCard*> _cards;
    QList<QPushButton*> _vacancies;
    QPushButton* _recruit_call = nullptr;
    QLineEdit* _search = nullptr;
    QWidget* _directory = nullptr;
    QVBoxLayout* _directory_rows = nullptr;
    QList<QPushButton*> _joins;
    QLabel* _nearby_status = nullptr;
    QWidget* _nearby = nullptr;
    QVBoxLayout* _nearby_rows = nullptr;
    QList<QPushButton*> _invites;
    QLabel* _hint = nullptr;
    QPushButton* _leader = nullptr;
    QPushButton* _kick = nullptr;
    QPushButton* _cancel = nullptr;
    QPushButton* _recruit = nullptr;
};
