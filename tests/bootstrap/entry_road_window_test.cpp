#include "auth/login_screen.h"
#include "bootstrap/boot.h"
#include "bootstrap/game_app.h"
#include "bootstrap/scene_loading.h"
#include "character_creation/character_creation_screen.h"
#include "client/game_client_session.h"
#include "core/frame_clock.h"
#include "core/user_data.h"
#include "server_selection/server_selection_screen.h"
#include "support/app_road_harness.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/screens/screen_registry.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

constexpr int WAIT_MS = 15000;

// Records every size the window is given after the test fixed it.
class SizeRecorder : public QObject {
public:
    explicit SizeRecorder(QWidget* window) : _window(window) { window->installEventFilter(this); }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == _window && event->type() == QEvent::Resize) sizes << _window->size();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* _window;
};

// Calls `seen` at the first paint of the holder's viewport while `ready` holds.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* viewport, std::function<bool()> ready, std::function<void()> seen)
        : _ready(std::move(ready)), _seen(std::move(seen))
    {
        viewport->installEventFilter(this);
    }
    bool taken = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!taken && event->type() == QEvent::Paint && _ready()) {
            taken = true;
            _seen();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> _ready;
    std::function<void()> _seen;
};

struct Expected {
    const char* name;
    bool takes_input;  // a button, a field, a check box: enabled and reached by a tap at its middle
};

}  // namespace

// The real application at phone-shaped window sizes, walked from login through server
// selection to character creation: every screen lays out in the 720-wide view scaled into
// the window, so its controls lie inside the window and taps land on them at any size.
class EntryRoadWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _user_data;
    std::unique_ptr<AppRoadHarness> _road;

    bool step(int count = 6) { return _road->step(count); }
    static GameMainWindow* window() { return GameApp::main_window(); }
    static QWidget* current() { return window()->current_screen(); }
    template <typename T = QWidget>
    static T* control(const char* name)
    {
        return current() ? current()->findChild<T*>(name) : nullptr;
    }
    // Where the middle of a control is on the window, through the view's scale.
    static QPoint window_point(const QWidget* control)
    {
        const QPointF in_view = control->mapTo(window()->view(), QPointF(control->rect().center()));
        return window()->view_host()->mapTo(window(), window()->view_host()->map_from_content(in_view).toPoint());
    }
    static QRectF window_rect(const QWidget* control)
    {
        const QRectF in_view(control->mapTo(window()->view(), QPointF(0, 0)), QSizeF(control->size()));
        const scaled_widget_host* host = window()->view_host();
        return QRectF(host->map_from_content(in_view.topLeft()), host->map_from_content(in_view.bottomRight()));
    }
    // A mouse click where the control is drawn, delivered as the window system would.
    static void click(const QWidget* control, QPoint offset = {})
    {
        QWidget* viewport = window()->view_host()->viewport();
        const QPoint at = viewport->mapFrom(window(), window_point(control) + offset);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }

    // A key press and release as the window system delivers it: to the application's focus
    // widget, which is the scaled holder while a control inside it has the focus.
    void key(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
        QTest::keyClick(target, key);
        step(2);
    }
    static QString focused_name()
    {
        const QWidget* focused = scaled_widget_host::focused_control(current());
        return focused ? focused->objectName() : QString();
    }

    void check_controls(const QList<Expected>& expected)
    {
        const QRectF inside = QRectF(window()->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const Expected& item : expected) {
            QWidget* found = control(item.name);
            QVERIFY2(found, item.name);
            QVERIFY2(found->isVisibleTo(current()), item.name);
            const QRectF drawn = window_rect(found);
            QVERIFY2(inside.contains(drawn), qPrintable(QString("%1 at %2,%3 %4x%5 outside the window")
                                                            .arg(item.name)
                                                            .arg(drawn.x())
                                                            .arg(drawn.y())
                                                            .arg(drawn.width())
                                                            .arg(drawn.height())));
            if (!item.takes_input) continue;
            QVERIFY2(found->isEnabled(), item.name);
            QWidget* hit = scaled_widget_host::widget_at(window(), window_point(found));
            QVERIFY2(hit == found || found->isAncestorOf(hit),
                     qPrintable(QString("%1 is covered by %2").arg(item.name, hit->objectName())));
        }
    }

    void save(const QString& size_name, const char* screen)
    {
        if (size_name == "720x1280") return;
        const QString folder = QCoreApplication::applicationDirPath() + "/renders/entry_road";
        QVERIFY(QDir().mkpath(folder));
        const QImage picture = window()->grab().toImage();
        QCOMPARE(picture.size(), window()->size() * window()->devicePixelRatio());
        QVERIFY(picture.pixelColor(picture.width() / 2, picture.height() / 2) != picture.pixelColor(2, 2) ||
                picture.pixelColor(picture.width() / 2, picture.height() / 4) != picture.pixelColor(2, 2));
        QVERIFY(picture.save(folder + QString("/%1_%2.png").arg(size_name, screen)));
    }

private Q_SLOTS:
    void init()
    {
        // Every size starts as a new player: no saved login, no consent given.
        _user_data = std::make_unique<QTemporaryDir>();
        QVERIFY(_user_data->isValid());
        UserData::set_dir(_user_data->path());
        _road = std::make_unique<AppRoadHarness>();
        QVERIFY(_road->listening());
    }

    void cleanup()
    {
        _road.reset();
        _user_data.reset();
    }

    // A picture is made ahead for the login screen's first paint, which takes it: of the whole
    // screen where the window shows the view at a device pixel a unit or more, of the window
    // where it is smaller than the view and draws the view in tiles.
    void the_login_screens_first_paint_takes_the_prepared_picture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("720x1280") << QSize(720, 1280);
        QTest::newRow("1080x1920") << QSize(1080, 1920);
        QTest::newRow("450x800") << QSize(450, 800);
        QTest::newRow("1600x900") << QSize(1600, 900);
    }
    void the_login_screens_first_paint_takes_the_prepared_picture()
    {
        QFETCH(QSize, size);
        window()->resize(size);
        // As the application does once the window has its size.
        boot::prepare_login_scenery(window());
        QVERIFY(window()->view_host()->picture_waiting());
        _road->app->start();
        QTRY_VERIFY_WITH_TIMEOUT(step() && qobject_cast<login_screen*>(current()), WAIT_MS);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY_WITH_TIMEOUT(step() && !window()->view_host()->picture_waiting(), WAIT_MS);
        // Nothing redraws beneath the login screen: the holder draws it straight into the window.
        QVERIFY(!window()->view_host()->keeps_picture());
        const QImage drawn = window()->grab().toImage();
        QVERIFY(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2) != drawn.pixelColor(2, 2));
    }

    // The first frame shows the login screen as it stays. Nothing of it grows once it is shown
    // (the consent box has its touch height from the start): a short window's first scale is
    // its last, with the consent line whole, and nothing moves in the frames after.
    void the_first_frame_shows_the_login_screen_whole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1600x900") << QSize(1600, 900);
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("450x800") << QSize(450, 800);
    }
    void the_first_frame_shows_the_login_screen_whole()
    {
        QFETCH(QSize, size);
        window()->resize(size);
        qreal first_scale = 0.0;
        QRectF consent;
        FirstPaint first(
            window()->view_host()->viewport(), [] { return qobject_cast<login_screen*>(current()) != nullptr; },
            [&] {
                first_scale = window()->view_scale();
                consent = window_rect(control("PrivacyCheck"));
            });
        _road->app->start();
        QTRY_VERIFY_WITH_TIMEOUT(first.taken, WAIT_MS);
        const QRectF inside = QRectF(window()->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
        QVERIFY2(inside.contains(consent),
                 qPrintable(QString("consent check box to %1 of %2").arg(consent.bottom()).arg(size.height())));
        QTest::qWait(100);
        QCOMPARE(window()->view_scale(), first_scale);
        QCOMPARE(window_rect(control("PrivacyCheck")), consent);
        save(QTest::currentDataTag(), "login_settled");
    }

    // The keyboard on the login screen in the window: Tab walks the screen's own ring through
    // the scaled holder; a notice opened from a link cycles its own controls and, once closed,
    // gives the focus back to the link.
    void the_keyboard_walks_the_login_screen_and_its_notice()
    {
        window()->resize(QSize(450, 800));
        _road->app->start();
        QTRY_VERIFY_WITH_TIMEOUT(step() && qobject_cast<login_screen*>(current()), WAIT_MS);
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        control("AccountInput")->setFocus();
        QCOMPARE(focused_name(), QString("AccountInput"));
        for (const char* name : {"PasswordInput", "SubmitButton", "SwitchButton", "PrivacyCheck", "TermsLink"}) {
            key(Qt::Key_Tab);
            QCOMPARE(focused_name(), QString(name));
        }
        key(Qt::Key_Space);
        auto* notice = control<GameNoticeDialog>("NoticeDialog");
        QVERIFY(notice && notice->shown());
        const QStringList cycle{"NoticeScroll", "CloseButton", "NoticeScroll"};
        QTRY_COMPARE_WITH_TIMEOUT((step(), focused_name()), QString("CloseButton"), WAIT_MS);
        for (const QString& name : cycle) {
            key(Qt::Key_Tab);
            QCOMPARE(focused_name(), name);
        }
        key(Qt::Key_Backtab);
        QCOMPARE(focused_name(), QString("CloseButton"));
        key(Qt::Key_Escape);
        QVERIFY(!notice->shown());
        QCOMPARE(focused_name(), QString("TermsLink"));
    }

    void walks_the_entry_screens_at_every_size_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(450, 800), QSize(720, 1280), QSize(1080, 1920)}) {
            const QString name = QString("%1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable(name)) << size;
        }
    }
    void walks_the_entry_screens_at_every_size()
    {
        QFETCH(QSize, size);
        const QString size_name = QTest::currentDataTag();
        _road->api->add_account("wanderer", "secret1");
        _road->api->set_servers({QJsonObject{{"id", "s1"}, {"name", "青云"}, {"status", "available"}}});
        window()->resize(size);
        SizeRecorder recorder(window());
        _road->app->start();
        QTRY_VERIFY_WITH_TIMEOUT(step() && qobject_cast<login_screen*>(current()), WAIT_MS);
        step(30);
        QCOMPARE(window()->view_size().width(), 720.0);
        QCOMPARE(window()->view_scale(), size.width() / 720.0);

        check_controls({{"AccountInput", true},
                        {"PasswordInput", true},
                        {"PrivacyCheck", true},
                        {"TermsLink", true},
                        {"PrivacyLink", true},
                        {"ChildrenPrivacyLink", true},
                        {"SubmitButton", true},
                        {"SwitchButton", true},
                        {"AgeRating", false}});
        save(size_name, "login");
        // Typing reaches the field the click focused, through the view.
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        const std::pair<const char*, const char*> typed[] = {{"AccountInput", "wanderer"},
                                                             {"PasswordInput", "secret1"}};
        for (const auto& [name, text] : typed) {
            click(control(name));
            QTest::keyClicks(window()->view_host(), text);
            QCOMPARE(control<QLineEdit>(name)->text(), QString(text));
        }
        QVERIFY(!control<QCheckBox>("PrivacyCheck")->isChecked());
        click(control("PrivacyCheck"));
        QVERIFY(control<QCheckBox>("PrivacyCheck")->isChecked());
        click(control("SubmitButton"));
        QTRY_COMPARE_WITH_TIMEOUT((step(), ScreenRegistry::path_of(current())),
                                  QString(GameClientSession::SERVER_SELECTION_SCENE), WAIT_MS);

        QTRY_VERIFY_WITH_TIMEOUT(step() && control<QPushButton>("EnterGameButton")->isEnabled(), WAIT_MS);
        step(30);
        check_controls(
            {{"AccountButton", true}, {"ServerButton", true}, {"EnterGameButton", true}, {"AgeRating", false}});
        save(size_name, "server_selection");
        click(control("EnterGameButton"));
        QTRY_VERIFY_WITH_TIMEOUT(step() && qobject_cast<character_creation_screen*>(current()), WAIT_MS);
        step(30);

        check_controls(
            {{"BackButton", true}, {"CharacterPrism", true}, {"NameInput", true}, {"CreateCharacterButton", true}});
        auto* create = control<QPushButton>("CreateCharacterButton");
        QCOMPARE(create->text(), QString("创建角色"));
        control<QLineEdit>("NameInput")->setText("云游子");
        save(size_name, "character_creation");
        click(create);
        QTRY_COMPARE_WITH_TIMEOUT((step(), _road->api->creation_request_ids().size()), 1, WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT((step(), ScreenRegistry::path_of(current())),
                                  QString(GameClientSession::MAIN_GAME_SCENE), WAIT_MS);
        // The world view holds the loading overlay until it is ready or the wait runs out.
        QTRY_VERIFY_WITH_TIMEOUT(step(120) && !GameApp::scene_loading()->busy(), WAIT_MS);

        QCOMPARE(window()->size(), size);
        for (const QSize& given : recorder.sizes) QCOMPARE(given, size);
    }
};

QTEST_MAIN(EntryRoadWindowTest)
#include "entry_road_window_test.moc"
