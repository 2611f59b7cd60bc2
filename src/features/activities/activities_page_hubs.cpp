#include "features/activities/activities_page.h"

#include "client/game_player_state.h"
#include "core/json_helpers.h"
#include "features/activities/ink_panel_style.h"

#include <QJsonArray>
#include <QLabel>
#include <QLayout>

// Stand-ins for the dungeons list and the arena hub until those screens are built: one plain
// card per dungeon entry (so focusing a dungeon has a card to scroll to) and a quiet arena
// note.

using INK = ink_panel_style;

void activities_page::_draw_dungeons()
{
    _clear_children(_list);
    if (state()) {
        for (const QJsonValue& entry : state()->game.array(QStringLiteral("dungeons"))) {
            const QJsonObject dungeon = entry.toObject();
            QWidget* card = INK::card(_list);
            const QString id = json::text(dungeon, "id");
            card->layout()->addWidget(INK::label(json::text(dungeon, "name", id), 28, INK::GOLD));
            if (id == QLatin1String(TOWER_ID)) {
                card->layout()->addWidget(
                    INK::label(tower_progress_text(state()->game.value(QStringLiteral("tower"))), 18, INK::MUTED));
            }
        }
    }
    Q_EMIT navigation_changed();
}

void activities_page::_draw_arena()
{
    _clear_children(_arena_overview);
    _clear_children(_arena_body);
    QWidget* card = INK::card(_arena_overview);
    card->layout()->addWidget(INK::label(QStringLiteral("竞技场"), 28, INK::GOLD));
    card->layout()->addWidget(INK::label(QStringLiteral("暂未开放，敬请期待"), 18, INK::MUTED));
    Q_EMIT navigation_changed();
}

void activities_page::_update_arena()
{
    if (_built && _arena_tab) {
        _draw_arena();
    }
}
