#include "main_game/main_game_screen.h"
#include "support/fixture_world.h"
#include "support/play_through.h"
#include "support/render_check.h"
#include "support/test_paths.h"
#include "ui/screens/game_main_window.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QStyleOptionButton>
#include <QtTest>

namespace {

QWidget* shown(const char* name)
{
    QWidget* found = PlayThrough::find(name);
    return found && found->isVisible() ? found : nullptr;
}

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
        play.world->push(
            {{"update",
              QJsonArray{QJsonObject{
                  {"entity_id", play.self_id()}, {"state", "dead"}, {"health_current", 0}, {"respawn_tick", 400}}}},
             {"revival", QJsonObject{{"cost", 100}}}});
        QVERIFY(play.run_until([] { return shown("DeathPanel"); }));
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
};

QTEST_MAIN(PicturesPlayTest)
#include "pictures_play_test.moc"
