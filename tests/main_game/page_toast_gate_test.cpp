#include "features/sect/sect_offer_detail.h"
#include "features/sect/sect_page.h"
#include "main_game/main_game_screen.h"
#include "support/play_screen_harness.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QLabel>
#include <QtTest>

// The outcome of an action asked from a card in the play screen's modal dialog is told by the
// page while the card still holds the dialog; the play screen must let that toast through.
class PageToastGateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void page_toasts_show_while_the_modal_dialog_is_open()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        QVERIFY(screen->open_page(sect_page::PAGE_ID));
        auto* page = qobject_cast<sect_page*>(screen->menu_page(sect_page::PAGE_ID));
        QVERIFY(page);
        page->open_offer({{"id", "o1"}, {"item_id", "pill_qi"}, {"name", "聚气丹"}, {"price", 10}});
        QVERIFY(harness.run_until([&] { return screen->dialog()->shown(); }));
        QVERIFY(qobject_cast<sect_offer_detail*>(screen->dialog()->custom_content()));
        Q_EMIT page->tip_requested(QStringLiteral("兑换成功，物品已放入背包"));
        QVERIFY(harness.entry.toasts().contains(QStringLiteral("兑换成功，物品已放入背包")));
    }
};

QTEST_MAIN(PageToastGateTest)
#include "page_toast_gate_test.moc"
