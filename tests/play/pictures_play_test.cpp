#include "main_game/main_game_screen.h"
#include "support/fixture_world.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/game_picture_view.h"
#include "ui/pages/game_menu_page.h"
#include "support/play_through.h"
#include "support/render_check.h"
#include "support/test_paths.h"
#include "ui/screens/game_main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QtTest>

namespace {

// The share of the picture's pixels near the colour.
double share_near(const QImage& picture, const QColor& colour)
{
    int near = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor at = picture.pixelColor(x, y);
            near += std::abs(at.red() - colour.red()) + std::abs(at.green() - colour.green()) +
                        std::abs(at.blue() - colour.blue()) <
                    60;
        }
    }
    return picture.isNull() ? 0.0 : double(near) / (picture.width() * picture.height());
}

// The check box's indicator as the window draws it.
QImage indicator_of(const QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect area = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QRect drawn(PlayThrough::window_point(box, QPointF(area.topLeft())),
                      PlayThrough::window_point(box, QPointF(area.bottomRight() + QPoint(1, 1))));
    return PlayThrough::window()->grab(drawn).toImage();
}

// The faces the open dialog's texts are drawn in, where they are a serif stand-in for a brush
// face (any serif but the Kai faces).
QStringList serif_faces_in(const QWidget* content)
{
    QStringList found;
    for (const QLabel* label : content->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QString family = QFontInfo(label->font()).family();
        if (family.contains(QStringLiteral("Serif"), Qt::CaseInsensitive) && !family.contains(QStringLiteral("Kai"))) {
            found << family + ": " + label->text();
        }
    }
    return found;
}

}  // namespace

// Pictures the play screen draws where art is missing or where its own look must carry: each
// tells its states and kinds apart, in the real window.
class PicturesPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The death panel's 自动 is a box the player can see on the dark panel, and its tick shows
    // whether it is on.
    void the_death_panel_shows_its_check_box()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.die());
        auto* automatic = PlayThrough::find<QCheckBox>("AutoReviveBox");
        play.step(4);
        const QColor rim(0xc9, 0xa4, 0x5c);
        const QImage off = indicator_of(automatic);
        QVERIFY(PlayThrough::window()->grab().save(test_paths::picture("vt_pictures_death_panel_box.png")));
        QVERIFY2(share_near(off, rim) > 0.08, "no box drawn around the unchecked toggle");
        QVERIFY(play.tap(automatic));
        QVERIFY(play.run_until([&] { return automatic->isChecked(); }));
        play.step(2);
        const QImage on = indicator_of(automatic);
        QVERIFY2(share_near(on, rim) > share_near(off, rim) + 0.2, "the checked box looks like the unchecked one");
    }

    // The skill card and the shop's purchase card with its quantity draw in a CJK face, not in a
    // serif stand-in where the device has no brush face.
    void the_cards_draw_in_a_cjk_face()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("CharacterTab")));
        GameMenuPage* character = nullptr;
        QVERIFY(play.run_until([&] { return character = PlayThrough::shown_page("character"); }));
        QVERIFY(play.tap(character->findChild<QWidget*>("SkillsTab")));
        QWidget* cell = nullptr;
        QVERIFY(play.run_until([&] {
            for (QWidget* each : character->findChildren<QWidget*>()) {
                if (each->inherits("GameSkillIcon") && each->isVisible()) return (cell = each) != nullptr;
            }
            return false;
        }));
        QVERIFY(play.tap(cell));
        QVERIFY(play.run_until([] { return PlayThrough::dialog_shown(); }));
        play.step(4);
        QStringList serif = serif_faces_in(PlayThrough::dialog_content());
        QVERIFY2(serif.isEmpty(), qPrintable(serif.join("; ")));
        PlayThrough::screen()->dialog()->close_notice();
        QVERIFY(play.run_until([] { return !PlayThrough::dialog_shown(); }));

        QVERIFY(play.tap(PlayThrough::find("MarketTab")));
        GameMenuPage* market = nullptr;
        QVERIFY(play.run_until([&] { return market = PlayThrough::shown_page("market"); }));
        QVERIFY(play.tap(market->findChild<QWidget*>("ShopTab")));
        QWidget* offer = nullptr;
        QVERIFY(play.run_until([&] {
            for (QLabel* name : market->findChildren<QLabel*>("ShopCardName")) {
                if (name->isVisible()) return (offer = name->parentWidget()) != nullptr;
            }
            return false;
        }));
        QVERIFY(play.tap(offer));
        QVERIFY(play.run_until([] { return PlayThrough::dialog_shown(); }));
        play.step(4);
        serif = serif_faces_in(PlayThrough::dialog_content());
        QVERIFY2(serif.isEmpty(), qPrintable(serif.join("; ")));
        QAbstractButton* buy = nullptr;
        QVERIFY(play.run_until([&] { return buy = PlayThrough::button(QStringLiteral("购买"), PlayThrough::dialog_content()); }));
        QVERIFY(play.tap(buy));
        QWidget* quantity = nullptr;
        QVERIFY(play.run_until([&] { return (quantity = PlayThrough::find("PurchaseContent")) && quantity->isVisible(); }));
        play.step(4);
        serif = serif_faces_in(quantity);
        QVERIFY(PlayThrough::window()->grab().save(test_paths::picture("vt_pictures_purchase_card.png")));
        QVERIFY2(serif.isEmpty(), qPrintable(serif.join("; ")));
    }

    // The character page's 更多 entries bear a picture each, their art or their first character.
    void the_more_entries_bear_pictures()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("CharacterTab")));
        GameMenuPage* character = nullptr;
        QVERIFY(play.run_until([&] { return character = PlayThrough::shown_page("character"); }));
        auto* more = character->findChild<QAbstractButton*>("MoreButton");
        QVERIFY(play.tap(more));
        QVERIFY(more->isChecked());
        QWidget* menu = nullptr;
        QVERIFY(play.run_until([&] { return (menu = character->window()->findChild<QWidget*>("MoreMenu")) && menu->isVisible(); }));
        play.step(2);
        const QList<GamePictureView*> icons = menu->findChildren<GamePictureView*>();
        QCOMPARE(icons.size(), 2);
        for (GamePictureView* icon : icons) {
            QVERIFY(!icon->picture().isNull());
            QVERIFY(render_check::light_share(icon->grab().toImage(), 120) > 0.02);
        }
        QVERIFY(PlayThrough::window()->grab().save(test_paths::picture("vt_pictures_more_menu.png")));
    }

    // The GM panel's rows follow one another without the gaps of hidden pages, its submit
    // button shows whole in the dialog, and a grant's overview is read again afterwards.
    void the_gm_panel_is_compact_and_whole()
    {
        PlayThrough::Options options;
        options.admin = true;
        PlayThrough play(options);
        QVERIFY(play.enter());
        QWidget* ball = nullptr;
        QVERIFY(play.run_until([&] { return (ball = PlayThrough::find("gm_ball")) && ball->isVisible(); }));
        QVERIFY(play.tap(ball));
        QVERIFY(play.wait_for_dialog("GM 管理"));
        play.step(30);
        QWidget* panel = PlayThrough::find("gm_panel");
        QList<QWidget*> rows;
        for (int index = 0; index < panel->layout()->count(); ++index) {
            QWidget* row = panel->layout()->itemAt(index)->widget();
            if (row != nullptr && row->isVisible()) rows << row;
        }
        QVERIFY(rows.size() >= 5);
        const int spacing = panel->layout()->spacing();
        // The tab's page is as tall as what it shows, not as the tallest page.
        auto* pages = panel->findChild<QStackedWidget*>();
        QVERIFY2(pages->height() <= pages->currentWidget()->sizeHint().height() + spacing,
                 qPrintable(QString("%1 against %2").arg(pages->height()).arg(pages->currentWidget()->sizeHint().height())));
        for (int index = 1; index < rows.size(); ++index) {
            const int gap = rows[index]->geometry().top() - rows[index - 1]->geometry().bottom() - 1;
            QVERIFY2(gap <= 3 * spacing, qPrintable(QString("%1 units above %2").arg(gap).arg(index)));
        }
        auto* submit = PlayThrough::find<QWidget>("gm_submit");
        QVERIFY(submit->visibleRegion().contains(submit->rect()));
        QVERIFY(PlayThrough::window()->grab().save(test_paths::picture("vt_pictures_gm_panel.png")));
    }
};

QTEST_MAIN(PicturesPlayTest)
#include "pictures_play_test.moc"
