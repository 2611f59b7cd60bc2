#include "core/resource_fs.h"
#include "support/combat_ink_placeholder_art.h"
#include "world/combat_art.h"

#include <QtTest>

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
