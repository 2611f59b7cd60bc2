/*
 * Checks how item, buff and skill ids are turned into pictures, and how a skill button is fitted
 * with art, a timer text and a cooldown ratio. Solid-colour PNGs in a temporary resource root make
 * each picture recognisable by its colour. The tables and the skill catalog are loaded before that
 * root takes over, and loaded pictures are kept between calls, so the tests share state and a file
 * changed later may not be read again.
 */
#include "ui/kit/game_icon_library.h"
#include "data/game_icon_paths.h"
#include "data/game_skill_catalog.h"
#include "support/resource_root_override.h"
#include "support/test_pictures.h"
#include "ui/kit/game_cooldown_target.h"
#include "ui/kit/game_picture_view.h"
#include "ui/text/game_outlined_label.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Records the ratios it is handed, in call order, so a test can check both their values and how
// many calls were made.
class SweepButton : public QPushButton, public GameCooldownTarget {
public:
    void set_cooldown(double ratio) override { ratios.append(ratio); }
    QList<double> ratios;
};

}  // namespace

class GameIconLibraryTest : public QObject {
    Q_OBJECT

private:
    // Declared before _override and so destroyed after it: the directory outlives the override
    // that points to it.
    QTemporaryDir _root;
    std::unique_ptr<ResourceRootOverride> _override;

    // Writes a picture below the temporary root. QVERIFY returns from this helper only, so after a
    // failed write the test is marked as failed but its caller runs on.
    void write(const QString& path, const QColor& colour)
    {
        QVERIFY(TestPictures::write_png(_root.path(), path, colour));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The temporary root is given pictures but no tables, so the keys and the catalog have to
        // be loaded before the override is created.
        QVERIFY(!GameIconPaths::keys().isEmpty());  // the tables come from the installed root
        (void)GameSkillCatalog::shared();
        write("assets/icons/items/jade.png", Qt::green);
        write("assets/icons/items/qi_pill.png", Qt::red);
        write("assets/icons/buffs/guard.png", Qt::yellow);
        write("assets/icons/skills/pub_wind.png", Qt::cyan);
        write("assets/icons/skills/flight.png", Qt::blue);
        write("assets/icons/skills/sword_strike.png", Qt::magenta);
        // Written although its key is not in the tables, for the row that expects no picture
        // despite the file.
        write("assets/icons/skills/field_stomp.png", Qt::gray);
        _override = std::make_unique<ResourceRootOverride>(_root.path());
    }

    // Ends the override explicitly while the temporary directory still exists.
    void cleanupTestCase() { _override.reset(); }

    void texture_by_category_and_id_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("own picture") << "items"
                                     << "jade" << QColor(Qt::green);
        QTest::newRow("graded form shares its base") << "items"
                                                     << "qi_pill_shang" << QColor(Qt::red);
        QTest::newRow("graded base") << "items"
                                     << "qi_pill" << QColor(Qt::red);
        // Among the buffs only guard.png is yellow, so gf_earth has to be led to it by the tables
        // and not by its own name.
        QTest::newRow("buff sharing another's picture") << "buffs"
                                                        << "gf_earth" << QColor(Qt::yellow);
        QTest::newRow("skill") << "skills"
                               << "pub_wind" << QColor(Qt::cyan);
        // This row and the ones after it expect no picture, which is written as an invalid colour.
        QTest::newRow("in the tables, file missing") << "items"
                                                     << "dust" << QColor();
        QTest::newRow("file present, key not in the tables") << "skills"
                                                             << "field_stomp" << QColor();
        QTest::newRow("unknown id") << "items"
                                    << "no_such_item" << QColor();
        // An id counts only within its category: jade has a picture among the items, but none
        // among the buffs.
        QTest::newRow("wrong category") << "buffs"
                                        << "jade" << QColor();
    }

    void texture_by_category_and_id()
    {
        QFETCH(QString, category);
        QFETCH(QString, id);
        QFETCH(QColor, colour);
        QCOMPARE(TestPictures::colour_of(GameIconLibrary::texture(category, id)), colour);
    }

    void missing_picture_is_found_once_added()
    {
        // Asked twice before the file exists: if a miss were remembered, the picture written next
        // would not be found.
        QVERIFY(GameIconLibrary::texture("buffs", "burn").isNull());
        QVERIFY(GameIconLibrary::texture("buffs", "burn").isNull());
        write("assets/icons/buffs/burn.png", Qt::darkRed);
        const QPixmap found = GameIconLibrary::texture("buffs", "burn");
        QCOMPARE(TestPictures::colour_of(found), QColor(Qt::darkRed));
        QCOMPARE(TestPictures::colour_of(GameIconLibrary::texture("buffs", "gf_burn")), QColor(Qt::darkRed));
        // Kept once loaded: a later change of the file is not read again.
        write("assets/icons/buffs/burn.png", Qt::white);
        // Equal cache keys mean the same pixmap data, so the earlier picture was handed out again
        // and not a fresh load.
        QCOMPARE(GameIconLibrary::texture("buffs", "burn").cacheKey(), found.cacheKey());
    }

    void unreadable_picture_is_not_kept()
    {
        // A file that exists but cannot be decoded must count as a miss too, so that the valid
        // picture written over it is loaded by the next call.
        QFile broken(_root.filePath("assets/icons/buffs/poison.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        // Closing flushes the text to disk before the lookup opens the same path.
        broken.close();
        QVERIFY(GameIconLibrary::texture("buffs", "poison").isNull());
        write("assets/icons/buffs/poison.png", Qt::darkGreen);
        QCOMPARE(TestPictures::colour_of(GameIconLibrary::texture("buffs", "poison")), QColor(Qt::darkGreen));
    }

    // The rows fix which field of a record picks the picture: a filled template_id goes before the
    // id, a skill book uses its skill_id or else its id, and an id without an item picture is
    // tried as a skill.
    void item_record_picture_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("empty template id falls back to the id")
            << QJsonObject{{"id", "jade"}, {"template_id", ""}} << QColor(Qt::green);
        QTest::newRow("template id wins")
            << QJsonObject{{"id", "inst-9"}, {"template_id", "jade"}} << QColor(Qt::green);
        QTest::newRow("skill book shows its skill")
            << QJsonObject{{"id", "book-1"}, {"kind", "skill_book"}, {"skill_id", "pub_wind"}} << QColor(Qt::cyan);
        QTest::newRow("skill book without skill id uses its id")
            << QJsonObject{{"id", "flight"}, {"kind", "skill_book"}} << QColor(Qt::blue);
        QTest::newRow("id known only as a skill") << QJsonObject{{"id", "sword_strike"}} << QColor(Qt::magenta);
        // Both steps combine here: the template id is taken first, then its graded form qi_pill_ji
        // falls back to the picture of qi_pill.
        QTest::newRow("graded pill") << QJsonObject{{"template_id", "qi_pill_ji"}} << QColor(Qt::red);
        QTest::newRow("nothing known") << QJsonObject{{"id", "mat-iron"}} << QColor();
        QTest::newRow("empty record") << QJsonObject{} << QColor();
    }

    void item_record_picture()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QColor, colour);
        QCOMPARE(TestPictures::colour_of(GameIconLibrary::item(record)), colour);
    }

    // Zero and below give no text, values under ten one decimal, and values from ten on whole
    // seconds rounded up.
    void cooldown_text_data()
    {
        QTest::addColumn<double>("remaining");
        QTest::addColumn<QString>("text");
        QTest::newRow("ready") << 0.0 << "";
        QTest::newRow("negative") << -2.0 << "";
        QTest::newRow("tenths") << 2.5 << "2.5";
        // The form is chosen from the unrounded value: 9.96 is below ten, keeps its decimal and
        // reads 10.0, not 10.
        QTest::newRow("just below ten rounds to 10.0") << 9.96 << "10.0";
        QTest::newRow("ten") << 10.0 << "10";
        QTest::newRow("whole seconds round up") << 10.2 << "11";
        QTest::newRow("long") << 59.01 << "60";
    }

    void cooldown_text()
    {
        QFETCH(double, remaining);
        QFETCH(QString, text);
        QCOMPARE(GameIconLibrary::cooldown_text(remaining), text);
    }

    // The first call creates the art and timer children; the second must find and update them.
    // Creating them again would stack a second pair over the first.
    void skill_button_is_dressed_once()
    {
        QPushButton button;
        button.resize(100, 80);
        button.setText("技能");
        GameIconLibrary::skill_button(&button, "sword_strike", 12.3);
        GameIconLibrary::skill_button(&button, "pub_wind", 0);
        QCOMPARE(button.findChildren<QWidget*>("SkillArt").size(), 1);
        QCOMPARE(button.findChildren<QWidget*>("SkillTimer").size(), 1);
        auto* art = button.findChild<GamePictureView*>("SkillArt");
        auto* timer = button.findChild<GameOutlinedLabel*>("SkillTimer");
        QVERIFY(art && timer);
        QCOMPARE(TestPictures::colour_of(art->picture()), QColor(Qt::cyan));
        // The art is inset by 4 on each side, 100 - 8 = 92 by 80 - 8 = 72, while the timer covers
        // the whole button.
        QCOMPARE(art->geometry(), QRect(4, 4, 92, 72));
        QCOMPARE(timer->geometry(), QRect(0, 0, 100, 80));
        // Both children lie over the button, so they must let the mouse through or it would get no
        // clicks.
        QVERIFY(art->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(timer->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(timer->font().pixelSize(), 17);
        QCOMPARE(timer->outline_size(), 5);
        // With a picture found the old caption goes, and with no time remaining the timer left by
        // the first call is emptied.
        QCOMPARE(button.text(), QString());
        QCOMPARE(timer->text(), QString());
        // The last child is drawn on top, which keeps the number above the art.
        QCOMPARE(button.children().last(), timer);
        // Qt holds back resize events for hidden widgets, so the button is shown before the art is
        // expected to follow it: 60 - 8 = 52.
        button.show();
        button.resize(60, 60);
        QCOMPARE(art->geometry(), QRect(4, 4, 52, 52));
    }

    // No skill art ships: a slot holding a skill must still not look like an empty one.
    void skill_without_picture_shows_its_glyph_data()
    {
        QTest::addColumn<QString>("skill");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("timer");
        QTest::newRow("ready") << "tg_sweep" << 0.0 << "扫"
                               << "";
        // The caption is left empty during a cooldown, as the glyph would otherwise share the
        // button with the number.
        QTest::newRow("cooling: the number stands alone") << "tg_sweep" << 9.96 << ""
                                                          << "10.0";
        QTest::newRow("a skill the catalog lacks") << "no_such_skill" << 0.0 << "?"
                                                   << "";
        QTest::newRow("empty slot") << "" << 0.0 << "+"
                                    << "";
    }
    void skill_without_picture_shows_its_glyph()
    {
        QFETCH(QString, skill);
        QFETCH(double, remaining);
        QPushButton button;
        // Dressing the button with an existing picture first shows that the old art is dropped and
        // does not stay beneath the glyph.
        GameIconLibrary::skill_button(&button, "sword_strike", 0.0);
        GameIconLibrary::skill_button(&button, skill, remaining);
        // QTEST takes the expected value straight from the named data column, so caption and timer
        // need no QFETCH.
        QTEST(button.text(), "caption");
        QVERIFY(button.findChild<GamePictureView*>("SkillArt")->picture().isNull());
        QTEST(button.findChild<QLabel*>("SkillTimer")->text(), "timer");
    }

    void circular_button_is_inset_further()
    {
        QPushButton button;
        button.resize(120, 120);
        // Set before the first dressing. The art is then inset by 10 instead of 4: 120 - 20 = 100.
        button.setProperty(GameIconLibrary::CIRCULAR_MARK, true);
        GameIconLibrary::skill_button(&button, "flight", 0);
        auto* art = button.findChild<GamePictureView*>("SkillArt");
        QVERIFY(art->circular());
        QCOMPARE(art->geometry(), QRect(10, 10, 100, 100));
        QCOMPARE(button.findChild<QLabel*>("SkillTimer")->font().pixelSize(), 26);
        // The mark is read only when the button is first dressed.
        button.setProperty(GameIconLibrary::CIRCULAR_MARK, false);
        GameIconLibrary::skill_button(&button, "flight", 0);
        QVERIFY(art->circular());
    }

    void cooldown_ratio_handed_to_the_sweep()
    {
        const double full = GameSkillCatalog::shared().find_skill("sword_strike").value("cooldown").toDouble();
        // A cooldown of zero would make half of it zero as well, and the ratio of 0.5 below would
        // mean nothing.
        QVERIFY(full > 0);
        SweepButton button;
        GameIconLibrary::skill_button(&button, "sword_strike", full / 2);
        GameIconLibrary::skill_button(&button, "sword_strike", 0);
        GameIconLibrary::skill_button(&button, "no_such_skill", 4);
        // The ratio is the time remaining over the catalog's full cooldown, so half of it gives
        // 0.5. A skill the catalog lacks has no cooldown to divide by and gives 0.0 even with 4
        // seconds remaining. Zero is handed over too, which lets a target clear an earlier sweep.
        QCOMPARE(button.ratios, QList<double>({0.5, 0.0, 0.0}));
    }

    void description_row()
    {
        // The row is created without a parent, so the test owns it through the unique_ptr.
        std::unique_ptr<QWidget> row(GameIconLibrary::description_row("items", "jade", "<b>灵玉</b> 可用于强化", 64));
        auto* picture = row->findChild<GamePictureView*>();
        auto* label = row->findChild<QLabel*>();
        QVERIFY(picture && label);
        QCOMPARE(picture->size(), QSize(64, 64));
        QCOMPARE(TestPictures::colour_of(picture->picture()), QColor(Qt::green));
        // Plain text shows the tags in the description literally and does not interpret them.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->font().pixelSize(), 20);
        // No size is passed, so the default of 48 applies; dust has no file here, yet its empty
        // square keeps its place beside the text.
        std::unique_ptr<QWidget> blank(GameIconLibrary::description_row("items", "dust", "灵砂"));
        auto* square = blank->findChild<GamePictureView*>();
        QCOMPARE(square->size(), QSize(48, 48));
        QVERIFY(square->picture().isNull());
    }
};

QTEST_MAIN(GameIconLibraryTest)
#include "game_icon_library_test.moc"
