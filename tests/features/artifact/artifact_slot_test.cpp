/*
 * Drives artifact_slot through its static lookup, through a portrait skill bar and through a
 * landscape HUD shell. SlotRig stores a "zhuji" section in the player state, attaches the slot to
 * a five-button bar and steps frames; the tests then change the section or feed update_cooldown
 * and read back visibility, tint, timer text and the count of draws. The section must be stored
 * before attach, and a later change needs game_changed to reach the slot. The landscape test
 * builds its own harness, because there the button comes from the shell's skill cluster instead of
 * the bar.
 */
#include "features/artifact/artifact_slot.h"
#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/game_exploration_controls.h"
#include "support/page_harness.h"
#include "support/player_fixture.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/elided_button.h"
#include "ui/kit/game_icon_library.h"
#include "ui/parts/landscape_hud_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace {

QJsonObject artifact(const QString& id, const QString& skill, bool current)
{
    return {{"id", id}, {"owned", true}, {"current", current}, {"skill", skill}};
}

// Passing QJsonValue::Undefined leaves the "unlocked" key out altogether, which lets a test tell a
// missing flag from a false one.
QJsonObject zhuji(const QJsonArray& artifacts, const QJsonValue& unlocked = true)
{
    QJsonObject section{{"artifacts", artifacts}};
    if (!unlocked.isUndefined()) {
        section.insert("unlocked", unlocked);
    }
    return section;
}

// The play screen's portrait skill bar as its layout builds it: five round slots in a row.
QWidget* skill_bar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName("SkillBar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Five buttons of 76 with four gaps of 8 make the bar 412 wide; the slot under test joins as
    // the sixth, as its tooltip says.
    for (int index = 0; index < 5; ++index) {
        auto* slot = new QPushButton(QString::number(index + 1), bar);
        slot->setFixedSize(76, 76);
        slot->setStyleSheet(
            "QPushButton { color: #f3e3bd; background: #2a2530; border: 1px solid #a8874f; border-radius: 38px; }");
        row->addWidget(slot);
    }
    return bar;
}

// The landscape HUD with the real exploration controls and their skill cluster.
class controls_shell : public landscape_hud_shell {
public:
    // skill_cluster() reads through controls, which is null until this body has run, so the shell
    // may be handed to a slot only once it is fully constructed.
    explicit controls_shell(QWidget* parent) : landscape_hud_shell(parent)
    {
        idle_button()->hide();
        controls = new GameExplorationControls(FrameClock::instance(), this);
    }
    QWidget* skill_cluster() const override { return controls->skill_cluster(); }
    GameExplorationControls* controls = nullptr;
};

class ground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x3e, 0x50, 0x3e)); }
};

// Members are destroyed in reverse order, so the slot goes before the state and the harness it was
// attached to. The bar pointer owns nothing; the widget is a child of the page.
struct SlotRig {
    PageHarness harness;
    std::shared_ptr<GamePlayerState> state = std::make_shared<GamePlayerState>(PlayerFixture::character());
    artifact_slot slot;
    QWidget* bar = nullptr;

    explicit SlotRig(const QJsonObject& section, bool with_bar = true)
    {
        state->game.set_value("zhuji", section);
        auto* page = harness.set_page(new ground);
        if (with_bar) {
            bar = skill_bar(page);
            bar->move(24, 1100);
        }
        harness.show();
        slot.attach(state, bar, nullptr);
        // The bar is placed by hand with move() and no page layout resizes it, so it has to be
        // fitted again after attach has added a button. Without a bar there is nothing to fit.
        bar != nullptr ? bar->adjustSize() : void();
        harness.step_frames(2);
    }
    void set_section(const QJsonObject& section)
    {
        // The value is stored before the signal goes out, so whoever handles game_changed already
        // reads the new section.
        state->game.set_value("zhuji", section);
        Q_EMIT state->game_changed();
    }
    // Needs a portrait button that carries the timer label; a rig built without a bar has neither.
    QString timer() const { return slot.portrait_button()->findChild<QLabel*>(GameIconLibrary::TIMER_NAME)->text(); }
    // A button that has no transform counts as not dimmed, the same as one whose tint is neutral.
    bool dim() const
    {
        const drawing_transform* transform = drawing_transform::of(slot.portrait_button());
        return transform != nullptr && transform->tint() != drawing_transform::NEUTRAL;
    }
};

}  // namespace

class ArtifactSlotTest : public QObject {
    Q_OBJECT

private slots:
    // The current artifact is second in the list, so the lookup must follow the "current" flag and
    // not the position. A false or absent "unlocked", no current entry, a number in place of the
    // list and a missing section all give an empty id.
    void current_skill_data()
    {
        QTest::addColumn<QJsonObject>("game");
        QTest::addColumn<QString>("skill");
        const QJsonArray two{artifact("a", "art_feijian_skill", false), artifact("b", "art_zhenyue_skill", true)};
        QTest::newRow("current") << QJsonObject{{"zhuji", zhuji(two)}} << "art_zhenyue_skill";
        QTest::newRow("locked") << QJsonObject{{"zhuji", zhuji(two, false)}} << "";
        QTest::newRow("no flag") << QJsonObject{{"zhuji", zhuji(two, QJsonValue::Undefined)}} << "";
        QTest::newRow("none current") << QJsonObject{{"zhuji", zhuji({artifact("a", "art_feijian_skill", false)})}}
                                      << "";
        QTest::newRow("not a list") << QJsonObject{{"zhuji", QJsonObject{{"unlocked", true}, {"artifacts", 3}}}} << "";
        QTest::newRow("no section") << QJsonObject() << "";
    }
    void current_skill()
    {
        QFETCH(QJsonObject, game);
        QFETCH(QString, skill);
        QCOMPARE(artifact_slot::current_skill(game), skill);
    }

    // When locked, the button is created but stays hidden, so a later unlock can show it. A
    // cooldown with 100 ticks left causes no draw here.
    void a_locked_section_shows_nothing()
    {
        SlotRig rig(zhuji({artifact("b", "art_zhenyue_skill", true)}, false));
        QVERIFY(rig.slot.portrait_button() != nullptr);
        QVERIFY(!rig.slot.portrait_button()->isVisible());
        rig.slot.update_cooldown({{"art_zhenyue_skill", 1200}}, 1100, 100);
        QCOMPARE(rig.slot.cooldown_draws(), 0);
        QSignalSpy casts(&rig.slot, &artifact_slot::cast_requested);
        // The signal is emitted by hand because a hidden button gets no mouse press; the slot
        // itself has to refuse the cast.
        rig.slot.portrait_button()->pressed();
        QCOMPARE(casts.count(), 0);
    }

    void cooldown_dim_and_redraw_once()
    {
        SlotRig rig(zhuji({artifact("b", "art_zhenyue_skill", true)}));
        QPushButton* button = rig.slot.portrait_button();
        QVERIFY(button->isVisible());
        QCOMPARE(button->toolTip(), QString("法宝神通 · 镇岳（第6技能槽）"));
        // The skill is ready at 1200 and the time is 1100, so 100 ticks remain. The expected "5.0"
        // means twenty ticks to the second.
        rig.slot.update_cooldown({{"art_zhenyue_skill", 1200}}, 1100, 100);
        QCOMPARE(rig.timer(), QString("5.0"));
        QVERIFY(rig.dim());
        // The same arguments again show nothing new, so the draw count must stay at 1.
        rig.slot.update_cooldown({{"art_zhenyue_skill", 1200}}, 1100, 100);
        QCOMPARE(rig.slot.cooldown_draws(), 1);
        rig.slot.update_cooldown({{"art_zhenyue_skill", 1200}}, 1200, 100);
        QCOMPARE(rig.timer(), QString());
        QVERIFY(!rig.dim());
        // With no cooldown entry, the last argument alone decides the tint: 29 dims this skill and
        // 30 does not. Those two changes, added to the start and the end of the cooldown, make the
        // four draws counted below.
        rig.slot.update_cooldown({}, 1300, 29);
        QVERIFY(rig.dim());
        rig.slot.update_cooldown({}, 1300, 30);
        QVERIFY(!rig.dim());
        QCOMPARE(rig.slot.cooldown_draws(), 4);
    }

    void switching_redresses_and_forces_a_draw()
    {
        SlotRig rig(zhuji({artifact("a", "art_feijian_skill", false), artifact("b", "art_zhenyue_skill", true)}));
        rig.slot.update_cooldown({}, 100, 100);
        QCOMPARE(rig.slot.cooldown_draws(), 1);
        rig.set_section(zhuji({artifact("a", "art_feijian_skill", true), artifact("b", "art_zhenyue_skill", false)}));
        QCOMPARE(rig.slot.skill_id(), QString("art_feijian_skill"));
        QCOMPARE(rig.slot.portrait_button()->toolTip(), QString("法宝神通 · 飞剑穿云（第6技能槽）"));
        // These are the arguments of the first call, which would normally be skipped as unchanged.
        // The switch to another skill must drop the remembered picture, so the count goes from 1
        // to 2.
        rig.slot.update_cooldown({}, 100, 100);
        QCOMPARE(rig.slot.cooldown_draws(), 2);
        rig.set_section(zhuji({artifact("a", "art_feijian_skill", true)}, false));
        QVERIFY(!rig.slot.portrait_button()->isVisible());
    }

    void presses_cast_the_shown_skill()
    {
        SlotRig rig(zhuji({artifact("b", "art_zhenyue_skill", true)}));
        QSignalSpy casts(&rig.slot, &artifact_slot::cast_requested);
        // The harness presses at a point in its host's coordinates, so the button's centre is
        // mapped there first.
        rig.harness.press(
            rig.slot.portrait_button()->mapTo(rig.harness.host(), rig.slot.portrait_button()->rect().center()));
        QCOMPARE(casts.count(), 1);
        QCOMPARE(casts.first().first().toString(), QString("art_zhenyue_skill"));
        QCOMPARE(rig.slot.portrait_button()->objectName(), QString("ArtifactSkillButton"));
        QCOMPARE(rig.slot.portrait_button()->focusPolicy(), Qt::NoFocus);
    }

    void landscape_only_and_none()
    {
        PageHarness harness(PageHarness::LANDSCAPE);
        auto* page = harness.set_page(new ground);
        auto* shell = new controls_shell(page);
        shell->resize(PageHarness::LANDSCAPE);
        harness.show();
        auto state = std::make_shared<GamePlayerState>(PlayerFixture::character());
        state->game.set_value("zhuji", zhuji({artifact("b", "art_zhenyue_skill", true)}));
        artifact_slot slot;
        slot.attach(state, nullptr, shell);
        // Attaching twice to the same shell must not connect the button twice: the single click
        // below has to give one cast request, not two.
        slot.attach(state, nullptr, shell);
        harness.step_frames(2);
        QVERIFY(slot.portrait_button() == nullptr);
        exploration_hud_button* button = slot.landscape_button();
        QVERIFY(button != nullptr);
        QVERIFY(button->isVisible());
        QSignalSpy casts(&slot, &artifact_slot::cast_requested);
        button->click();
        QCOMPARE(casts.count(), 1);
        // The landscape button shows the 200 remaining ticks as a darker resting tint, not through
        // the drawing transform that dim() reads in portrait.
        slot.update_cooldown({{"art_zhenyue_skill", 1300}}, 1100, 100);
        QCOMPARE(button->resting_tint(), QVector4D(0.7f, 0.7f, 0.7f, 1.0f));
        harness.step_frames(2);
        QCOMPARE(harness.save_checked_png("artifact_slot_landscape.png"), QStringList());

        // A plain shell offers no place for the button, so none is made, yet the slot still
        // follows the current skill from the state. The shell is a local with a parent; being
        // destroyed before the harness, it leaves the page's children in time and is not deleted
        // twice.
        artifact_slot bare;
        landscape_hud_shell plain(page);
        bare.attach(state, nullptr, &plain);
        QVERIFY(bare.landscape_button() == nullptr);
        QCOMPARE(bare.skill_id(), QString("art_zhenyue_skill"));
    }

    // A caption longer than the slot (a skill's glyph may be a word) is cut with an ellipsis;
    // the slot keeps the size of the bar's buttons.
    void a_long_caption_is_cut_to_the_slot()
    {
        SlotRig rig(zhuji({artifact("b", "art_zhenyue_skill", true)}));
        auto* button = qobject_cast<elided_button*>(rig.slot.portrait_button());
        QVERIFY(button != nullptr);
        button->setText(QStringLiteral("九天十地剑诀"));
        // Fitting the bar after the long text is set proves that the text cannot widen the button
        // through the layout.
        rig.bar->adjustSize();
        rig.harness.step_frames(2);
        QCOMPARE(button->size(), QSize(76, 76));
        QVERIFY2(button->shown_text().endsWith(QChar(0x2026)), qPrintable(button->shown_text()));
        QVERIFY(button->fontMetrics().horizontalAdvance(button->shown_text()) < button->width());
        // A caption that fits is shown whole, so the ellipsis does not linger from the previous
        // text. The long one is then put back for the saved picture.
        button->setText(QStringLiteral("剑"));
        QCOMPARE(button->shown_text(), QStringLiteral("剑"));
        button->setText(QStringLiteral("九天十地剑诀"));
        QCOMPARE(rig.harness.save_checked_png("artifact_slot_long_caption.png"), QStringList());
    }

    void renders_the_bar_cooling_down()
    {
        SlotRig rig(zhuji({artifact("b", "art_zhenyue_skill", true)}));
        // 60 ticks remain, three seconds at twenty ticks to the second, so the picture is taken in
        // the middle of a cooldown.
        rig.slot.update_cooldown({{"art_zhenyue_skill", 1160}}, 1100, 100);
        rig.bar->adjustSize();
        rig.harness.step_frames(2);
        // geometry() is given in the parent's coordinates, which is why it can be compared with
        // the bar's own rectangle.
        const QRect inside = rig.slot.portrait_button()->geometry();
        QVERIFY(rig.bar->rect().contains(inside));
        QCOMPARE(inside.size(), QSize(76, 76));
        QCOMPARE(rig.harness.save_checked_png("artifact_slot_portrait.png"), QStringList());
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it, or
// the test's meta-object would not link.
QTEST_MAIN(ArtifactSlotTest)
#include "artifact_slot_test.moc"
