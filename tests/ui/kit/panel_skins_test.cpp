/*
 * Runs the kit's skins with an empty resource root, so fonts, popup glow, close button and notice
 * icon are checked as they look when no picture file is found. The root belongs to the shared
 * ResourceFs instance, so it is swapped before the first test and put back after the last. Most
 * tests put a skin on a fresh widget and read back properties or single pixels; the last one lays
 * the skins together on one panel and saves pictures.
 */
#include "core/resource_fs.h"
#include "support/page_harness.h"
#include "support/test_paths.h"
#include "ui/kit/close_button_skin.h"
#include "ui/kit/notice_icon.h"
#include "ui/kit/popup_style.h"
#include "ui/text/hud_font.h"

#include <QFontInfo>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class PanelSkinsTest : public QObject {
    Q_OBJECT

private:
    // Has to live as long as the tests run, because the resource root points into it;
    // QTemporaryDir deletes the directory in its destructor.
    QTemporaryDir _empty_resources;
    QString _installed_root;

private Q_SLOTS:
    void initTestCase()
    {
        // No pictures: every skin must fall back to what it draws in code.
        _installed_root = ResourceFs::instance().root();
        ResourceFs::instance().set_root(_empty_resources.path());
    }

    void cleanupTestCase() { ResourceFs::instance().set_root(_installed_root); }

    void hud_font_is_bold_cjk_from_the_family_list()
    {
        const QFont font = hud_font::bold();
        QCOMPARE(font.families(), hud_font::families());
        QCOMPARE(font.weight(), QFont::Bold);
        // indexOf gives -1 for a missing name, so this checks that the family is listed and that
        // exactly two come before it.
        QCOMPARE(hud_font::families().indexOf("Noto Sans CJK SC"), 2);
        QCOMPARE(hud_font::families().last(), QStringLiteral("sans-serif"));
        // On this machine the first family present is Noto Sans CJK SC.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Noto Sans CJK SC"));
        // QFontInfo reports the font the system matched, where QFont holds only what was asked
        // for.
        QVERIFY(QFontInfo(font).bold());
    }

    void hud_font_apply_keeps_the_control_size()
    {
        QLabel label(QStringLiteral("<b>筑基</b>"));
        QFont sized = label.font();
        // label.font() gave a copy, so the size reaches the label only through setFont, and that
        // must happen before apply.
        sized.setPixelSize(30);
        label.setFont(sized);
        hud_font::apply(&label);
        QCOMPARE(label.font().pixelSize(), 30);
        QCOMPARE(label.font().weight(), QFont::Bold);
        QCOMPARE(label.font().families(), hud_font::families());
    }

    void popup_style_glows_flat_panels_only_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("glows");
        QTest::newRow("flat panel") << "flat" << true;
        QTest::newRow("picture panel") << "picture" << false;
        QTest::newRow("panel with an effect") << "effect" << false;
    }

    void popup_style_glows_flat_panels_only()
    {
        QFETCH(QString, kind);
        QFETCH(bool, glows);
        QWidget panel;
        // Stays null except in the effect row. In the picture row neither branch at the end runs,
        // and the missing glow is the whole check.
        QGraphicsEffect* own = nullptr;
        if (kind == "picture") {
            panel.setProperty("panel_picture", QStringLiteral("assets/ui/panel.png"));
        } else if (kind == "effect") {
            // A widget owns its effect and deletes the old one when another is set, so apply must
            // leave this one in place.
            own = new QGraphicsOpacityEffect(&panel);
            panel.setGraphicsEffect(own);
        }
        popup_style::apply(&panel);
        auto* glow = qobject_cast<QGraphicsDropShadowEffect*>(panel.graphicsEffect());
        QCOMPARE(glow != nullptr, glows);
        if (glow != nullptr) {
            QCOMPARE(glow->color(), popup_style::glow_color());
            QCOMPARE(glow->offset(), QPointF(0, 3));
            // QColor stores alpha as an integer, so 0.17 may come back slightly off; rounding the
            // percentage to 17 absorbs that.
            QCOMPARE(qRound(glow->color().alphaF() * 100), 17);
            // A second apply must keep the same effect object, not replace it with an equal one.
            popup_style::apply(&panel);
            QCOMPARE(panel.graphicsEffect(), glow);
        } else if (own != nullptr) {
            QCOMPARE(panel.graphicsEffect(), own);
        }
    }

    void close_skin_applies_once_and_restores_the_old_look()
    {
        QPushButton button(QStringLiteral("关闭"));
        button.setToolTip(QStringLiteral("离开"));
        button.setMinimumSize(10, 12);
        const QString pressed_style = QStringLiteral("QPushButton:pressed { color: red; }");
        button.setStyleSheet(pressed_style);
        close_button_skin::apply(&button);
        QVERIFY(button.property("close_action").toBool());
        QVERIFY(button.text().isEmpty());
        QVERIFY(!button.icon().isNull());
        QCOMPARE(button.iconSize(), QSize(40, 40));
        QCOMPARE(button.minimumSize(), QSize(48, 48));
        QCOMPARE(button.toolTip(), QStringLiteral("关闭"));
        // Applied twice before one restore: if the second call saved the look again, restore would
        // bring back the empty caption and the 48 by 48 minimum.
        close_button_skin::apply(&button);
        close_button_skin::restore(&button);
        QCOMPARE(button.text(), QStringLiteral("关闭"));
        QVERIFY(button.icon().isNull());
        QCOMPARE(button.toolTip(), QStringLiteral("离开"));
        QCOMPARE(button.minimumSize(), QSize(10, 12));
        QCOMPARE(button.styleSheet(), pressed_style);
        // An invalid value means the dynamic property is gone, not merely false, so no trace of
        // the skin stays on the button.
        QVERIFY(!button.property("close_action").isValid());
        QVERIFY(!button.property("close_skin_original").isValid());
        close_button_skin::apply(&button);
        QVERIFY(button.text().isEmpty());
    }

    void close_skin_restore_of_an_unskinned_button_changes_nothing()
    {
        QPushButton button(QStringLiteral("×"));
        button.setToolTip(QStringLiteral("关"));
        close_button_skin::restore(&button);
        QCOMPARE(button.text(), QStringLiteral("×"));
        QCOMPARE(button.toolTip(), QStringLiteral("关"));
        QVERIFY(button.styleSheet().isEmpty());
    }

    void notice_icon_is_drawn_without_a_picture()
    {
        const QImage icon = notice_icon::texture();
        QCOMPARE(icon.size(), QSize(96, 96));
        QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
        // These nine pixels are one 3 by 3 cell, column 15 of the bottom row: 45 / 3 = 15 and 93 /
        // 3 = 31. One colour throughout shows that the cell's edges are not blurred.
        for (int y = 93; y < 96; ++y) {
            for (int x = 45; x < 48; ++x) {
                QCOMPARE(icon.pixelColor(x, y), QColor(0x7e2219));
            }
        }
        // The seal's centre block and a rod cap.
        QCOMPARE(icon.pixelColor(15 * 3 + 1, 11 * 3 + 1), QColor(0xb8382c));
        // Times three plus one gives the middle pixel of a cell: column 2, row 4 is read at (7,
        // 13).
        QCOMPARE(icon.pixelColor(2 * 3 + 1, 4 * 3 + 1), QColor(0xd9b45a));
    }

    void notice_icon_apply_sets_a_crisp_icon()
    {
        QPushButton button(QStringLiteral("公告"));
        notice_icon::apply(&button, 56);
        QVERIFY(button.text().isEmpty());
        QCOMPARE(button.iconSize(), QSize(56, 56));
        // Without a size the icon goes to 52 by 52, replacing the 56 set before.
        notice_icon::apply(&button);
        QCOMPARE(button.iconSize(), QSize(52, 52));
    }

    void render_skins()
    {
        PageHarness harness(QSize(720, 400));
        auto* page = harness.set_page(new QWidget);
        auto* row = new QHBoxLayout(page);
        auto* panel = new QWidget(page);
        panel->setObjectName("SkinPanel");
        panel->setAttribute(Qt::WA_StyledBackground);
        panel->setStyleSheet(
            "#SkinPanel { background-color: #201c18; border: 2px solid #a8874f; border-radius: 16px; }");
        auto* inside = new QHBoxLayout(panel);
        auto* title = new QLabel(QStringLiteral("境界突破"), panel);
        QFont font = title->font();
        font.setPixelSize(34);
        title->setFont(font);
        // Comes after setFont, since apply keeps the size it finds, here 34.
        hud_font::apply(title);
        title->setStyleSheet("color: #f3e3bd;");
        inside->addWidget(title);
        auto* close = new QPushButton(QStringLiteral("关闭"), panel);
        close_button_skin::apply(close);
        inside->addWidget(close);
        auto* notice = new QPushButton(panel);
        notice_icon::apply(notice, 56);
        inside->addWidget(notice);
        // The panel has neither a picture property nor an effect of its own, so it takes the glow.
        popup_style::apply(panel);
        row->addWidget(panel);
        harness.show();
        QCOMPARE(harness.save_checked_png("vt_panel_skins.png"), QStringList());
        QVERIFY(notice_icon::texture().save(test_paths::picture("vt_notice_icon.png")));
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file; its
// meta-object code would otherwise be missing at link time.
QTEST_MAIN(PanelSkinsTest)
#include "panel_skins_test.moc"
