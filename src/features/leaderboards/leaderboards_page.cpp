#include "features/leaderboards/leaderboards_page.h"

#include "features/leaderboards/leaderboard_panel.h"

#include <QVBoxLayout>

leaderboards_page::leaderboards_page(QWidget* parent) : GameMenuPage(parent)
{
    setObjectName("LeaderboardsPage");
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
    if (!_panel) {
        _panel = new leaderboard_panel(_padding);
        _panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        _padding->layout()->addWidget(_panel);
    }
    _panel->set_state(state);
}

void leaderboards_page::activate()
{
    GameMenuPage::activate();
    if (_panel && !_panel->_busy) {
        _panel->_request(_panel->page);
    }
}
