/*
 * Puts off creating the skill panel until the first showEvent(), then keeps it and only changes
 * its model through refresh_context(), which does nothing before that.
 */
#include "features/skills/skill_section_host.h"

#include "client/state/game_player_state.h"
#include "features/skills/skill_panel.h"
#include "ui/pages/game_menu_page.h"

#include <QVBoxLayout>

skill_section_host::skill_section_host(GameMenuPage* page, bool read_only, QWidget* parent)
    : QWidget(parent), _page(page), _read_only(read_only)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void skill_section_host::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (_panel != nullptr || _read_only) return;
    _panel = new skill_panel(this);
    layout()->addWidget(_panel);
    _panel->setup(_page);
    refresh_context();
}

void skill_section_host::refresh_context()
{
    if (_panel == nullptr) return;
    const std::shared_ptr<GamePlayerState>& state = _page->state();
    // A page without player state binds null, so the panel does not keep a former player's
    // loadout.
    _panel->bind_model(state != nullptr ? &state->skills() : nullptr);
}
