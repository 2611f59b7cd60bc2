/*
 * Tests how profession and appearance ids lead to pictures, using a temporary resource root filled
 * with single-colour PNG files. The colour of a result tells which file a lookup chose, so the
 * fallbacks can be checked without real art. The later tests cover remembered misses, pictures
 * stored from outside, the picture view, and a button dressed with an avatar and a badge.
 */
#include "ui/art/game_profession_art.h"
#include "support/resource_root_override.h"
#include "support/test_pictures.h"
#include "ui/kit/game_picture_view.h"

#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Every picture gets a colour of its own, so a test can tell which one a lookup found.
const QList<std::pair<QString, QColor>> PICTURES{
    {"assets/characters/professions/mortal/male.png", QColor("#100000")},
    {"assets/characters/professions/mortal/female.png", QColor("#200000")},
    {"assets/characters/professions/mortal/male_avatar.png", QColor("#300000")},
    {"assets/characters/professions/mortal/female_avatar.png", QColor("#400000")},
    {"assets/characters/professions/sword/male.png", QColor("#001000")},
    {"assets/characters/professions/sword/female.png", QColor("#002000")},
    {"assets/characters/professions/sword/male_avatar.png", QColor("#003000")},
    {"assets/characters/professions/sword/female_avatar.png", QColor("#004000")},
    {"assets/characters/professions/sword/emblem.png", QColor("#005000")},
    {"assets/characters/professions/tiangang/emblem.png", QColor("#000010")},
    {"assets/characters/professions/tiangang/female_avatar.png", QColor("#000020")},
    {"assets/ui/ink_pixel/header/avatars/tiangang_female.png", QColor("#000030")},
    // An emblem folder that is not a school: never looked at.
    {"assets/characters/professions/mortal/emblem.png", QColor("#505050")},
};

// Gives an invalid colour for a path not in the table. Rows that expect no picture pass an empty
// path and rely on colour_of giving the same for a null pixmap.
QColor colour(const QString& path)
{
    for (const auto& [picture, shade] : PICTURES) {
        if (picture == path) {
            return shade;
        }
    }
    return {};
}

}  // namespace

// The tests share one resource root and whatever the lookups remember between calls, so a new test
// should use a profession and appearance that no earlier one has already looked up or stored.
class GameProfessionArtTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _root;
    std::unique_ptr<ResourceRootOverride> _override;

private Q_SLOTS:
    void initTestCase()
    {
        // The files are written before the root is switched, so no lookup can run against a
        // half-filled folder and remember a miss.
        for (const auto& [path, shade] : PICTURES) {
            QVERIFY(TestPictures::write_png(_root.path(), path, shade));
        }
        _override = std::make_unique<ResourceRootOverride>(_root.path());
    }

    void cleanupTestCase() { _override.reset(); }

    // An id that is not a known school falls back to "mortal". "lingzhu" has no pictures here and
    // is still accepted, so the answer does not depend on files; "../sword" shows that an id is
    // never passed on as a piece of a path.
    void school_data()
    {
        QTest::addColumn<QString>("profession");
        QTest::addColumn<QString>("school");
        QTest::newRow("school") << "sword"
                                << "sword";
        QTest::newRow("another school") << "lingzhu"
                                        << "lingzhu";
        QTest::newRow("empty") << ""
                               << "mortal";
        QTest::newRow("monster") << "monster"
                                 << "mortal";
        QTest::newRow("path-like id") << "../sword"
                                      << "mortal";
    }

    void school()
    {
        QFETCH(QString, profession);
        QFETCH(QString, school);
        QCOMPARE(GameProfessionArt::school(profession), school);
    }

    // The kind column picks the function under test. Together the rows walk the fallback order: a
    // close-up gives way to the avatar, an avatar to the school emblem, and an emblem to no
    // picture.
    void lookups_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("profession");
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<QString>("expected");  // the path whose picture is given, empty for none
        const QString root = "assets/characters/professions/";
        QTest::newRow("mortal female portrait") << "portrait"
                                                << ""
                                                << "female" << root + "mortal/female.png";
        QTest::newRow("any other appearance is male") << "portrait"
                                                      << "sword"
                                                      << "deer" << root + "sword/male.png";
        QTest::newRow("no emblem without a school") << "emblem"
                                                    << ""
                                                    << ""
                                                    << "";
        // mortal/emblem.png does exist in the root, so an empty result proves that it is not
        // looked at, not that it is missing.
        QTest::newRow("no emblem for mortal") << "emblem"
                                              << "mortal"
                                              << ""
                                              << "";
        QTest::newRow("school emblem") << "emblem"
                                       << "sword"
                                       << "" << root + "sword/emblem.png";
        QTest::newRow("school emblem file missing") << "emblem"
                                                    << "talisman"
                                                    << ""
                                                    << "";
        QTest::newRow("avatar") << "avatar"
                                << "sword"
                                << "female" << root + "sword/female_avatar.png";
        // An appearance that is neither male nor female must not fall back to the male avatar, as
        // it does for portraits.
        QTest::newRow("monster appearance gives the emblem") << "avatar"
                                                             << "sword"
                                                             << "deer" << root + "sword/emblem.png";
        // "beggar" is no school, so the avatar comes from the mortal folder.
        QTest::newRow("mortal avatar") << "avatar"
                                       << "beggar"
                                       << "male" << root + "mortal/male_avatar.png";
        QTest::newRow("close-up missing gives the avatar") << "hud"
                                                           << "sword"
                                                           << "male" << root + "sword/male_avatar.png";
        // Tiangang has both a female avatar and a female close-up in different colours, so this
        // row shows that the close-up wins.
        QTest::newRow("close-up") << "hud"
                                  << "tiangang"
                                  << "female"
                                  << "assets/ui/ink_pixel/header/avatars/tiangang_female.png";
        QTest::newRow("close-up of no appearance is the emblem") << "hud"
                                                                 << "tiangang"
                                                                 << "" << root + "tiangang/emblem.png";
        // Lingzhu has no close-up, avatar or emblem file, so the whole chain runs out and gives a
        // null pixmap.
        QTest::newRow("nothing at all") << "hud"
                                        << "lingzhu"
                                        << "male"
                                        << "";
    }

    void lookups()
    {
        QFETCH(QString, kind);
        QFETCH(QString, profession);
        QFETCH(QString, appearance);
        QFETCH(QString, expected);
        QPixmap found;
        if (kind == "portrait") {
            found = GameProfessionArt::portrait(profession, appearance);
        } else if (kind == "emblem") {
            found = GameProfessionArt::emblem(profession);
        } else if (kind == "avatar") {
            found = GameProfessionArt::avatar(profession, appearance);
        } else {
            // Any kind not named above lands here, so a misspelt kind in a row would test the
            // close-up.
            found = GameProfessionArt::hud_avatar(profession, appearance);
        }
        QCOMPARE(TestPictures::colour_of(found), colour(expected));
    }

    void entity_avatar_prefers_the_appearance_id()
    {
        // The two fields disagree on purpose: the female colour proves that appearance_id is read
        // first. The next object lacks it and falls back to appearance.
        const QJsonObject both{{"profession", "sword"}, {"appearance_id", "female"}, {"appearance", "male"}};
        QCOMPARE(TestPictures::colour_of(GameProfessionArt::entity_avatar(both)), QColor("#004000"));
        const QJsonObject old{{"profession", "sword"}, {"appearance", "male"}};
        QCOMPARE(TestPictures::colour_of(GameProfessionArt::entity_avatar(old)), QColor("#003000"));
        const QJsonObject monster{{"profession", "sword"}, {"appearance_id", "wolf"}};
        QCOMPARE(TestPictures::colour_of(GameProfessionArt::entity_avatar(monster)), QColor("#005000"));
        // With no fields the school is mortal and the appearance is empty, which leads to the
        // emblem, and mortal has none.
        QVERIFY(GameProfessionArt::entity_avatar({}).isNull());
    }

    // The first lookup fails and is remembered. Writing the file at that very path afterwards
    // changes nothing, so a picture that arrives later has to be handed over through store.
    void missing_picture_is_not_tried_again()
    {
        QVERIFY(GameProfessionArt::portrait("talisman", "female").isNull());
        QVERIFY(TestPictures::write_png(_root.path(), "assets/characters/professions/talisman/female.png", Qt::red));
        QVERIFY(GameProfessionArt::portrait("talisman", "female").isNull());
    }

    void stored_picture_is_found()
    {
        const QString path = GameProfessionArt::portrait_path("lingzhu", "female");
        QCOMPARE(path, QString("assets/characters/professions/lingzhu/female.png"));
        QPixmap loaded(4, 4);
        loaded.fill(Qt::blue);
        // No file exists at this path, so the blue can come from nowhere but the stored pixmap.
        GameProfessionArt::store(path, loaded);
        QCOMPARE(TestPictures::colour_of(GameProfessionArt::portrait("lingzhu", "female")), QColor(Qt::blue));
    }

    void image_view()
    {
        // The view is created without a parent, so the test has to own it.
        std::unique_ptr<GamePictureView> view(GameProfessionArt::image({}, QSize(80, 120)));
        QCOMPARE(view->minimumSize(), QSize(80, 120));
        QVERIFY(view->picture().isNull());
        QVERIFY(view->testAttribute(Qt::WA_TransparentForMouseEvents));
        view->resize(80, 120);
        view->set_picture(GameProfessionArt::portrait("sword", "male"));
        // A square picture in 80 x 120 is scaled to the width, 80 x 80, and centred: (120 − 80) /
        // 2 = 20 above and below.
        QCOMPARE(view->picture_rect(), QRect(0, 20, 80, 80));
    }

    void avatar_button()
    {
        QPushButton button("头像");
        button.resize(100, 100);
        // Must be shown, because isVisible on the badge below is false while its parent is hidden.
        button.show();
        GameProfessionArt::apply_avatar(&button, "sword", "female");
        QVERIFY(button.property(GameProfessionArt::STYLED_MARK).toBool());
        QVERIFY(button.isFlat());
        QCOMPARE(button.text(), QString());
        QCOMPARE(button.toolTip(), QString("查看人物信息"));
        QCOMPARE(button.iconSize(), QSize(100, 100));
        QCOMPARE(button.icon().pixmap(100, 100).toImage().pixelColor(50, 50), QColor("#004000"));
        auto* badge = button.findChild<GamePictureView*>("ProfessionBadge");
        QVERIFY(badge);
        // The badge hangs over the lower right corner by 2 pixels: 72 + 30 = 102 on a button of
        // 100.
        QCOMPARE(badge->geometry(), QRect(72, 72, 30, 30));
        QVERIFY(badge->isVisible());
        QCOMPARE(TestPictures::colour_of(badge->picture()), QColor("#005000"));
        // No new apply_avatar call follows, so the badge and icon size have to track the resize on
        // their own. The badge keeps its 30 pixels and moves to 60 + 2 − 30 = 32.
        button.resize(60, 60);
        QCOMPARE(badge->geometry(), QRect(32, 32, 30, 30));
        QCOMPARE(button.iconSize(), QSize(60, 60));

        // An empty profession has an avatar but no emblem. The second call must reuse the badge
        // and hide it; a second badge would leave the old emblem on the button.
        GameProfessionArt::apply_avatar(&button, "", "male");
        QCOMPARE(button.findChildren<GamePictureView*>("ProfessionBadge").size(), 1);
        QVERIFY(!badge->isVisible());
        QCOMPARE(button.icon().pixmap(60, 60).toImage().pixelColor(30, 30), QColor("#300000"));
    }

    // Lingzhu has neither avatar nor emblem, so the button must stay usable as plain text, with no
    // icon and no tooltip.
    void avatar_button_without_avatar_keeps_its_text()
    {
        QPushButton button("头像");
        GameProfessionArt::apply_avatar(&button, "lingzhu", "male");
        QCOMPARE(button.text(), QString("头像"));
        QVERIFY(button.icon().isNull());
        QCOMPARE(button.toolTip(), QString());
        // The button is never shown, so isVisible would be false in any case; isVisibleTo tells
        // whether the badge would appear along with the button. The badge has to exist even here.
        QVERIFY(!button.findChild<GamePictureView*>("ProfessionBadge")->isVisibleTo(&button));
    }
};

QTEST_MAIN(GameProfessionArtTest)
#include "game_profession_art_test.moc"
