/*
 * Checks header_avatar::apply, which turns a plain push button into a layered avatar made of four
 * child widgets that are found again by object name. Applying the same values twice must do no
 * work, and new values must update the existing layers instead of adding more. The remaining cases
 * cover the caption's font size, a missing emblem and the placing of the layers when the button is
 * resized.
 */
#include "hud/header_avatar.h"
#include "ui/art/game_profession_art.h"
#include "ui/kit/game_picture_view.h"
#include "ui/text/game_outlined_label.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

class HeaderAvatarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void apply_twice_draws_once()
    {
        QPushButton button("头像");
        button.resize(120, 120);
        header_avatar::apply(&button, "sword", "female", "练气三层");
        QVERIFY(button.text().isEmpty());
        QCOMPARE(button.findChildren<QWidget*>().size(), 4);
        QCOMPARE(button.toolTip(), "练气三层 · 查看人物信息");
        auto* portrait = button.findChild<GamePictureView*>(header_avatar::PORTRAIT);
        // The emptied picture and the changed tooltip act as markers. If the next call with equal
        // values redrew anything, one of them would be overwritten.
        portrait->set_picture({});
        button.setToolTip("untouched");
        header_avatar::apply(&button, "sword", "female", "练气三层");
        QCOMPARE(button.toolTip(), "untouched");
        QVERIFY(portrait->picture().isNull());
        QCOMPARE(button.findChildren<QWidget*>().size(), 4);

        header_avatar::apply(&button, "sword", "female", "练气四层");
        QCOMPARE(button.findChildren<QWidget*>().size(), 4);
        QCOMPARE(button.toolTip(), "练气四层 · 查看人物信息");
        QCOMPARE(button.findChild<GameOutlinedLabel*>(header_avatar::CAPTION)->text(), "练气四层");
        // Equal cache keys mean both pixmaps share the same data, which is stricter than having
        // equal pixels.
        QCOMPARE(portrait->picture().cacheKey(), GameProfessionArt::hud_avatar("sword", "female").cacheKey());
    }

    // On a 120-pixel button up to five characters keep size 15; the sixth, here the dot between
    // the two parts, brings it down to 12.
    void caption_size_follows_realm_length_data()
    {
        QTest::addColumn<QString>("realm");
        QTest::addColumn<int>("size");
        QTest::newRow("five characters") << "练气十二层" << 15;
        QTest::newRow("two characters") << "凡人" << 15;
        QTest::newRow("six characters") << "渡劫期·后期" << 12;
    }

    void caption_size_follows_realm_length()
    {
        QFETCH(QString, realm);
        QFETCH(int, size);
        QPushButton button;
        button.resize(120, 120);
        header_avatar::apply(&button, "talisman", "male", realm);
        QCOMPARE(button.findChild<GameOutlinedLabel*>(header_avatar::CAPTION)->font().pixelSize(), size);
    }

    // The header's 80-unit avatar shows its realm whole, smaller where it must, not "练气…".
    void a_small_avatar_keeps_the_realm_whole_data()
    {
        QTest::addColumn<QString>("realm");
        QTest::newRow("four characters") << "练气三层";
        QTest::newRow("five characters") << "练气十二层";
    }
    void a_small_avatar_keeps_the_realm_whole()
    {
        QFETCH(QString, realm);
        QPushButton button;
        button.resize(80, 80);
        button.show();
        header_avatar::apply(&button, "", "male", realm);
        auto* caption = button.findChild<GameOutlinedLabel*>(header_avatar::CAPTION);
        QCOMPARE(caption->text(), realm);
        // The stored text would not reveal a caption cut off in drawing, so its measured width
        // plus the outline is held against the label's width.
        QVERIFY(caption->fontMetrics().horizontalAdvance(realm) + caption->outline_size() <= caption->width());
        QVERIFY(caption->font().pixelSize() >= 12);
    }

    void emblem_hides_without_a_picture()
    {
        QPushButton button;
        button.resize(120, 120);
        header_avatar::apply(&button, "wanderer", "male", "凡人");
        // The button is never shown, so isVisible() would be false for any child. isHidden() tells
        // that the emblem itself was hidden.
        QVERIFY(button.findChild<GamePictureView*>(header_avatar::EMBLEM)->isHidden());
    }

    void layers_sit_on_their_fractions()
    {
        QPushButton button;
        button.resize(200, 100);
        // Qt delays resize events for hidden widgets, so the button is shown before its layers are
        // measured.
        button.show();
        header_avatar::apply(&button, "sword", "male", "凡人");
        // The portrait starts at 0.19 of the width and 0.18 of the height and takes 0.62 of both:
        // 38, 18, 124 and 62 on a 200 by 100 button.
        QCOMPARE(button.findChild<GamePictureView*>(header_avatar::PORTRAIT)->geometry(), QRect(38, 18, 124, 62));
        button.resize(100, 100);
        QCOMPARE(button.findChild<GamePictureView*>(header_avatar::ORNAMENT)->geometry(), QRect(0, 0, 100, 100));
        QCOMPARE(button.findChild<GamePictureView*>(header_avatar::EMBLEM)->geometry(), QRect(74, 60, 22, 22));
    }
};

QTEST_MAIN(HeaderAvatarTest)
#include "header_avatar_test.moc"
