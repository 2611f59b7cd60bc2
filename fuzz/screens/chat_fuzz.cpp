// Chat payloads from the world stream as the player model keeps them, formatted into the
// lines of every channel, shown in the chat's rich-text view, and every link of those lines
// resolved as a tap on it would be. The input is one JSON object:
// {"character": {...}, "chat": [chat payloads], "preferences": {settings values}}.
#include "screen_support.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "main_game/chat/main_game_chat_links_rules.h"
#include "ui/text/chat_presentation.h"
#include "ui/text/chat_text_view.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using rules = main_game_chat_links_rules;

void tap_links(const GamePlayerState& state, const QString& line)
{
    static const QRegularExpression link(QStringLiteral("\\[url=([^\\]]*)\\]"));
    for (auto found = link.globalMatch(line); found.hasNext();) {
        const rules::Action action = rules::parse(found.next().captured(1));
        if (action.kind == rules::Kind::profile) {
            rules::safe_character_id(action.id);
        } else if (action.kind == rules::Kind::stale) {
            rules::for_entry(state.chat_entry(action.id));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    const QJsonObject input = json::parse_object(fuzz::bytes(data, size));
    GamePlayerState state(json::object(input, "character"));
    for (const QJsonValue& payload : json::array(input, "chat")) {
        state.receive_chat(payload.toObject());
    }
    const QJsonObject preferences = json::object(input, "preferences");
    chat_text_view view;
    view.resize(560, 400);
    chat_presentation::apply_to(view, preferences);
    for (const char* channel : {"all", "world", "party", "sect", "system"}) {
        const QStringList lines = chat_presentation::lines(state.get_chat_entries(channel), preferences);
        view.set_lines(lines);
        for (const QString& line : lines) {
            tap_links(state, line);
        }
    }
    return 0;
}
