// The own character's running effects as the battle view's buff strip and the dialog 战斗状态
// show them: each message is what the play screen reads from the world stream, the own entity
// under `own` (its `buffs` and `resource`), the server tick under `tick` and the resource's
// name under `resource_name`; it comes as it is, then once more made hostile
// (fuzz::hostile). The strip takes each at both of its scales and the player presses every
// slot; the dialog, open over the window as the play screen opens it, polls each for a
// while, and the player presses its buttons.
#include "screen_support.h"

#include "core/json_helpers.h"
#include "features/skills/buff_detail_card.h"
#include "features/skills/buff_detail_view.h"
#include "hud/combat/combat_buff_strip.h"
#include "support/page_harness.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QJsonArray>
#include <QPushButton>

namespace {

void strip_takes(PageHarness& harness, combat_buff_strip* strip, const QJsonObject& message)
{
    const QJsonValue buffs = json::object(message, "own").value("buffs");
    for (double scale : {1.0, 1.6}) {
        strip->set_scale(scale);
        strip->update_buffs(buffs.isArray() ? buffs.toArray() : QJsonArray(), json::integer(message, "tick"));
        harness.step_frames(1);
    }
    for (int index = 0; index < combat_buff_strip::LIMIT; ++index) {
        if (!strip->slot_button(index)->isHidden()) {
            strip->slot_button(index)->click();
        }
        strip->selected_id(index);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    PageHarness harness;
    auto* strip = harness.set_page(new combat_buff_strip);
    auto* dialog = new GameNoticeDialog(harness.host());
    QJsonObject shown;
    auto* view = new buff_detail_view;
    view->source = [&shown] { return QJsonValue(shown); };
    view->profession_name = QStringLiteral("剑修");
    harness.show();
    view->setup();
    dialog->open_content(QString::fromUtf8(buff_detail_view::TITLE), view, QString(), true);
    harness.step_frames(2);
    fuzz::as_sent_and_hostile(data, size, [&](const QJsonObject& message) {
        strip_takes(harness, strip, message);
        shown = message;
        const QJsonArray buffs = json::array(json::object(message, "own"), "buffs");
        view->selected_id = json::text(buffs.first().toObject(), "id");
        view->refresh(true);
        harness.step_seconds(buff_detail_view::REFRESH_SECONDS * 2);
        fuzz::press_buttons(
            view, [&harness] { harness.step_frames(1); }, 4);
    });
    return 0;
}
