#include "main_game/main_game_screen.h"
#include "support/fixture_world.h"
#include "support/play_through.h"
#include "support/render_check.h"
#include "support/test_paths.h"
#include "ui/pages/game_menu_page.h"
#include "ui/screens/game_main_window.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QtTest>

namespace {

QWidget* shown(const char* name)
{
    QWidget* found = PlayThrough::find(name);
    return found && found->isVisible() ? found : nullptr;
}

// Every text the widget and its children show.
QStringList texts_in(const QWidget* root)
{
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root->window())) out << label->text();
    }
    for (const QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(root->window())) out << button->text();
    }
    return out;
}

}  // namespace

// Words, not ids, on the real play screen: what the screens show of the character and of what
// the servers send, as a player reads them.
class ScreenWordsPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The own frame's dialog names health and mana once each, current over most.
    void the_own_dialog_names_health_once()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.run_until([] { return shown("OwnFrame"); }));
        QVERIFY(play.tap(shown("OwnFrame")));
        QVERIFY(play.run_until([] { return PlayThrough::dialog_shown(); }));
        const QString body = texts_in(PlayThrough::dialog_content()).join('\n');
        QCOMPARE(body.count(QStringLiteral("生命")), 1);
        QCOMPARE(body.count(QStringLiteral("真元：")), 1);
    }

    // The character page shows the attack and defence the server sent on its first showing.
    void the_character_page_shows_its_stats_at_once()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("CharacterTab")));
        GameMenuPage* page = nullptr;
        QVERIFY(play.run_until([&] { return page = PlayThrough::shown_page("character"); }));
        play.step();
        for (const char* stat : {"attack", "defense"}) {
            auto* value = page->findChild<QWidget*>("Stats")->findChild<QWidget*>(stat)->findChild<QLabel*>("Value");
            QVERIFY2(value->text() != QStringLiteral("—"), stat);
        }
    }
};

QTEST_MAIN(ScreenWordsPlayTest)
#include "screen_words_play_test.moc"
