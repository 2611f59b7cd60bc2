#include "core/resource_fs.h"
#include "support/combat_ink_placeholder_art.h"
#include "support/test_paths.h"
#include "world/effects/combat_art.h"

#include <QPainter>
#include <QSet>
#include <QtTest>

namespace {

// The first walking frame, facing the viewer, of the unit that draws the entity.
QImage standing_body(const QJsonObject& entity)
{
    const QString unit = combat_art::unit(entity);
    const QImage walk = ResourceFs::instance().read_image(combat_art::body_path(unit, "walk"));
    const QSize cell = combat_art::cell_size(unit);
    const combat_art::AtlasRow row = combat_art::atlas_row(unit, combat_art::DOWN);
    return walk.isNull() ? QImage() : walk.copy(QRect(QPoint(0, row.row * cell.height()), cell)).scaled(128, 128);
}

double difference(const QImage& a, const QImage& b)
{
    double sum = 0;
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                   std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (first.width() * first.height());
}

}  // namespace

// The packaged placeholder sheets must fit the packaged manifest: every sheet it names is
// there, decodes, and has the layout the resolver computes. With VT_WRITE_COMBAT_INK set to
// a resource folder the sheets are drawn there first (how the packaged ones were made).
class CombatInkSheetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString target = qEnvironmentVariable("VT_WRITE_COMBAT_INK");
        if (!target.isEmpty()) {
            QCOMPARE(CombatInkPlaceholderArt::write_all(target), QStringList());
        }
    }

    void every_named_sheet_is_packaged_and_fits()
    {
        const QJsonObject manifest = ResourceFs::instance().read_json_object(combat_art::MANIFEST);
        const QList<CombatInkPlaceholderArt::Sheet> sheets = CombatInkPlaceholderArt::sheets(manifest);
        QVERIFY(sheets.size() > 20);
        for (const auto& sheet : sheets) {
            const QImage packaged = ResourceFs::instance().read_image(sheet.path);
            QVERIFY2(!packaged.isNull(), qPrintable(sheet.path));
            QVERIFY2(packaged.size() == sheet.image.size(), qPrintable(sheet.path));
        }
    }

    // Placeholder bodies still tell kinds apart: every monster species of the world stream
    // has a body of its own, and townsfolk are drawn as people, never as one of the beasts.
    void every_species_and_the_townsfolk_have_bodies_of_their_own()
    {
        QMap<QString, QJsonObject> kinds;  // by unit: one entity drawn with it
        for (auto monster = combat_art::MONSTERS.cbegin(); monster != combat_art::MONSTERS.cend(); ++monster) {
            kinds.insert(monster.value(), QJsonObject{{"kind", "monster"}, {"name", monster.key()}});
        }
        const QJsonObject npc{{"kind", "npc"}, {"name", "杂货商"}, {"appearance", "male"}};
        const QString townsfolk = combat_art::unit(npc);
        QVERIFY2(!kinds.contains(townsfolk), qPrintable(townsfolk));
        kinds.insert(townsfolk, npc);
        kinds.insert("sword_female",
                     QJsonObject{{"kind", "player"}, {"profession", "sword"}, {"appearance", "female"}});
        QImage sheet(128 * 8, 128 * ((kinds.size() + 7) / 8), QImage::Format_ARGB32);
        sheet.fill(QColor(220, 214, 196));
        QPainter painter(&sheet);
        QMap<QString, QImage> bodies;
        for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind) {
            const QImage body = standing_body(kind.value());
            QVERIFY2(!body.isNull(), qPrintable(kind.key() + " has no body sheet"));
            painter.drawImage(QPoint(int(bodies.size() % 8) * 128, int(bodies.size() / 8) * 128), body);
            bodies.insert(kind.key(), body);
        }
        painter.end();
        QVERIFY(sheet.save(test_paths::picture("vt_combat_ink_bodies.png")));
        for (auto a = bodies.cbegin(); a != bodies.cend(); ++a) {
            for (auto b = std::next(a); b != bodies.cend(); ++b) {
                QVERIFY2(difference(a.value(), b.value()) > 4.0, qPrintable(a.key() + " looks like " + b.key()));
            }
        }
    }

    void body_sheets_hold_a_row_per_stored_direction()
    {
        for (const QString& unit : QStringList{"sword_female", "fox", "mist_guard", "boar"}) {
            const QImage walk = ResourceFs::instance().read_image(combat_art::body_path(unit, "walk"));
            const QSize cell = combat_art::cell_size(unit);
            QCOMPARE(walk.width(), cell.width() * CombatInkPlaceholderArt::BODY_FRAMES);
            int rows = 0;
            for (int i = 0; i < 8; ++i) {
                rows = std::max(rows, combat_art::atlas_row(unit, i).row + 1);
            }
            QCOMPARE(walk.height(), cell.height() * rows);
        }
    }
};

QTEST_MAIN(CombatInkSheetsTest)
#include "combat_ink_sheets_test.moc"
