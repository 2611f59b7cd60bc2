#include "main_game/main_game_screen.h"
#include "support/play_through.h"
#include "support/render_check.h"
#include "support/test_paths.h"
#include "ui/pages/game_menu_page.h"
#include "ui/screens/game_main_window.h"

#include <QComboBox>
#include <QPushButton>
#include <QJsonArray>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QtTest>

namespace {

const QList<QSize> PORTRAIT_SIZES{QSize(450, 800), QSize(720, 1280)};
constexpr int CLEARANCE = 4;

// Each size of the window in turn, a picture of each, and the check run at each.
template <typename Check>
void at_each_size(PlayThrough& play, const QString& name, Check check)
{
    GameMainWindow* window = PlayThrough::window();
    for (const QSize size : PORTRAIT_SIZES) {
        window->resize(size);
        play.step(4);
        QVERIFY(window->grab().save(
            test_paths::picture(QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height()))));
        check(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(PlayThrough::WINDOW);
    play.step(4);
}

GameMenuPage* open(PlayThrough& play, const QString& page_id)
{
    PlayThrough::screen()->open_page(page_id);
    GameMenuPage* page = nullptr;
    play.run_until([&] { return page = PlayThrough::shown_page(page_id); });
    play.step();
    return page;
}

}  // namespace

// Texts the pages show whole where the play screen hosts them, in the window at the play size
// and resized to a phone's and the design's size.
class CutTextPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The market's sort box shows every choice beside its arrow.
    void the_market_sort_box_holds_each_choice()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        GameMenuPage* market = open(play, "market");
        QVERIFY(market);
        auto* sort = market->findChild<QComboBox*>("MarketSort");
        at_each_size(play, "vt_cut_text_market_sort", [&](const QString& at) {
            for (int index = 0; index < sort->count(); ++index) {
                sort->setCurrentIndex(index);
                QStyleOptionComboBox option;
                option.initFrom(sort);
                option.currentText = sort->currentText();
                const QRect text =
                    sort->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, sort);
                // Clear of the arrow by a few units, so a slightly wider face does not cut it.
                QVERIFY2(sort->fontMetrics().horizontalAdvance(sort->currentText()) + CLEARANCE <= text.width(),
                         qPrintable(at + " " + sort->currentText()));
            }
            sort->setCurrentIndex(1);
        });
    }

    // The reforge view's three candidates show whole, the third as much as the first.
    void the_reforge_candidates_show_whole()
    {
        PlayThrough play;
        const QJsonArray candidates{
            QJsonObject{{"stat", "attack"}, {"value", 9}, {"grade", 3}},
            QJsonObject{{"stat", "armor_penetration"}, {"value", 1.8}, {"grade", 2}},
            QJsonObject{{"stat", "healing_received"}, {"value", 12.5}, {"grade", 4}, {"greater", true}}};
        QJsonObject piece{{"id", "w1"},
                          {"name", "青锋剑"},
                          {"kind", "equipment"},
                          {"slot", "weapon"},
                          {"equipped", true},
                          {"rank", 3},
                          {"quality", "玄"},
                          {"upgrade", 3},
                          {"modifiers", QJsonArray{QJsonObject{{"stat", "attack"}, {"value", 12}}}},
                          {"affixes", QJsonArray{QJsonObject{{"stat", "defense"}, {"value", 8}, {"grade", 3}},
                                                 QJsonObject{{"stat", "crit_damage"}, {"value", 4.5}, {"grade", 4}}}},
                          {"reforge_quote", QJsonObject{{"eligible", QJsonArray{0, 1}}}},
                          {"reforge", QJsonObject{{"index", 1},
                                                  {"rolls", 1},
                                                  {"pending", QJsonObject{{"id", "cand-1"}, {"options", candidates}}}}}};
        // A full set of worn pieces: the picker takes its two rows above the detail.
        QJsonArray items{piece};
        for (const char* slot : {"helmet", "armor", "belt", "boots", "necklace", "bracelet", "ring", "amulet", "token"}) {
            QJsonObject worn = piece;
            worn.insert("id", QString("w-") + slot);
            worn.insert("slot", slot);
            worn.remove("reforge");
            items.append(worn);
        }
        play.set_game({{"items", items}});
        QVERIFY(play.enter());
        GameMenuPage* page = open(play, "enhancement");
        QVERIFY(page);
        QVERIFY(play.tap(PlayThrough::button(QStringLiteral("洗练"), page)));
        QPushButton* third = nullptr;
        QVERIFY(play.run_until([&] { return third = page->findChild<QPushButton*>("ReforgeChoice2"); }));
        at_each_size(play, "vt_cut_text_reforge", [&](const QString& at) {
            for (int index = 0; index < candidates.size(); ++index) {
                auto* choice = page->findChild<QPushButton*>(QStringLiteral("ReforgeChoice%1").arg(index));
                QVERIFY2(choice->isVisible(), qPrintable(at));
                QVERIFY2(choice->fontMetrics().horizontalAdvance(choice->text()) <= choice->contentsRect().width(),
                         qPrintable(at + " " + choice->text()));
                // Drawn whole inside the page's scrolled column, not cut at its edge by the dock.
                QVERIFY2(choice->visibleRegion().contains(choice->rect()), qPrintable(at));
            }
            // The note under the candidates too: nothing of the choice is left under the dock.
            auto* note = page->findChild<QWidget*>("ReforgeKeepNote");
            QVERIFY2(note && note->visibleRegion().contains(note->rect()), qPrintable(at));
        });
    }

    // The recipe card's lines show whole: none is cut at the edge of the card's scroll.
    void the_recipe_card_shows_every_line()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        GameMenuPage* page = open(play, "alchemy");
        QVERIFY(page);
        QWidget* body = nullptr;
        QVERIFY(play.run_until([&] { return (body = page->findChild<QWidget*>("RecipeBody")) && body->isVisible(); }));
        at_each_size(play, "vt_cut_text_alchemy", [&](const QString& at) {
            int lines = 0;
            for (QLabel* line : body->findChildren<QLabel*>()) {
                if (line->isVisible() && !line->text().isEmpty()) {
                    ++lines;
                    QVERIFY2(line->visibleRegion().contains(line->rect()), qPrintable(at + " " + line->text()));
                }
            }
            QVERIFY(lines >= 3);
        });
    }
};

QTEST_MAIN(CutTextPlayTest)
#include "cut_text_play_test.moc"
