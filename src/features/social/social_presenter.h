#pragma once

#include "ui/parts/social_presenter_hook.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

class social_offer_popup;

// The play screen's social presenter: opens the team dialog in the screen's modal dialog,
// passes social commands on, and answers the party parts of social payloads: a toast for an
// invitation, and a popup with a countdown for the leader's summon and follow-all request,
// answered by social commands. The popups show in a second modal dialog of its own, placed
// above the screen's, so they come up over whatever that dialog shows.
class social_presenter : public social_presenter_hook {
    Q_OBJECT
public:
    static constexpr const char* FOLLOW_TITLE = "全队跟随";
    static constexpr const char* SUMMON_TITLE = "队长召集";
    static constexpr int MAX_OFFER_SECONDS = 30;

    using social_presenter_hook::social_presenter_hook;

    void start(const Context& context) override;
    bool summon_open() const override;
    void dispose() override;
    void show_team(int tab = 0, const QString& member_id = {}) override;
    void show_party_member(const QString& member_id) override;
    void show_team_action(const QString& caption) override;

    // Read by tests.
    GameNoticeDialog* popup_dialog() const { return _popup; }
    social_offer_popup* popup_content() const;
    const QJsonObject& follow_offer() const { return _follow_offer; }
    int follow_seconds() const;

private:
    void _received(const QJsonObject& data);
    void _toast(const QString& text) const;
    GameNoticeDialog* _make_popup();
    void _show_follow();
    void _tick_follow(social_offer_popup* content, const QString& token, const QString& leader);
    void _answer_follow(bool accept, const QString& token);
    void _show_summon();
    void _tick_summon(social_offer_popup* content, const QString& token, const QJsonObject& summon);
    void _answer_summon(bool accept, const QString& token);
    void _close_if_holding(const QWidget* content);

    QPointer<GameNoticeDialog> _popup;
    QJsonObject _follow_offer;
    QPointer<QWidget> _follow_content;
};
