/*
 * Draws the appearance atlas and a row of eight actors into images, saves them in a renders folder
 * beside the test program, and judges them by counting pixels. The atlas is transparent where
 * nothing is drawn, so its checks count alpha; the row is painted over GROUND, so its checks look
 * for pixels close to that colour or to the lock colour. The actors' sheets arrive while frames
 * are stepped, so the row is painted only after the awaited sheets are shown.
 */
#include "core/frame_clock.h"
#include "support/frame_stepping.h"
#include "world/actors/actor_appearance_atlas.h"
#include "world/actors/game_world_actor.h"
#include "world/world_entity_record.h"

#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

const QColor GROUND(120, 138, 104);
// Slot 0 stands at x = 60 and slot 7 at 60 + 7 * 120 = 900, which leaves 100 units for half of the
// last caption inside the 1000 wide view.
constexpr double SPACING = 120.0;
constexpr double FEET_Y = 300.0;  // logical; drawn at 195
// The picture has the same size as this rectangle, so one scene unit is one pixel. Subtracting its
// top left corner turns a scene position into a picture position: feet drawn at y 195 are at 195 -
// 20 = 175.
const QRectF VIEW(0, 20, 1000, 250);

QString renders_folder()
{
    const QString folder = QCoreApplication::applicationDirPath() + "/renders";
    // Succeeds as well when the folder is already there, so it can be called before every save.
    QDir().mkpath(folder);
    return folder;
}

int opaque_pixels(const QImage& image, const QRect& area)
{
    int count = 0;
    // right() and bottom() of a QRect are its last column and row, hence the <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 0;
        }
    }
    return count;
}

int pixels_near(const QImage& image, const QRect& area, const QColor& color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Adds the distances of the three channels and counts the pixel if the sum is below
            // 30. Against GROUND (120, 138, 104), the colour (129, 147, 113) is 27 away and
            // counts; (130, 148, 114) is 30 away and does not.
            count += std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                         std::abs(c.blue() - color.blue()) <
                     30;
        }
    }
    return count;
}

QJsonObject record(int slot, const QString& id, const QString& kind, const QString& name, const QString& appearance)
{
    return {{"id", id},
            {"kind", kind},
            {"name", name},
            {"appearance", appearance},
            {"realm", kind == "monster" ? "炼气" : ""},
            {"position", QJsonObject{{"x", 60 + SPACING * slot}, {"y", FEET_Y}}},
            {"facing", 0.4},
            {"health_current", 70},
            {"attributes", QJsonObject{{"health", 100}}}};
}

}  // namespace

// The appearance atlas and a row of actors as the world draws them, written under the build
// folder to be looked at.
class GameWorldActorRenderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void renders_the_appearance_atlas()
    {
        const QPixmap atlas = ActorAppearanceAtlas::render(FrameClock::instance());
        QCOMPARE(atlas.size(), QSize(512, 256));
        const QImage image = atlas.toImage();
        QVERIFY(image.save(renders_folder() + "/actor_appearance_atlas.png"));
        QImage shown(image.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(GROUND);
        // The painter is a temporary that ends with this statement, so the picture is finished
        // before it is saved.
        QPainter(&shown).drawImage(0, 0, image);
        QVERIFY(shown.save(renders_folder() + "/actor_appearance_atlas_on_ground.png"));
        for (int index = 0; index < GameWorldActor::APPEARANCES.size(); ++index) {
            const QRect region = ActorAppearanceAtlas::body_region(index);
            QVERIFY2(opaque_pixels(image, region) > 300, qPrintable(GameWorldActor::APPEARANCES[index]));
            // Each body lies inside the part actors show of its cell.
            const QRect cell = ActorAppearanceAtlas::cell(index);
            // Zero means that no drawn pixel of the cell falls outside the body region; anything
            // there would be cut off when an actor shows the region.
            QCOMPARE(opaque_pixels(image, cell) - opaque_pixels(image, region), 0);
        }
    }

    void renders_a_row_of_actors()
    {
        const QPixmap atlas = ActorAppearanceAtlas::render(FrameClock::instance());
        QGraphicsScene scene;
        scene.setBackgroundBrush(GROUND);
        // Declared after the scene, so the actors are destroyed first and take themselves out of
        // it. In the opposite order the scene would delete its items and the unique_ptrs would
        // delete them again.
        std::vector<std::unique_ptr<GameWorldActor>> actors;
        const auto add = [&](QJsonObject entry, bool own) {
            auto actor = std::make_unique<GameWorldActor>(FrameClock::instance());
            actor->atlas = atlas;
            actor->install(WorldEntityRecord::from_json(entry), own);
            // Has to come before the move below, which leaves the local pointer null.
            scene.addItem(actor.get());
            actors.push_back(std::move(actor));
        };
        QJsonObject own = record(0, "p1", "player", "青云", "female");
        own.insert("profession", "sword");
        own.insert("title", "剑阁弟子");
        own.insert("shield", 30);
        own.insert("state", "idle");
        add(own, true);
        QJsonObject other = record(1, "p2", "player", "白石", "male");
        other.insert("flying", true);
        other.insert("profession", "tiangang");
        other.insert("state", "fight");
        add(other, false);
        const QStringList monsters = {"deer", "boar", "fox", "wolf", "golem", "scorpion"};
        const QStringList names = {"灵角鹿", "山野獠猪", "青尾狐", "幽林狼", "赤岩石灵", "赤甲蝎"};
        for (int i = 0; i < monsters.size(); ++i) {
            // Monsters follow the two players, so monster i is actors[2 + i]: the boar is
            // actors[3], the fox actors[4] and the wolf, the only elite, actors[5].
            QJsonObject monster = record(2 + i, "m" + QString::number(i), "monster", names[i], monsters[i]);
            if (monsters[i] == "wolf") {
                monster.insert("tier", "elite");
            }
            add(monster, false);
        }
        actors[1]->select(true, true);
        // A partial update that carries just the new health, so the boar's bar is drawn at 40 of
        // 100.
        actors[3]->update_transform(WorldEntityRecord::update_from_json({{"health_current", 40}}));

        // The sheets load on the picture cache's threads; the actors keep asking every frame.
        QVERIFY(step_frames_until(FrameClock::instance(), [&] {
            // Every actor is stepped on each try, not just the awaited ones, so the whole row
            // advances by the same number of frames.
            for (const auto& actor : actors) {
                actor->step_frame(1.0 / 60);
            }
            // Waits for the own player, the boar and the fox only; the checks below must hold for
            // the others whether or not their sheets have arrived.
            return actors[0]->sheet_shown() && actors[3]->sheet_shown() && actors[4]->sheet_shown();
        }));
        // Another 12 frames, 0.2 seconds of actor time, run after the sheets are in and before the
        // picture is taken.
        for (int frame = 0; frame < 12; ++frame) {
            for (const auto& actor : actors) {
                actor->step_frame(1.0 / 60);
            }
        }

        QImage image(VIEW.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(GROUND);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(0, 0), VIEW.size()), VIEW);
        // Painting has to be finished before the image is saved and its pixels are read.
        painter.end();
        QVERIFY(image.save(renders_folder() + "/world_actor_row.png"));
        // The players up close, to look at the small parts (rings, bar, shield line).
        QVERIFY(image.copy(0, 0, 260, 250).scaled(780, 750).save(renders_folder() + "/world_actor_row_detail.png"));

        for (size_t i = 0; i < actors.size(); ++i) {
            const QPointF feet = actors[i]->pos() - VIEW.topLeft();
            // A body stands above the feet, and its health bar shows its background colour.
            const QRect body = QRectF(feet + QPointF(-25, -60), QSizeF(50, 55)).toRect();
            // Checked before counting, since reading a pixel outside the image gives no valid
            // colour.
            QVERIFY2(image.rect().contains(body), qPrintable(QString::number(i)));
            // For a body area of 50 x 55 = 2750 pixels the limit is 2475, so at least 276 must
            // differ from the ground.
            QVERIFY2(pixels_near(image, body, GROUND) < body.width() * body.height() * 0.9,
                     qPrintable(QString::number(i)));
            // The bar's height is not the same for all: each actor's overhead offset shifts it
            // from the fixed rectangle.
            const double bar_y = GameWorldActor::HEALTH_BAR_RECT.top() + actors[i]->overhead_offset();
            const QRect bar = QRectF(feet + QPointF(-30, bar_y), QSizeF(60, 8)).toRect();
            QVERIFY(image.rect().contains(bar));
            // Not one ground pixel may show through, so the empty part of a bar must be painted
            // too, as for the boar at 40 of 100.
            QVERIFY2(pixels_near(image, bar, GROUND) == 0, qPrintable(QString::number(i)));
            // The name fits inside the picture.
            const double half = actors[i]->caption_width() / 2;
            QVERIFY(feet.x() - half >= 0 && feet.x() + half <= image.width());
        }
        // Actor 1 was selected above, so the lock colour must appear in the 80 x 24 area around
        // its feet.
        const QPointF selected = actors[1]->pos() - VIEW.topLeft();
        QVERIFY(pixels_near(image, QRectF(selected + QPointF(-40, -12), QSizeF(80, 24)).toRect(),
                            QColor(GameWorldActor::LOCK_COLOR)) > 20);
    }
};

QTEST_MAIN(GameWorldActorRenderTest)
#include "game_world_actor_render_test.moc"
