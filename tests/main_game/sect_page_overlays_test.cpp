/*
 * Opens the sect page on a full play screen, feeds it a scripted answer, and checks which widget
 * lies under two bottom tabs while the page's dialog or its build-mode editor is open. One test
 * walks the states in order: page loaded, dialog open, dialog closed, editor open, editor closed.
 * No press is sent; the page host is asked what it would hit.
 */
#include "features/sect/sect_build_mode.h"
#include "features/sect/sect_page.h"
#include "main_game/main_game_screen.h"
#include "support/play_screen_harness.h"
#include "support/scripted_sect_api.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/dialogs/game_overlay_stack.h"

#include <QJsonArray>
#include <QPushButton>
#include <QtTest>

namespace {

QJsonObject open_base_view()
{
    const QJsonObject base{{"unlocked", true},          {"open", true},
                           {"can_build", true},         {"template", "forest"},
                           {"template_name", "青木林"}, {"buildings", QJsonArray{}},
                           {"catalog", QJsonArray{}}};
    return {{"sect", QJsonObject{{"id", "s7"}, {"name", "青云宗"}, {"level", 3}}},
            {"me", QJsonObject{{"role", 3}}},
            {"base", base}};
}

}  // namespace

// The sect page sits between the play screen's header and its bottom tabs; its own dialog and
// its build-mode editor stand over the whole screen, so no bottom tab (nor the header, where
// it shows) takes a press while they are open.
class SectPageOverlaysTest : public QObject {
    Q_OBJECT

    // The control a press at the middle of `control` reaches.
    static QWidget* pressed(const PlayScreenHarness& harness, const QWidget* control)
    {
        // mapTo() needs the host to be an ancestor of the control; it turns the control's centre
        // into host coordinates for widget_at().
        return harness.entry.page.widget_at(control->mapTo(harness.entry.page.host(), control->rect().center()));
    }

private Q_SLOTS:
    void the_dialog_and_the_editor_cover_the_play_screen()
    {
        // Declared before the harness, so it is destroyed after it: the factory hands the page
        // this object's address.
        ScriptedSectApi api;
        main_game_parts parts = main_game_parts::standard();
        parts.pages.set_factory(sect_page::PAGE_ID, [&api](const QString&) {
            auto* made = new sect_page;
            made->set_api(&api);
            return made;
        });
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter({}, parts);
        harness.entry.page.show();
        QVERIFY(screen->open_page(sect_page::PAGE_ID));
        auto* page = qobject_cast<sect_page*>(screen->menu_page(sect_page::PAGE_ID));
        QVERIFY(page);
        // The condition does the work itself: each poll tries to answer a DETAIL request, and the
        // wait ends once answer_next() returns true.
        QVERIFY(harness.run_until([&] {
            return api.answer_next(ScriptedSectApi::DETAIL, {{"ok", true}, {"data", open_base_view()}});
        }));
        QVERIFY(harness.run_until([&] { return page->in_sect(); }));
        const QList<const QWidget*> outside{screen->findChild<QPushButton*>("WorldTab"),
                                            screen->findChild<QPushButton*>("MarketTab")};
        // Both tabs must be visible and outside the page; otherwise an overlay covering just the
        // page could pass the checks below.
        for (const QWidget* control : outside) {
            QVERIFY(control != nullptr);
            QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
            QVERIFY(!page->isAncestorOf(control));
        }

        page->confirm(QStringLiteral("开启宗门驻地"), QStringLiteral("确认？"), {{"kind", "sign"}});
        QVERIFY(harness.run_until([&] { return page->dialog_open(); }));
        for (const QWidget* control : outside) {
            // isAncestorOf() is false for the widget itself, so the press has to land on a
            // descendant of the dialog.
            QVERIFY(page->dialog()->isAncestorOf(pressed(harness, control)));
        }
        QVERIFY(harness.entry.page.save_checked_png("sect_dialog_over_play_screen.png").isEmpty());
        // Among the screen's own overlays: the screen's modal dialog still comes above it.
        GameOverlayStack& overlays = GameOverlayStack::of(screen);
        QCOMPARE(overlays.layer_of(page->dialog()), sect_page::DIALOG_LAYER);
        const QList<QWidget*> order = overlays.overlays();
        QVERIFY(order.indexOf(page->dialog()) < order.indexOf(screen->dialog()));
        page->close_dialog();

        page->open_build_mode();
        sect_build_mode* editor = page->build_mode();
        QVERIFY(editor != nullptr);
        QVERIFY(harness.run_until([&] { return editor->isVisible(); }));
        // The geometry is relative to the parent, so it can be compared with the screen's rect
        // only because the screen, not the page, is the parent.
        QCOMPARE(editor->parentWidget(), static_cast<QWidget*>(screen));
        QCOMPARE(editor->geometry(), screen->rect());
        for (const QWidget* control : outside) {
            const QWidget* reached = pressed(harness, control);
            // Here the editor itself counts as a hit too, as a press may land where no child of it
            // lies.
            QVERIFY(reached == editor || editor->isAncestorOf(reached));
        }
        page->close_build_mode();
        QVERIFY(harness.run_until([&] { return page->build_mode() == nullptr; }));
        // With the editor gone the tab, or a child of it, must be reachable again.
        const QWidget* reached = pressed(harness, outside.last());
        QVERIFY(reached == outside.last() || outside.last()->isAncestorOf(reached));
    }
};

QTEST_MAIN(SectPageOverlaysTest)
#include "sect_page_overlays_test.moc"
