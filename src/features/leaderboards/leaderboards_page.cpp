/*
 * Sets up the page in two steps: the constructor makes the padded frame, and the first configure
 * puts the ranking panel into it. Later configures only hand the panel its player model. Signals
 * from the panel come back here and turn into a tip or a profile dialog.
 */
#include "features/leaderboards/leaderboards_page.h"

#include "client/game_client_session.h"
#include "features/leaderboards/leaderboard_panel.h"
#include "features/social/public_profile.h"

#include <QVBoxLayout>

leaderboards_page::leaderboards_page(QWidget* parent) : GameMenuPage(parent)
{
    setObjectName("LeaderboardsPage");
    // A plain QWidget subclass paints its style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#LeaderboardsPage { background: #1a1d1c; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _padding = new QWidget(this);
    _padding->setObjectName("Padding");
    auto* inner = new QVBoxLayout(_padding);
    inner->setContentsMargins(CARD_MARGIN, CARD_MARGIN, CARD_MARGIN, CARD_MARGIN);
    layout->addWidget(_padding, 1);
}

void leaderboards_page::configure(std::shared_ptr<GamePlayerState> state)
{
    GameMenuPage::configure(state);
    // Made once, so repeated configures neither add a second panel nor connect the signals twice.
    if (!_panel) {
        _panel = new leaderboard_panel(_padding);
        _panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        _padding->layout()->addWidget(_panel);
        connect(_panel, &leaderboard_panel::tip_requested, this, &leaderboards_page::_show_tip);
        connect(_panel, &leaderboard_panel::profile_requested, this, &leaderboards_page::_open_profile);
    }
    _panel->set_state(state);
}

void leaderboards_page::activate()
{
    GameMenuPage::activate();
    // Before the first configure there is no panel and nothing is asked.
    if (_panel && !_panel->_busy) {
        _panel->_request(_panel->page);
    }
}

void leaderboards_page::_open_profile(const QString& character_id)
{
    auto* profile = new public_profile;
    // Session and target are filled in before the profile is handed out through the signal.
    profile->session = GameClientSession::instance();
    profile->target_id = character_id;
    Q_EMIT content_requested(QString::fromUtf8(public_profile::TITLE), profile, QString());
}
