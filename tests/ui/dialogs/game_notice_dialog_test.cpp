/*
 * Drives GameNoticeDialog through a page harness and checks its sizing, closing, focus and
 * styling. A test opens a text notice or hands over a content widget, steps frames so that
 * postponed layout work runs, then compares panel and body geometry or counts signals.
 * ProbeContent is the scripted content: its optional fields become protocol answers, and it
 * records what the dialog tells it. init builds a fresh portrait harness before each test, and
 * tests that need another window size build a second one in its place. Order matters throughout,
 * because measured heights and the frameless reveal land a fixed number of frames after opening.
 */
#include "ui/dialogs/game_notice_dialog.h"
#include "support/page_harness.h"
#include "ui/dialogs/game_dialog_content.h"
#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <memory>

// Content whose every protocol answer a test can set; unset answers stay absent.
class ProbeContent : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    explicit ProbeContent(int hint_height = 120) : _hint_height(hint_height)
    {
        auto* layout = new QVBoxLayout(this);
        button = new QPushButton(QStringLiteral("领取"), this);
        layout->addWidget(button);
    }

    std::optional<bool> frameless;
    std::optional<int> preferred_width;
    std::optional<int> preferred_height;
    std::optional<int> measure_height;
    // A double where the other sizes are ints, so a test can give a fractional height and check
    // the rounding.
    std::optional<double> content_height;
    std::optional<bool> contains_point;
    std::optional<bool> input_blocked;
    std::optional<bool> keep_open;
    // Outlives the content, which the dialog releases when it closes.
    int* dismissed = nullptr;
    // Keeps each height handed over, oldest first, so tests read last() for the one now in force
    // and must check for an empty list before that.
    QList<int> body_heights;
    QSize last_window;
    QPushButton* button = nullptr;

    std::optional<bool> dialog_frameless() const override { return frameless; }
    std::optional<int> dialog_preferred_width() const override { return preferred_width; }
    std::optional<int> dialog_preferred_height(QSize window_size) const override
    {
        // The protocol query is const, yet the probe has to record the window size it was asked
        // with. The cast is valid because probes are created as non-const objects.
        const_cast<ProbeContent*>(this)->last_window = window_size;
        return preferred_height;
    }
    std::optional<int> dialog_measure_height() const override { return measure_height; }
    std::optional<double> dialog_content_height() const override { return content_height; }
    void set_dialog_body_height(int height) override { body_heights << height; }
    std::optional<bool> dialog_contains_point(QPoint window_point) const override
    {
        Q_UNUSED(window_point);
        return contains_point;
    }
    std::optional<bool> dialog_input_blocked() const override { return input_blocked; }
    std::optional<bool> dialog_keep_open_after_action() const override { return keep_open; }
    // Dereferences without a null check, so dismissed must point at a counter before the dialog
    // can close this content. _open_probe sets it ahead of opening.
    void dialog_dismissed() override { ++*dismissed; }
    QList<QMetaObject::Connection> dialog_connect(const GameDialogHooks& hooks) override
    {
        // Returning the connections lets the dialog hold handles to them. With hooks.dialog as the
        // context object, Qt also drops both links when either end is destroyed.
        return {connect(this, &ProbeContent::dialog_close_requested, hooks.dialog, hooks.close),
                connect(this, &ProbeContent::dialog_layout_changed, hooks.dialog, hooks.refit)};
    }
    // Overrides the hint the layout would compute from the button, so the free layout has a known
    // height to be compared with: 120 by default.
    QSize sizeHint() const override { return {200, _hint_height}; }

Q_SIGNALS:
    void dialog_close_requested();
    void dialog_layout_changed();

private:
    int _hint_height;
};

// QtTest runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// with the same base name, and init and cleanup run around each row, not just once per function.
class GameNoticeDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PageHarness> _harness;
    GameNoticeDialog* _dialog = nullptr;
    QPushButton* _behind = nullptr;
    int _dismissed = 0;

    // May run twice in one test: init has already built a portrait harness, and a second call
    // replaces it. _dialog and _behind are reassigned here, so pointers taken from the earlier
    // harness must not be used afterwards.
    void _make(QSize size)
    {
        _harness = std::make_unique<PageHarness>(size);
        auto* page = _harness->set_page(new QWidget);
        auto* layout = new QVBoxLayout(page);
        _behind = new QPushButton(QStringLiteral("背后的按钮"), page);
        layout->addWidget(_behind);
        layout->addWidget(new QLineEdit(page));
        _harness->show();
        _dialog = new GameNoticeDialog(_harness->host());
        // Recording starts before anything is opened, so count("closed") covers the whole life of
        // this dialog and starts again with each harness.
        _harness->record("closed", _dialog, &GameNoticeDialog::closed);
    }

    QWidget* _scroll() const { return _dialog->findChild<QScrollArea*>("NoticeScroll"); }
    QRect _panel() const { return _dialog->panel()->geometry(); }
    // Off the panel because the width is held to the window width less 64, which leaves 32 on each
    // side of a centred panel. A point at x = 20 falls in that margin.
    QPoint _outside() const { return QPoint(20, 20); }
    // Reads the current geometry, so frames must be stepped after opening before this point can be
    // relied on.
    QPoint _inside() const { return _dialog->panel()->geometry().center(); }
    bool _transparent() const
    {
        // A widget holds one graphics effect at a time. With a drop shadow installed, or no
        // effect, the cast gives null and the panel counts as not transparent.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(_dialog->panel()->graphicsEffect());
        return effect != nullptr && effect->opacity() == 0.0;
    }

    // Hands a new probe to the dialog, which releases it on close or replacement. The returned
    // pointer is therefore good only until then; tests that look later hold a QPointer.
    ProbeContent* _open_probe(bool stable, const std::function<void(ProbeContent*)>& configure = {})
    {
        auto* probe = new ProbeContent;
        probe->dismissed = &_dismissed;
        // Answers are set before open_content because the dialog reads some of them while opening;
        // frameless, for instance, already shows its effect when the call returns.
        if (configure) {
            configure(probe);
        }
        _dialog->open_content(QStringLiteral("测试"), probe, QString(), stable);
        return probe;
    }

private Q_SLOTS:
    void init()
    {
        // One test object serves the whole run, so the counter would otherwise carry dismissals
        // over from the previous test or row.
        _dismissed = 0;
        _make(PageHarness::PORTRAIT);
    }
    void cleanup() { _harness.reset(); }

    void text_notice_body_height_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("lines");
        QTest::newRow("one line, portrait") << PageHarness::PORTRAIT << 1;
        QTest::newRow("long, portrait") << PageHarness::PORTRAIT << 120;
        QTest::newRow("long, landscape") << PageHarness::LANDSCAPE << 120;
        QTest::newRow("one line, low window") << QSize(720, 200) << 1;
    }

    void text_notice_body_height()
    {
        QFETCH(QSize, window);
        QFETCH(int, lines);
        // Replaces the portrait harness from init, since the window size is fixed when a harness
        // is built.
        _make(window);
        QStringList text;
        for (int i = 0; i < lines; ++i) {
            text << QStringLiteral("第%1条：服务器将于今晚维护。").arg(i + 1);
        }
        _dialog->open_notice(QStringLiteral("公告"), text.join('\n'));
        _harness->step_frames(2);
        // The frame is whatever the panel adds around the scrolling body. Measuring it here keeps
        // the expectations free of title and padding sizes.
        const int frame = _panel().height() - _scroll()->height();
        // The body may grow to 720 but must leave 64 of window height plus the frame. With a
        // window height of 200 that is 136 less the frame, and qMax stops the limit from going
        // negative in still lower windows.
        const int limit = qMin(720, qMax(0, window.height() - 64 - frame));
        // A single line still gets a body of 96 unless the limit is smaller, while 120 lines are
        // expected to fill the limit exactly and scroll.
        const int expected = lines == 1 ? qMin(96, limit) : limit;
        QCOMPARE(_scroll()->height(), expected);
        QCOMPARE(_panel().width(), qMin(600, window.width() - 64));
        QCOMPARE(_panel().center(), _dialog->rect().center());
        QCOMPARE(_dialog->findChild<QLabel*>("NoticeTitle")->text(), QStringLiteral("公告"));
        QVERIFY(_dialog->findChild<QWidget*>("CloseButton")->hasFocus());
        QVERIFY(!_dialog->findChild<QWidget*>("AcknowledgeButton")->isVisible());
    }

    // Titles and bodies can carry text from a server, so both labels must show markup literally.
    // With rich text, Qt would interpret the tags.
    void notice_text_is_plain()
    {
        _dialog->open_notice(QStringLiteral("<b>标题</b>"), QStringLiteral("<img src=x>来自服务器"));
        QCOMPARE(_dialog->findChild<QLabel*>("NoticeBody")->textFormat(), Qt::PlainText);
        QCOMPARE(_dialog->findChild<QLabel*>("NoticeTitle")->textFormat(), Qt::PlainText);
    }

    void stable_content_takes_the_default_size_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("panel");
        // The width is the smaller of 600 and the window width less 64, so a 500 wide window gives
        // 436. The height of 960 is three quarters of 1280, and the low window cuts it to 150 - 64
        // = 86.
        QTest::newRow("portrait") << PageHarness::PORTRAIT << QSize(600, 960);
        QTest::newRow("landscape") << PageHarness::LANDSCAPE << QSize(600, 540);
        QTest::newRow("narrow") << QSize(500, 1280) << QSize(436, 960);
        // Lower than the panel's own frame: the window margin holds all the same.
        QTest::newRow("low") << QSize(720, 150) << QSize(600, 86);
    }

    void stable_content_takes_the_default_size()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, panel);
        _make(window);
        _dialog->open_content(QStringLiteral("商店"), new QLabel(QStringLiteral("内容")), QString(), true);
        _harness->step_frames(3);
        QCOMPARE(_panel().size(), panel);
    }

    void protocol_answers_size_the_panel_data()
    {
        QTest::addColumn<bool>("stable");
        QTest::addColumn<int>("width_answer");
        QTest::addColumn<int>("height_answer");
        QTest::addColumn<int>("measure_answer");
        QTest::addColumn<int>("expected_width");
        QTest::addColumn<int>("expected_height");
        // -1: the content leaves the answer absent.
        QTest::newRow("all absent, stable") << true << -1 << -1 << -1 << 600 << 960;
        QTest::newRow("preferred width") << true << 440 << -1 << -1 << 440 << 960;
        // The portrait window is 720 by 1280, so an answer of 900 is cut to 720 - 64 = 656, and in
        // the height row below 2000 is cut to 1280 - 64 = 1216.
        QTest::newRow("preferred width beyond the window") << true << 900 << -1 << -1 << 656 << 960;
        QTest::newRow("preferred height") << true << -1 << 700 << -1 << 600 << 700;
        QTest::newRow("preferred height beyond the window") << true << -1 << 2000 << -1 << 600 << 1216;
        QTest::newRow("measured height") << true << -1 << -1 << 300 << 600 << 300;
        // The preferred height is the ceiling for the measured one: min(800, 500) = 500. Without a
        // preferred height the default 960 is the ceiling, which leaves the measured 300 as it is.
        QTest::newRow("measured above the target") << true << -1 << 500 << 800 << 600 << 500;
        // A measured height is taken even when it is too small for the title and padding; the
        // panel is not pushed back up to the size of its frame.
        QTest::newRow("measured below the frame") << true << -1 << -1 << 40 << 600 << 40;
        QTest::newRow("measured zero") << true << -1 << -1 << 0 << 600 << 0;
        // Here -1 as the expected height means that the panel height is not compared; the test
        // checks the body against the probe's size hint instead.
        QTest::newRow("free layout ignores heights") << false << 460 << 700 << 300 << 460 << -1;
    }

    void protocol_answers_size_the_panel()
    {
        QFETCH(bool, stable);
        QFETCH(int, width_answer);
        QFETCH(int, height_answer);
        QFETCH(int, measure_answer);
        QFETCH(int, expected_width);
        QFETCH(int, expected_height);
        // Only negative values become absent. Zero has to pass through as a real answer, or the
        // "measured zero" row would test the default height.
        auto answer = [](int value) { return value < 0 ? std::nullopt : std::optional<int>(value); };
        ProbeContent* probe = _open_probe(stable, [&](ProbeContent* p) {
            p->preferred_width = answer(width_answer);
            p->preferred_height = answer(height_answer);
            p->measure_height = answer(measure_answer);
        });
        _harness->step_frames(2);
        QCOMPARE(_panel().width(), expected_width);
        if (expected_height >= 0) {
            QCOMPARE(_panel().height(), expected_height);
        } else {
            // Free layout: the body is the content's own height.
            QCOMPARE(_scroll()->height(), probe->sizeHint().height());
        }
        // last_window is filled only when the dialog asks for a preferred height, so it is checked
        // just in the stable rows that supply one.
        if (stable && height_answer >= 0) {
            QCOMPARE(probe->last_window, PageHarness::PORTRAIT);
        }
    }

    void measured_height_applies_two_frames_after_opening()
    {
        // Taken before opening, this is the height the panel must keep until the measurement is
        // applied. The width, in contrast, is checked straight after opening, with no frame
        // stepped.
        const int before = _panel().height();
        _open_probe(true, [](ProbeContent* p) { p->measure_height = 300; });
        QCOMPARE(_panel().width(), 600);
        _harness->step_frames(1);
        // The unmeasured default height is never shown in between.
        QCOMPARE(_panel().height(), before);
        _harness->step_frames(1);
        QCOMPARE(_panel().height(), 300);
    }

    void content_height_adds_the_frame()
    {
        ProbeContent* probe = _open_probe(true, [](ProbeContent* p) { p->content_height = 200.4; });
        _harness->step_frames(2);
        const int frame = _panel().height() - _scroll()->height();
        // The sum is rounded up and then given one more pixel, so fractional content is not cut
        // off. With a frame of 100, 300.4 becomes 301 and then 302.
        QCOMPARE(_panel().height(), static_cast<int>(std::ceil(frame + 200.4)) + 1);
        QVERIFY(!probe->body_heights.isEmpty());
        QCOMPARE(probe->body_heights.last(), _scroll()->height());
    }

    void stable_body_height_is_handed_to_the_content()
    {
        ProbeContent* probe = _open_probe(true);
        _harness->step_frames(2);
        QVERIFY(!probe->body_heights.isEmpty());
        QCOMPARE(probe->body_heights.last(), _scroll()->height());
        // Guards against the two heights agreeing on a collapsed body. In a 960 panel this leaves
        // less than 260 for the frame.
        QVERIFY(_scroll()->height() > 700);
    }

    void newer_content_cancels_a_pending_measurement()
    {
        auto* first = _open_probe(true, [](ProbeContent* p) { p->measure_height = 300; });
        QPointer<ProbeContent> first_alive(first);
        // One frame short of the two a measurement needs, so the first probe's 300 is still
        // pending when the second opens. If it were not cancelled, it would size the panel for
        // content already replaced.
        _harness->step_frames(1);
        _open_probe(true);
        // Replacing content is not a dismissal: dialog_dismissed belongs to closing, so the
        // counter must still be zero.
        QCOMPARE(_dismissed, 0);
        _harness->step_frames(4);
        QCOMPARE(_panel().height(), 960);
        QVERIFY(first_alive.isNull());
    }

    void closing_cancels_a_pending_measurement()
    {
        const int before = _panel().height();
        _open_probe(true, [](ProbeContent* p) { p->measure_height = 300; });
        // Closes between the request and the frame that would apply it. The three frames stepped
        // afterwards give a stale callback time to run and change the height, if it survived.
        _harness->step_frames(1);
        _dialog->close_notice();
        _harness->step_frames(3);
        QCOMPARE(_panel().height(), before);
        QVERIFY(_dialog->custom_content() == nullptr);
    }

    void layout_changed_remeasures()
    {
        ProbeContent* probe = _open_probe(true, [](ProbeContent* p) { p->measure_height = 300; });
        _harness->step_frames(2);
        QCOMPARE(_panel().height(), 300);
        // Changing the answer alone does nothing until the signal asks for a refit. The new height
        // then needs the same two frames as on opening.
        probe->measure_height = 480;
        Q_EMIT probe->dialog_layout_changed();
        _harness->step_frames(2);
        QCOMPARE(_panel().height(), 480);
    }

    // A refit changes geometry, which could itself trigger another refit. A revision that holds
    // still for 30 frames shows that the loop ends.
    void layout_settles_without_refitting_forever()
    {
        _open_probe(false);
        _harness->step_frames(5);
        const int revision = _dialog->layout_revision();
        _harness->step_frames(30);
        QCOMPARE(_dialog->layout_revision(), revision);
    }

    void close_requested_by_content()
    {
        ProbeContent* probe = _open_probe(false);
        // No frame is stepped before the checks, so the request must close the dialog within the
        // emit itself. The probe must not be used after this line.
        Q_EMIT probe->dialog_close_requested();
        QVERIFY(!_dialog->shown());
        QCOMPARE(_harness->count("closed"), 1);
        QCOMPARE(_dismissed, 1);
    }

    void closing_ways_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("closes");
        QTest::newRow("close button") << "close button" << true;
        QTest::newRow("tap outside") << "tap outside" << true;
        QTest::newRow("escape") << "escape" << true;
        QTest::newRow("back") << "back" << true;
        QTest::newRow("tap inside") << "tap inside" << false;
        // A tap closes only if both press and release fall outside the panel, so a drag across its
        // edge in either direction leaves the dialog open.
        QTest::newRow("press outside, release inside") << "press outside, release inside" << false;
        QTest::newRow("press inside, release outside") << "press inside, release outside" << false;
    }

    void closing_ways()
    {
        QFETCH(QString, way);
        QFETCH(bool, closes);
        _open_probe(false);
        _harness->step_frames(2);
        // Watches the button under the dialog, because no way of closing, and no gesture that
        // fails to close, may click through to the page.
        QSignalSpy behind_clicks(_behind, &QPushButton::clicked);
        if (way == "close button") {
            _harness->tap(_dialog->findChild<QWidget*>("CloseButton"));
        } else if (way == "tap outside") {
            _harness->tap(_outside());
        } else if (way == "escape") {
            _harness->key(Qt::Key_Escape);
        } else if (way == "back") {
            _harness->key(Qt::Key_Back);
        } else if (way == "tap inside") {
            _harness->tap(_inside());
        } else if (way == "press outside, release inside") {
            _harness->press(_outside());
            _harness->release(_inside());
        } else {
            _harness->press(_inside());
            _harness->release(_outside());
        }
        QCOMPARE(_dialog->shown(), !closes);
        QCOMPARE(_harness->count("closed"), closes ? 1 : 0);
        QCOMPARE(_dismissed, closes ? 1 : 0);
        QCOMPARE(behind_clicks.count(), 0);
    }

    void tap_outside_never_reaches_the_screen_behind()
    {
        _dialog->open_notice(QStringLiteral("公告"), QStringLiteral("内容"));
        _harness->step_frames(2);
        QSignalSpy behind_clicks(_behind, &QPushButton::clicked);
        // Aims at the button's own position, translated to host coordinates. The dialog closes on
        // this very tap, and the same tap must not reach the button as well.
        _harness->tap(_behind->mapTo(_harness->host(), _behind->rect().center()));
        QCOMPARE(behind_clicks.count(), 0);
        QVERIFY(!_dialog->shown());
    }

    void contains_point_replaces_the_panel_test_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("tap_inside_panel");
        QTest::addColumn<bool>("closes");
        QTest::newRow("absent, outside") << -1 << false << true;
        QTest::newRow("absent, inside") << -1 << true << false;
        // The content's answer overrides the geometry in both directions: 0 closes on a tap within
        // the panel, and 1 keeps the dialog open on a tap beside it. -1 leaves the panel rectangle
        // to decide.
        QTest::newRow("content says outside, in the panel") << 0 << true << true;
        QTest::newRow("content says inside, off the panel") << 1 << false << false;
    }

    void contains_point_replaces_the_panel_test()
    {
        QFETCH(int, answer);
        QFETCH(bool, tap_inside_panel);
        QFETCH(bool, closes);
        _open_probe(false, [&](ProbeContent* p) {
            p->contains_point = answer < 0 ? std::nullopt : std::optional<bool>(answer == 1);
        });
        _harness->step_frames(2);
        _harness->tap(tap_inside_panel ? _inside() : _outside());
        QCOMPARE(_dialog->shown(), !closes);
    }

    void blocked_input_is_left_alone()
    {
        ProbeContent* probe = _open_probe(false, [](ProbeContent* p) { p->input_blocked = true; });
        _harness->step_frames(2);
        _harness->tap(_outside());
        _harness->key(Qt::Key_Escape);
        QVERIFY(_dialog->shown());
        // No signal announces the change, so the dialog has to ask again for each input rather
        // than remember the answer from opening.
        probe->input_blocked = false;
        _harness->key(Qt::Key_Escape);
        QVERIFY(!_dialog->shown());
    }

    void blocked_answer_false_behaves_as_absent()
    {
        _open_probe(false, [](ProbeContent* p) { p->input_blocked = false; });
        _harness->step_frames(2);
        _harness->tap(_outside());
        QVERIFY(!_dialog->shown());
    }

    void game_action_completion_data()
    {
        QTest::addColumn<int>("keep_open");
        QTest::addColumn<bool>("stays");
        QTest::newRow("absent") << -1 << false;
        QTest::newRow("keep open false") << 0 << false;
        QTest::newRow("keep open true") << 1 << true;
    }

    // A content that stays open after game actions says so through the protocol (the mailbox
    // and the settings do); no marker read by name.
    void game_action_completion()
    {
        QFETCH(int, keep_open);
        QFETCH(bool, stays);
        _open_probe(false, [&](ProbeContent* p) {
            p->keep_open = keep_open < 0 ? std::nullopt : std::optional<bool>(keep_open == 1);
        });
        _dialog->complete_game_action();
        QCOMPARE(_dialog->shown(), stays);
    }

    // A plain notice has no content to answer the keep-open question, so it falls back to closing.
    void text_notice_closes_after_an_action()
    {
        _dialog->open_notice(QStringLiteral("公告"), QStringLiteral("内容"));
        _dialog->complete_game_action();
        QVERIFY(!_dialog->shown());
    }

    void frameless_content_stays_hidden_until_laid_out()
    {
        ProbeContent* probe = _open_probe(false, [](ProbeContent* p) { p->frameless = true; });
        QVERIFY(_dialog->frameless());
        // Until its first layout the panel is fully transparent, so that an unfinished size is not
        // seen. It already exists under the pointer, though, so input has to be held back
        // separately.
        QVERIFY(_dialog->awaiting_first_layout());
        QVERIFY(_transparent());
        QVERIFY(_dialog->findChild<QWidget*>("TitleRow")->isHidden());
        QCOMPARE(_dialog->findChild<QWidget*>("Padding")->layout()->contentsMargins(), QMargins());
        // Neither the content's button, nor a tap outside, nor Escape may act on a dialog the user
        // cannot see yet.
        QSignalSpy pressed(probe->button, &QPushButton::clicked);
        _harness->tap(probe->button);
        _harness->tap(_outside());
        _harness->key(Qt::Key_Escape);
        QCOMPARE(pressed.count(), 0);
        QVERIFY(_dialog->shown());
        _harness->step_frames(2);
        // Two frames are not enough; the reveal comes on the third. From then on the same taps
        // work normally.
        QVERIFY(_dialog->awaiting_first_layout());
        _harness->step_frames(1);
        QVERIFY(!_dialog->awaiting_first_layout());
        QVERIFY(!_transparent());
        _harness->tap(probe->button);
        QCOMPARE(pressed.count(), 1);
        _harness->tap(_outside());
        QVERIFY(!_dialog->shown());
    }

    // Style is set anew at each opening. Going from frameless to framed must bring back the title
    // row and replace the opacity effect with the shadow, with no waiting phase.
    void framed_style_returns_after_frameless_content()
    {
        _open_probe(false, [](ProbeContent* p) { p->frameless = true; });
        _harness->step_frames(3);
        _open_probe(false, [](ProbeContent* p) { p->frameless = false; });
        QVERIFY(!_dialog->frameless());
        QVERIFY(!_dialog->awaiting_first_layout());
        QVERIFY(!_dialog->findChild<QWidget*>("TitleRow")->isHidden());
        QVERIFY(qobject_cast<QGraphicsDropShadowEffect*>(_dialog->panel()->graphicsEffect()) != nullptr);
    }

    void content_over_content_releases_without_dismissing()
    {
        // Gives the dialog a focus owner to remember. It must still be this button after the
        // second opening, not something inside the first content.
        _behind->setFocus();
        ProbeContent* first = _open_probe(false);
        QPointer<ProbeContent> first_alive(first);
        ProbeContent* second = _open_probe(false);
        QCOMPARE(_dismissed, 0);
        QCOMPARE(_dialog->custom_content(), second);
        // The replaced content is released through posted events, so the QPointer is checked only
        // after these are delivered.
        PageHarness::deliver_posted_events();
        QVERIFY(first_alive.isNull());
        // A close signal of a released content no longer reaches the dialog.
        _dialog->close_notice();
        QCOMPARE(_dismissed, 1);
        QVERIFY(_behind->hasFocus());
    }

    // The opposite of the button case: a text field that had focus does not get it back on
    // closing.
    void focus_not_returned_to_a_text_field()
    {
        auto* field = _harness->page()->findChild<QLineEdit*>();
        field->setFocus();
        _dialog->open_notice(QStringLiteral("公告"), QStringLiteral("内容"));
        QVERIFY(!field->hasFocus());
        _dialog->close_notice();
        QVERIFY(!field->hasFocus());
    }

    void focus_cycles_through_the_dialog()
    {
        ProbeContent* probe = _open_probe(false);
        QWidget* close = _dialog->findChild<QWidget*>("CloseButton");
        QVERIFY(close->hasFocus());
        _harness->key(Qt::Key_Tab);
        QVERIFY(_scroll()->hasFocus());
        _harness->key(Qt::Key_Tab);
        QVERIFY(probe->button->hasFocus());
        _harness->key(Qt::Key_Tab);
        QVERIFY(close->hasFocus());
        _harness->key(Qt::Key_Backtab);
        QVERIFY(probe->button->hasFocus());
        // A disabled widget leaves the cycle. Going back would otherwise have the content's button
        // as a stop; now the close button must be reached.
        probe->button->setEnabled(false);
        _harness->key(Qt::Key_Backtab);
        QVERIFY(close->hasFocus());
    }

    void focus_from_outside_the_cycle_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::newRow("next goes to the first entry") << true;
        // When focus is outside the cycle, its position acts like -1: forward gives entry 0, and
        // backward gives -2, which wraps to entry 1 of three, the scrolling body.
        QTest::newRow("previous goes to the second from the end") << false;
    }

    void focus_from_outside_the_cycle()
    {
        QFETCH(bool, forward);
        ProbeContent* probe = _open_probe(false);
        _behind->setFocus();
        _harness->key(forward ? Qt::Key_Tab : Qt::Key_Backtab);
        // The cycle: close button, scrolling body, the content's button.
        QWidget* expected = forward ? _dialog->findChild<QWidget*>("CloseButton") : _scroll();
        QVERIFY(expected->hasFocus());
        QVERIFY(!probe->button->hasFocus());
    }

    void growing_content_refits_the_free_layout()
    {
        QWidget* content = GameDialogContent::new_content();
        GameDialogContent::add_description(content, QStringLiteral("一行说明"));
        _dialog->open_content(QStringLiteral("说明"), content);
        _harness->step_frames(2);
        const int before = _scroll()->height();
        for (int i = 0; i < 8; ++i) {
            GameDialogContent::add_description(content, QStringLiteral("新增的第%1行说明").arg(i + 1));
        }
        _harness->step_frames(2);
        // Eight added lines of 24 pixel text must add more than 8 * 24 = 192. The test emits no
        // signal, so the dialog has to notice the growth by itself.
        QVERIFY2(_scroll()->height() > before + 8 * 24,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(_scroll()->height())));
        // Wrapped labels make the height depend on the width, so the body is compared with
        // heightForWidth at the actual width rather than with a size hint.
        QCOMPARE(_scroll()->height(), content->heightForWidth(content->width()));
    }

    void builders_make_a_column_of_descriptions_and_actions()
    {
        int pressed = 0;
        QWidget* content = GameDialogContent::new_content();
        GameDialogContent::add_description(content, QStringLiteral("<b>来自服务器</b>"));
        QPushButton* action = GameDialogContent::add_action(content, QStringLiteral("确认"), [&] { ++pressed; });
        _dialog->open_content(QStringLiteral("确认"), content);
        _harness->step_frames(2);
        auto* label = content->findChild<QLabel*>();
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->font().pixelSize(), 24);
        QCOMPARE(qobject_cast<QVBoxLayout*>(content->layout())->spacing(), 16);
        QVERIFY(action->height() >= 64);
        _harness->tap(action);
        QCOMPARE(pressed, 1);
    }

    void render_notice_and_content()
    {
        _dialog->open_notice(QStringLiteral("公告"),
                             QStringLiteral("各位道友：\n\n青云山脉将于今晚 22:00 至 23:30 进行维护，届时无法登录。"
                                            "维护完成后，所有在线的修士将获得灵石 x200 作为补偿。\n\n"
                                            "新版本开放「筑基」境界的本命法宝与功法修炼，敬请期待。"));
        _harness->step_frames(3);
        // The result is compared with an empty list, so any entry the harness returns fails the
        // test and makes QCOMPARE report the mismatch.
        QCOMPARE(_harness->save_checked_png("vt_notice_dialog.png"), QStringList());
        QWidget* content = GameDialogContent::new_content();
        GameDialogContent::add_description(
            content, QStringLiteral("确定要分解这件装备吗？分解后无法恢复，将获得强化石与灵尘。"));
        GameDialogContent::add_action(content, QStringLiteral("确认分解"), [] {});
        GameDialogContent::add_action(content, QStringLiteral("再想想"), [] {});
        // Opened over the notice without closing it first, so the second picture also covers the
        // change from text to custom content.
        _dialog->open_content(QStringLiteral("分解装备"), content);
        _harness->step_frames(3);
        QCOMPARE(_harness->save_checked_png("vt_dialog_content.png"), QStringList());
    }
};

// Both Q_OBJECT classes are defined in this source file, so the generated moc code has to be
// included after them for their signals and slots to link.
QTEST_MAIN(GameNoticeDialogTest)
#include "game_notice_dialog_test.moc"
