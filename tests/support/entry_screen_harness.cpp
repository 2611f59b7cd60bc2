/*
 * Wires clock, page, toast queue and screen switch together for a test and undoes the global hooks
 * at its end.
 */
#include "support/entry_screen_harness.h"

#include "platform/platform_info.h"
#include "platform/safe_area.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "ui/screens/screen_switch.h"

EntryScreenHarness::EntryScreenHarness()
{
    page.use_clock(&clock);
    tips = new GameFloatingTip(page.host());
    GameFloatingTip::install_global(tips);
    // The path is recorded before the answer, so refused switches are listed too.
    screen_switch::install([this](const QString& path) {
        switches << path;
        return switch_succeeds;
    });
}

EntryScreenHarness::~EntryScreenHarness()
{
    // The installed function holds this harness's address and must not outlive it.
    screen_switch::install({});
    PlatformInfo::reset();
    safe_area::set_report(std::nullopt);
}

QStringList EntryScreenHarness::toasts() const
{
    QStringList texts;
    for (GameFloatingTipItem* item : tips->visible_tips()) {
        texts << item->message();
    }
    return texts + tips->pending_texts();
}
