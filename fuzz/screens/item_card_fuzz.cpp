// Item records as the item card shows them: each message is one bag record (gear with its
// affixes, set, effect and enhancement, pills, materials, chests, maps), put into the bag
// beside the fixture's worn gear and opened from the bag and from the warehouse, as it is and
// then once more made hostile (fuzz::hostile). On each card the player presses every button,
// and every button of the secondary dialog (quantity, choice) a press opened.
#include "screen_support.h"

#include "core/json_helpers.h"
#include "features/inventory/item_detail_view.h"
#include "support/item_card_harness.h"
#include "ui/dialogs/game_notice_dialog.h"

namespace {

void press_card(ItemCardHarness& harness)
{
    QWidget* card = harness.card();
    if (card == nullptr) {
        return;
    }
    const fuzz::Opened sub_dialog{[&harness]() -> QWidget* { return harness.sub_dialog(); },
                                  [&harness] {
                                      if (GameNoticeDialog* shown = harness.sub_dialog()) {
                                          shown->close_notice();
                                      }
                                  }};
    fuzz::press_through(card, sub_dialog, [&harness] { harness.settle(1); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    ItemCardHarness harness;
    fuzz::as_sent_and_hostile(data, size, [&harness](const QJsonObject& record) {
        harness.put_item(record);
        for (bool in_warehouse : {false, true}) {
            harness.open_owned(record, in_warehouse);
            press_card(harness);
            harness.dialog->close_notice();
            harness.settle(1);
        }
        harness.remove_item(json::text(record, "id"));
    });
    return 0;
}
