/*
 * Checks how overlays added to a host widget are ordered by layer, sized with the host, and
 * re-added, deleted or removed. The order is read both from the stack's own list and from the
 * host's child list, because Qt paints later siblings over earlier ones. One test goes through the
 * main window; the others attach a stack to a bare QWidget.
 */
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/screens/game_main_window.h"

#include <QtTest>

class GameOverlayStackTest : public QObject {
    Q_OBJECT

private:
    // Walks the host's direct children from bottom to top and keeps those in among, so the order
    // of the result comes from the host and not from the argument.
    static QList<QWidget*> drawing_order(QWidget* host, const QList<QWidget*>& among)
    {
        QList<QWidget*> order;
        for (QObject* child : host->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget != nullptr && among.contains(widget)) {
                order << widget;
            }
        }
        return order;
    }

private Q_SLOTS:
    void overlays_stack_by_layer_above_the_screens()
    {
        GameMainWindow window;
        auto* prompt = new QWidget;
        auto* banner = new QWidget;
        auto* loading = new QWidget;
        auto* later_loading = new QWidget;
        window.overlays().add(prompt, GameMainWindow::FULL_CLIENT_PROMPT_LAYER);
        window.overlays().add(banner, GameMainWindow::UPDATE_BANNER_LAYER, false);
        window.overlays().add(loading, GameMainWindow::LOADING_OVERLAY_LAYER);
        window.overlays().add(later_loading, GameMainWindow::LOADING_OVERLAY_LAYER);
        // Added as prompt, banner, loading, later_loading: the layer decides first, and the order
        // of adding settles the two that share a layer.
        const QList<QWidget*> expected{banner, loading, later_loading, prompt};
        QCOMPARE(window.overlays().overlays(), expected);
        QCOMPARE(window.overlays().layer_of(loading), GameMainWindow::LOADING_OVERLAY_LAYER);
        // A screen added afterwards still draws below every overlay.
        auto* screen = new QWidget(window.view());
        QList<QWidget*> with_screen{screen};
        with_screen << expected;
        QCOMPARE(drawing_order(window.view(), with_screen), with_screen);
        QCOMPARE(drawing_order(window.view(), {window.screen_host(), banner}),
                 (QList<QWidget*>{window.screen_host(), banner}));
    }

    void covering_overlays_follow_the_host_size()
    {
        QWidget host;
        host.resize(720, 1280);
        host.show();
        auto* cover = new QWidget;
        auto* strip = new QWidget;
        strip->setGeometry(0, 0, 720, 80);
        GameOverlayStack::of(&host).add(cover, 10);
        GameOverlayStack::of(&host).add(strip, 20, false);
        // A second stack for the same host would order its overlays without knowing the first.
        QCOMPARE(&GameOverlayStack::of(&host), &GameOverlayStack::of(&host));
        QCOMPARE(cover->geometry(), QRect(0, 0, 720, 1280));
        host.resize(1600, 900);
        // Posted events are flushed first, so the check holds whether the cover is resized at once
        // or through the event queue.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(cover->geometry(), QRect(0, 0, 1600, 900));
        QCOMPARE(strip->geometry(), QRect(0, 0, 720, 80));
    }

    void readding_moves_an_overlay_and_deleted_ones_drop_out()
    {
        QWidget host;
        auto* low = new QWidget;
        auto* high = new QWidget;
        GameOverlayStack& stack = GameOverlayStack::of(&host);
        stack.add(low, 1);
        stack.add(high, 2);
        // Layer 3 lifts low above high, and it must be listed once, not twice.
        stack.add(low, 3);
        QCOMPARE(stack.overlays(), (QList<QWidget*>{high, low}));
        delete high;
        QCOMPARE(stack.overlays(), QList<QWidget*>{low});
        stack.remove(low);
        QVERIFY(stack.overlays().isEmpty());
        // Removal leaves the widget a child of the host, which therefore still deletes it.
        QCOMPARE(low->parentWidget(), &host);
    }
};

QTEST_MAIN(GameOverlayStackTest)
#include "game_overlay_stack_test.moc"
