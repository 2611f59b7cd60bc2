/*
 * Creates the combo counter inside the battle frame and feeds it from the world stream. The
 * factory finds both through the play screen and ties the counter's place to the frame's size;
 * from then on each on_frame call reads the own entity from the stream's store and syncs its value
 * to the counter.
 */
#include "main_game/hud/combo_counter_feed.h"

#include "client/world_stream/game_world_stream.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "hud/combat/combo_counter.h"
#include "main_game/main_game_screen.h"
#include "ui/kit/game_resize_hook.h"
#include "world/game_world_presenter.h"

combo_counter_feed::combo_counter_feed(combo_counter* counter, GameWorldStream* stream, QObject* parent)
    : combo_counter_hook(parent), _counter(counter), _stream(stream)
{
}

int combo_counter_feed::own_combo(const GameWorldStream& stream)
{
    const auto own = stream.entities().constFind(stream.self_id());
    // No own entity gives 0 here; otherwise the JSON value goes through the checked conversions,
    // not a plain cast.
    return own == stream.entities().cend() ? 0 : checked_number::to_int(checked_number::whole_of(own->value("combo")));
}

void combo_counter_feed::on_frame(const WorldFrame&)
{
    // Both are QPointers and read null once their object is destroyed, for instance the counter
    // along with its battle frame, so a late frame does nothing.
    if (_counter && _stream) {
        _counter->sync(own_combo(*_stream));
    }
}

std::function<combo_counter_hook*(QObject* parent)> combo_counter_feed::factory()
{
    return [](QObject* parent) -> combo_counter_hook* {
        auto* screen = qobject_cast<main_game_screen*>(parent);
        QWidget* frame = screen ? screen->elements().battle_frame : nullptr;
        // The presenter is dereferenced below for its stream. Without a screen, frame or presenter
        // the caller still gets a hook object, just one that feeds no counter.
        if (!frame || !screen->presenter()) {
            return new combo_counter_hook(parent);
        }
        auto* counter = new combo_counter(frame);
        GameResizeHook::attach(frame, counter, [counter](QSize size) {
            // In a 1280 x 720 frame this gives left 880 and top 210, so the box ends at 1060
            // across and 300 down.
            counter->setGeometry(size.width() - 400, size.height() / 2 - 150, 180, 90);
            counter->raise();
        });
        return new combo_counter_feed(counter, screen->presenter()->stream, parent);
    };
}
