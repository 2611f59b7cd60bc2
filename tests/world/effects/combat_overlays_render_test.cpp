/*
 * Draws one actor three times side by side and checks that each overlay visibly changes the
 * picture. The textures have to be loaded first, then the protection is synced and both overlays
 * are moved to a fixed age before anything is painted. Neighbouring copies are then compared pixel
 * by pixel at a distance of 200, so the difference between two copies is the one overlay that was
 * added.
 */
#include "core/frame_clock.h"
#include "support/frame_stepping.h"
#include "world/actors/breakthrough_aura.h"
#include "world/actors/revival_protection.h"
#include "world/effects/combat_art.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

constexpr int FOOT_Y = 250;
constexpr qint64 TICK = 5000;
const QColor GROUND(196, 204, 178);

// The protection ends 100 ticks after the TICK handed to sync, so it is still running when drawn.
const QJsonObject PLAYER = {{"kind", "player"},
                            {"profession", "sword"},
                            {"appearance", "female"},
                            {"health_current", 120},
                            {"protected_until", TICK + 100}};

// How the world actor places a body: the foot point of the facing row on its position.
void draw_body(QPainter& painter, const QPixmap& sheet, const QString& unit)
{
    const combat_art::AtlasRow row = combat_art::atlas_row(unit, combat_art::direction_row(QPointF(0, 1)));
    const QSize cell = combat_art::cell_size(unit);
    const double scale = combat_art::body_scale(unit);
    // Shifts the sheet cell by its scaled pivot, which puts the foot point on the painter's
    // origin. With a pivot of (30, 50) and a scale of 2, for example, the picture would start at
    // (-60, -100).
    const QRectF target(-combat_art::pivot(unit) * scale, QSizeF(cell) * scale);
    painter.drawPixmap(target, sheet, QRectF(QPointF(0, row.row * cell.height()), QSizeF(cell)));
}

// Counts the pixels of a that differ from those b_offset away. Both areas have to lie inside the
// image, since QImage::pixel gives no usable value outside it.
int differing(const QImage& image, const QRect& a, const QPoint& b_offset)
{
    int count = 0;
    for (int y = a.top(); y <= a.bottom(); ++y) {
        for (int x = a.left(); x <= a.right(); ++x) {
            count += image.pixel(x, y) != image.pixel(x + b_offset.x(), y + b_offset.y());
        }
    }
    return count;
}

}  // namespace

// Three copies of one placeholder actor: bare, with its revival protection, and with the
// protection and a breakthrough aura 0.7 s in. Written under the build folder to be looked at.
class CombatOverlaysRenderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void renders_an_actor_wearing_both_overlays()
    {
        const QString unit = combat_art::unit(PLAYER);
        const QString path = combat_art::body_path(unit, "walk");
        QPixmap sheet;
        // A texture is null until it has been loaded, so frames are stepped until both are there.
        // Painting earlier would leave out the body or show the ring made in code.
        QVERIFY(step_frames_until(FrameClock::instance(), [&] {
            sheet = combat_art::texture(path);
            return !sheet.isNull() && !combat_art::texture(revival_protection::SHEET).isNull();
        }));

        revival_protection protection(FrameClock::instance());
        protection.sync(PLAYER, TICK);
        FrameClock::instance().step(0.25);
        QVERIFY(protection.shown());
        // The packaged sheet is drawn, not the ring made in code.
        QCOMPARE(protection.bounds().width(), 96 * revival_protection::SCALE);

        // The aura gets a clock of its own: stepping the shared one by 0.7 s would also age the
        // protection.
        FrameClock aura_clock;
        breakthrough_aura aura(aura_clock);
        aura_clock.step(0.7);

        QImage image(600, 320, QImage::Format_ARGB32_Premultiplied);
        image.fill(GROUND);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The feet stand at x = 100, 300 and 500. Saving and restoring the painter keeps the
        // shifts from adding up, and the overlays are painted after the body so that they lie over
        // it.
        for (int actor = 0; actor < 3; ++actor) {
            painter.save();
            painter.translate(100 + 200 * actor, FOOT_Y);
            draw_body(painter, sheet, unit);
            if (actor >= 1) {
                protection.paint(&painter);
            }
            if (actor == 2) {
                aura.paint(&painter);
            }
            painter.restore();
        }
        painter.end();

        const QString folder = QCoreApplication::applicationDirPath() + "/renders";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(image.save(folder + "/combat_overlays.png"));

        // The body stands on its foot point in every copy.
        for (int actor = 0; actor < 3; ++actor) {
            QVERIFY(image.pixelColor(100 + 200 * actor, FOOT_Y - 40) != GROUND);
        }
        const QRect shield = protection.bounds().translated(100, FOOT_Y).toAlignedRect();
        // Compares the second copy with the first: a pixel at x = 300 is held against the one at x
        // = 100, and only the protection sets them apart.
        QVERIFY(differing(image, shield.translated(200, 0), QPoint(-200, 0)) > 300);
        // The third copy is compared with the second; both wear the protection, so what differs is
        // the aura. The aura's rectangle is cut to the image because it may reach past the edge.
        const QRect glow = aura.bounds().translated(300, FOOT_Y).toAlignedRect().intersected(image.rect());
        QVERIFY(differing(image, glow.translated(200, 0), QPoint(-200, 0)) > 300);
        QVERIFY(image.rect().contains(glow.translated(200, 0)));
    }
};

QTEST_MAIN(CombatOverlaysRenderTest)
#include "combat_overlays_render_test.moc"
