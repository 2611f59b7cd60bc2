/*
 * Runs the login screen as a real widget against a scripted API server and checks what the player
 * sees, what is sent and what is saved. Accounts, forced failures and saved logins are set up on
 * the harness first, then the screen is opened, because it reads the saved login as it opens.
 * After that a test works the controls by object name and reads back the widgets, the recorded
 * requests, the toasts and the screen switches asked for. Animations advance only through stepped
 * frames with chosen lengths, while server replies need the event loop and are waited for with a
 * time limit.
 */
#include "auth/login_screen.h"
#include "auth/login_notices.h"
#include "client/game_client_session.h"
#include "core/frame_clock.h"
#include "platform/platform_info.h"
#include "platform/safe_area.h"
#include "support/entry_screen_harness.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/drawing_transform.h"
#include "ui/touch/mobile_ui.h"

#include <QCheckBox>
#include <QHttpServerResponse>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// Full paths, as the server records them. `fail_next` is given the shorter form without the
// prefix, such as "/auth/login", so the two spellings are not interchangeable.
const QString LOGIN_PATH = QStringLiteral("/api/v1/auth/login");
const QString REGISTER_PATH = QStringLiteral("/api/v1/auth/register");
const QString REFRESH_PATH = QStringLiteral("/api/v1/auth/refresh");
// An upper limit, not a delay: the QTRY macros poll and go on as soon as their condition holds, so
// only a failing test waits the full ten seconds.
constexpr int REPLY_WAIT_MS = 10000;

}  // namespace

// Qt Test runs the private slots as tests, with `init` before and `cleanup` after each one and
// each data row. A slot ending in `_data` supplies the rows for the test of the same name, and the
// column names there must match the QFETCH names exactly.
class LoginScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EntryScreenHarness> _entry;
    // Set by `_open` and not deleted by this class. The control helpers below dereference it
    // without a check, so `_open` has to come before any of them.
    login_screen* _screen = nullptr;

    // The screen as a run shows it; `spend_startup` uses up the run's one automatic login first.
    void _open(login_screen::Settings settings = login_screen::Settings::standard(), bool spend_startup = true)
    {
        // Has to happen before the screen is constructed. Otherwise a test that saved a consented
        // login would open into the automatic login instead of a form waiting for input. Tests of
        // the automatic login itself pass false.
        if (spend_startup) {
            _entry->api.session->take_startup_login(QString());
        }
        _screen = _entry->page.set_page(new login_screen(settings));
        _entry->page.show();
    }

    // Fixes the length of the card's turn. With 0.0 the faces swap inside the click, so tests that
    // are not about the animation need no frames; other values let a test work out the exact
    // progress per frame.
    void _open_with_duration(double seconds)
    {
        login_screen::Settings settings = login_screen::Settings::standard();
        settings.flip_duration = seconds;
        _open(settings);
    }

    template <typename T>
    T* _find(const char* name) const
    {
        // Matches both the object name and the type, so a control that exists under another class
        // counts as missing. qFatal ends the whole run, which is why callers use the result
        // without a null check.
        T* found = _screen->findChild<T*>(name);
        if (found == nullptr) {
            qFatal("no control named %s", name);
        }
        return found;
    }
    QLineEdit* _field(const char* name) const { return _find<QLineEdit>(name); }
    QPushButton* _button(const char* name) const { return _find<QPushButton>(name); }
    QCheckBox* _consent() const { return _find<QCheckBox>("PrivacyCheck"); }
    // The dialog is made when the first notice opens.
    bool _notice_shown() const
    {
        // Searches directly rather than through `_find`, because a missing dialog is a normal
        // answer here and must not abort the run.
        const auto* dialog = _screen->findChild<GameNoticeDialog*>("NoticeDialog");
        return dialog != nullptr && dialog->shown();
    }
    QWidget* _confirm_field() const { return _find<QWidget>("ConfirmField"); }
    // The repeated password is the field that only the registration face shows, so its visibility
    // tells the faces apart. isVisibleTo asks about visibility relative to the screen and does not
    // depend on the window itself being on display.
    bool _shows_registration() const { return _confirm_field()->isVisibleTo(_screen); }

    void _tick_consent() { _consent()->setChecked(true); }

    // Writes all three fields each time, so leaving out `confirm` empties that field. This also
    // works on the login face, where the field is hidden but still exists.
    void _fill(const QString& account, const QString& password, const QString& confirm = {})
    {
        _field("AccountInput")->setText(account);
        _field("PasswordInput")->setText(password);
        _field("ConfirmInput")->setText(confirm);
    }

    // Submits and waits for the reply: the submit button is usable again, or a screen was asked for.
    void _submit_and_wait()
    {
        // Counted before the click so that a new switch can be recognised. A successful login
        // leaves the submit button disabled, so waiting for the button alone would run into the
        // time limit. A submission refused on the spot leaves it enabled and the wait ends at
        // once.
        const qsizetype switches = _entry->switches.size();
        _button("SubmitButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(_button("SubmitButton")->isEnabled() || _entry->switches.size() > switches,
                                 REPLY_WAIT_MS);
    }

    // A failed QVERIFY returns from this helper only: the test is marked as failed, but the caller
    // carries on with its next line.
    void _expect_form_usable()
    {
        QVERIFY(_button("SubmitButton")->isEnabled());
        QVERIFY(_button("SwitchButton")->isEnabled());
        QVERIFY(_consent()->isEnabled());
        for (const char* name : {"AccountInput", "PasswordInput", "ConfirmInput"}) {
            QVERIFY2(!_field(name)->isReadOnly(), name);
        }
        // The last two checks matter after an automatic login, which hides the card and shows its
        // status line in its place.
        QVERIFY(_find<QWidget>("CardPivot")->isVisibleTo(_screen));
        QVERIFY(!_find<QWidget>("AutoLoginStatus")->isVisibleTo(_screen));
    }

    double _shake_offset() const
    {
        const drawing_transform* effect = drawing_transform::of(_find<QWidget>("PrivacyArea"));
        // A missing effect counts as rest, since the widget is then drawn where the layout put it.
        // The shake moves only the drawing, so the widget's own position would not reveal it.
        return effect != nullptr ? effect->transform().dx() : 0.0;
    }

    double _card_scale_x() const
    {
        const drawing_transform* effect = drawing_transform::of(_find<QWidget>("CardPivot"));
        // m11 is the horizontal scale: 1.0 is the card at full width and 0 the card seen edge-on.
        // Without an effect the card is drawn unscaled.
        return effect != nullptr ? effect->transform().m11() : 1.0;
    }

    // The saved login of a player who signed in and agreed to the consent texts of `settings`.
    void _sign_in_with_consent(const login_screen::Settings& settings = login_screen::Settings::standard())
    {
        _entry->api.sign_in("player", "secret1");
        // Consent is stored together with a hash of the texts it was given for. The screen accepts
        // it only while its own settings give the same hash, so pass the settings that the test
        // will open with, unless the mismatch is the point.
        _entry->api.session->login_preferences.set_consent(login_screen::agreement_revision(settings), true);
    }

private Q_SLOTS:
    // A new harness per test and per data row, so requests, toasts and switches start out empty
    // and can be compared as complete lists.
    void init() { _entry = std::make_unique<EntryScreenHarness>(); }

    // Destroys the harness before the next `init` builds one. Assigning in `init` alone would
    // construct the new harness while the old one still existed.
    void cleanup() { _entry.reset(); }

    void revision_covers_the_three_consent_texts()
    {
        const login_screen::Settings standard = login_screen::Settings::standard();
        // Rebuilds the revision by hand: title, newline and body for each text, joined by a line
        // of three dashes, in the order terms, privacy, children, then hashed as UTF-8 into
        // lowercase hex. Any change to this layout changes the revision even with the same texts,
        // and players who had agreed would be asked again.
        const QString expected =
            QString::fromLatin1(QCryptographicHash::hash(
                                    (standard.terms_notice->title + "\n" + standard.terms_notice->body + "\n---\n" +
                                     standard.privacy_notice->title + "\n" + standard.privacy_notice->body + "\n---\n" +
                                     standard.children_notice->title + "\n" + standard.children_notice->body)
                                        .toUtf8(),
                                    QCryptographicHash::Sha256)
                                    .toHex());
        QCOMPARE(login_screen::agreement_revision(standard), expected);
        // The age notice is not part of what the player agrees to, so editing it must leave the
        // revision alone.
        login_screen::Settings other_age = standard;
        other_age.age_notice->body += "。";
        QCOMPARE(login_screen::agreement_revision(other_age), expected);
        // Taking a text away counts as a change just as editing it does.
        login_screen::Settings without_terms = standard;
        without_terms.terms_notice.reset();
        QVERIFY(login_screen::agreement_revision(without_terms) != expected);
        // A notice with nothing filled in still has a title and body to show.
        QCOMPARE(GameNoticeContent().title, QStringLiteral("公告"));
        QCOMPARE(GameNoticeContent().body, QStringLiteral("暂无公告内容。"));
    }

    void entry_sets_lengths_and_login_face()
    {
        _open();
        // The lengths count characters as a reader does: an emoji is one, never half of one.
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        // This emoji takes two UTF-16 units in a QString, so a plain maxLength of 32 would keep 16
        // of them. Here 33 emoji must be cut to 32, which is 64 units.
        const QList<QPair<const char*, int>> limits{{"AccountInput", 32}, {"PasswordInput", 72}, {"ConfirmInput", 72}};
        for (const auto& [name, limit] : limits) {
            _field(name)->setText(emoji.repeated(limit + 1));
            QCOMPARE(_field(name)->text(), emoji.repeated(limit));
            // The counterpart with one unit per character: 33 letters are cut to 32, so the room
            // made for emoji must not let longer plain text through.
            _field(name)->setText(QString(limit + 1, 'a'));
            QCOMPARE(_field(name)->text(), QString(limit, 'a'));
            _field(name)->clear();
        }
        QCOMPARE(_button("SubmitButton")->text(), QStringLiteral("登录"));
        QCOMPARE(_button("SwitchButton")->text(), QStringLiteral("去注册"));
        QCOMPARE(_field("AccountInput")->placeholderText(), QStringLiteral("请输入账号"));
        QVERIFY(!_shows_registration());
        QVERIFY(!_consent()->isChecked());
    }

    // Many rows break several rules at once, and the expected toast shows which check comes first:
    // consent, then empty fields, then the account rule, the password rule and last the match of
    // the two passwords. Keep such overlaps when editing a row, or it no longer proves the order.
    void submission_checks_in_order_data()
    {
        QTest::addColumn<bool>("registering");
        QTest::addColumn<bool>("consent");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("toast");
        const QString consent = QStringLiteral("请先阅读并同意用户协议和隐私政策");
        const QString account_rule = QStringLiteral("账号需为3～12位字母、数字或下划线");
        const QString password_rule = QStringLiteral("密码需为6～12个字符");
        QTest::newRow("login, consent first") << false << false << ""
                                              << ""
                                              << "" << consent;
        // Breaks everything at once: no consent, an account of two characters, a password of one
        // and a different confirmation. Only the consent message may appear.
        QTest::newRow("registration, consent first") << true << false << "ab"
                                                     << "1"
                                                     << "2" << consent;
        // Three spaces are trimmed to nothing, so the account counts as missing rather than as
        // malformed.
        QTest::newRow("blank account") << false << true << "   "
                                       << "secret1"
                                       << ""
                                       << "请输入账号";
        QTest::newRow("account before password") << true << true << ""
                                                 << ""
                                                 << ""
                                                 << "请输入账号";
        QTest::newRow("no password") << false << true << "player"
                                     << ""
                                     << ""
                                     << "请输入密码";
        // The length rows sit just outside the limits: 2 and 13 characters for an account of 3 to
        // 12, and further down 5 and 13 for a password of 6 to 12.
        QTest::newRow("two characters") << true << true << "ab"
                                        << "abc123"
                                        << "abc123" << account_rule;
        QTest::newRow("thirteen characters") << true << true << "abcdefghijklm"
                                             << "abc123"
                                             << "abc123" << account_rule;
        QTest::newRow("not a letter") << true << true << "hero-1"
                                      << "abc123"
                                      << "abc123" << account_rule;
        // Three characters long, so the length is fine and only the set of allowed characters can
        // refuse it.
        QTest::newRow("chinese account") << true << true << "修仙者"
                                         << "abc123"
                                         << "abc123" << account_rule;
        QTest::newRow("account before password rule") << true << true << "ab"
                                                      << "1"
                                                      << "1" << account_rule;
        QTest::newRow("five characters") << true << true << "hero_1"
                                         << "abc12"
                                         << "abc12" << password_rule;
        QTest::newRow("thirteen in password") << true << true << "hero_1"
                                              << "1234567890123"
                                              << "1234567890123" << password_rule;
        // "abc" is too short and also differs from "xyz"; the length must be reported before the
        // mismatch.
        QTest::newRow("rule before confirmation") << true << true << "hero_1"
                                                  << "abc"
                                                  << "xyz" << password_rule;
        QTest::newRow("mismatch") << true << true << "hero_1"
                                  << "abc123"
                                  << "abc124"
                                  << "两次输入的密码不一致";
    }

    void submission_checks_in_order()
    {
        QFETCH(bool, registering);
        QFETCH(bool, consent);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, toast);
        _open_with_duration(0.0);
        if (registering) {
            _button("SwitchButton")->click();
            QVERIFY(_shows_registration());
        }
        if (consent) {
            _tick_consent();
        }
        _fill(account, password, confirm);
        _button("SubmitButton")->click();
        // Compares the whole list, so a second message from a later check would fail too.
        QCOMPARE(_entry->toasts(), QStringList{toast});
        QCOMPARE(_button("SubmitButton")->isEnabled(), true);
        // Only a missing consent moves the focus, to the box that has to be ticked. The other
        // refusals must not put it there.
        QCOMPARE(_consent()->hasFocus(), !consent);
        // Runs queued events first, so work that the click had merely posted gets its turn before
        // the request lists are checked for being empty.
        _entry->page.deliver_posted_events();
        QVERIFY(_entry->api.server.requests_to(LOGIN_PATH).isEmpty());
        QVERIFY(_entry->api.server.requests_to(REGISTER_PATH).isEmpty());
    }

    // No pattern and no length rule on the login face: the account is trimmed, the password sent as typed.
    void login_face_sends_inputs_as_typed_and_goes_to_server_selection()
    {
        // Both values would fail the registration rules, with 2 characters for the account and 15
        // for the password, spaces included. That makes them suited to show that logging in
        // applies neither rule.
        _entry->api.api.add_account("ab", " 1234567890123 ");
        _open();
        _tick_consent();
        _fill("  ab  ", " 1234567890123 ");
        _submit_and_wait();
        const QJsonObject sent = _entry->api.last_request(LOGIN_PATH).json();
        QCOMPARE(sent.value("username").toString(), QStringLiteral("ab"));
        QCOMPARE(sent.value("password").toString(), QStringLiteral(" 1234567890123 "));
        QCOMPARE(_entry->switches, QStringList{GameClientSession::SERVER_SELECTION_SCENE});
        QVERIFY(_entry->api.session->has_account());
        const GameLoginPreferences& saved = _entry->api.session->login_preferences;
        QCOMPARE(saved.username, QStringLiteral("ab"));
        QVERIFY(saved.auto_login);
        // The password stays in memory; the file holds the refresh token only.
        QVERIFY(!_entry->api.saved_login().refresh_token.isEmpty());
        QVERIFY(_entry->api.saved_login().password.isEmpty());
        QVERIFY(!QFile(_entry->api.login_path()).readAll().contains("1234567890123"));
        // After success the form stays busy, because the screen is about to be replaced.
        // `_submit_and_wait` therefore has to watch the switches as well as the button.
        QCOMPARE(_button("SubmitButton")->text(), QStringLiteral("登录中…"));
        QVERIFY(!_button("SubmitButton")->isEnabled());
    }

    void busy_state_during_the_request_data()
    {
        QTest::addColumn<bool>("registering");
        QTest::addColumn<QString>("caption");
        QTest::newRow("login") << false << "登录中…";
        QTest::newRow("registration") << true << "注册中…";
    }

    void busy_state_during_the_request()
    {
        QFETCH(bool, registering);
        QFETCH(QString, caption);
        _open_with_duration(0.0);
        if (registering) {
            _button("SwitchButton")->click();
        }
        _tick_consent();
        _fill("hero_1", "abc123", "abc123");
        // Gives the field the focus beforehand, so the hasFocus check below shows that going busy
        // takes it away. The NoFocus policy then keeps a tap or the Tab key from bringing it back.
        _field("PasswordInput")->setFocus();
        _button("SubmitButton")->click();
        // The reply cannot have come yet: nothing ran the event loop.
        QCOMPARE(_button("SubmitButton")->text(), caption);
        QVERIFY(!_button("SubmitButton")->isEnabled());
        QVERIFY(!_button("SwitchButton")->isEnabled());
        QVERIFY(!_consent()->isEnabled());
        for (const char* name : {"AccountInput", "PasswordInput", "ConfirmInput"}) {
            QVERIFY2(_field(name)->isReadOnly(), name);
            QCOMPARE(_field(name)->focusPolicy(), Qt::NoFocus);
            QVERIFY(!_field(name)->hasFocus());
        }
        // A second submission, a turn or a notice cannot start meanwhile.
        _button("TermsLink")->click();
        QVERIFY(!_notice_shown());
        // Either ending will do, a refusal that frees the button or a switch of screens. What
        // counts is that the one press made exactly one request by the time the reply was handled.
        QTRY_VERIFY_WITH_TIMEOUT(_button("SubmitButton")->isEnabled() || !_entry->switches.isEmpty(), REPLY_WAIT_MS);
        const qsizetype sent = _entry->api.server.requests_to(registering ? REGISTER_PATH : LOGIN_PATH).size();
        QCOMPARE(sent, 1);
    }

    // Wrong credentials also discard the saved refresh token and switch off automatic login. A
    // server error does not, as the next test shows.
    void refused_login_restores_the_form_and_stops_automatic_login()
    {
        _sign_in_with_consent();
        QVERIFY(_entry->api.session->login_preferences.auto_login);
        _open();
        // Ticked without any click: the stored consent revision matches the texts of the screen
        // being opened.
        QVERIFY(_consent()->isChecked());
        _fill("player", "wrong-password");
        _submit_and_wait();
        QCOMPARE(_entry->toasts(), QStringList{QStringLiteral("账号或密码错误")});
        _expect_form_usable();
        QCOMPARE(_button("SubmitButton")->text(), QStringLiteral("登录"));
        QVERIFY(!_entry->api.session->login_preferences.auto_login);
        QVERIFY(_entry->api.saved_login().refresh_token.isEmpty());
        QVERIFY(_entry->switches.isEmpty());
    }

    void server_failure_keeps_the_saved_login()
    {
        _sign_in_with_consent();
        const QString token = _entry->api.saved_login().refresh_token;
        // Applies to the login path only. With the startup login already spent by `_open`, the
        // failure meets the submission made by hand below.
        _entry->api.api.fail_next("POST", "/auth/login", FixtureApi::Failure::server_error);
        _open();
        _fill("player", "secret1");
        _submit_and_wait();
        QCOMPARE(_entry->toasts(), QStringList{QStringLiteral("服务器内部错误")});
        _expect_form_usable();
        QCOMPARE(_entry->api.saved_login().refresh_token, token);
    }

    void registration_turns_back_to_login_and_then_logs_in()
    {
        // The server spells the new account its own way; the form takes its spelling.
        _entry->api.api.add_account("New_Hero", "abc123");
        _entry->api.server.route("POST", REGISTER_PATH, [](const QHttpServerRequest&) {
            return FixtureApi::data_reply(QJsonObject{{"id", "a9"}, {"username", "New_Hero"}});
        });
        _open_with_duration(0.0);
        _button("SwitchButton")->click();
        _tick_consent();
        _fill(" new_hero ", "abc123", "abc123");
        _submit_and_wait();
        // The reply turns the card back by itself, and with a zero duration the login face is
        // there at once. The account and password stay filled in, so the player only has to press
        // the button; the confirmation is emptied.
        QVERIFY(!_shows_registration());
        QCOMPARE(_button("SubmitButton")->text(), QStringLiteral("登录"));
        QCOMPARE(_entry->api.last_request(REGISTER_PATH).json().value("username").toString(),
                 QStringLiteral("new_hero"));
        QCOMPARE(_field("AccountInput")->text(), QStringLiteral("New_Hero"));
        QCOMPARE(_field("PasswordInput")->text(), QStringLiteral("abc123"));
        QVERIFY(_field("ConfirmInput")->text().isEmpty());
        QCOMPARE(_entry->toasts(), QStringList{QStringLiteral("注册成功，请点击登录")});
        // Registering alone signs nobody in and turns on no automatic login. That takes the
        // separate submission below, which reuses the form as it stands.
        QVERIFY(!_entry->api.session->has_account());
        QVERIFY(!_entry->api.session->login_preferences.auto_login);
        _expect_form_usable();
        _submit_and_wait();
        QCOMPARE(_entry->switches, QStringList{GameClientSession::SERVER_SELECTION_SCENE});
        QCOMPARE(_entry->api.session->account_name(), QStringLiteral("New_Hero"));
    }

    void failed_switch_logs_out()
    {
        _entry->api.api.add_account("player", "secret1");
        // The login itself succeeds and only the move to server selection is refused. The request
        // for it is still recorded, hence the one switch below.
        _entry->switch_succeeds = false;
        _open();
        _tick_consent();
        _fill("player", "secret1");
        _submit_and_wait();
        QCOMPARE(_entry->switches.size(), 1);
        QVERIFY(!_entry->api.session->has_account());
        QVERIFY(!_entry->api.session->login_preferences.auto_login);
        const QStringList toasts = _entry->toasts();
        QCOMPARE(toasts, QStringList{QStringLiteral("无法打开选服界面，请重试")});
        QVERIFY(toasts.last().endsWith(QStringLiteral("请重试")));
        _expect_form_usable();
        QCOMPARE(_button("SubmitButton")->text(), QStringLiteral("登录"));
        // The local session is already signed out at this point, but the logout request reaches
        // the server later and has to be waited for.
        QTRY_COMPARE_WITH_TIMEOUT(_entry->api.server.requests_to("/api/v1/auth/logout").size(), 1, REPLY_WAIT_MS);
    }

    // The saved login cannot be written (a folder stands where the file goes): the step still
    // succeeds and the screen says what was not kept.
    void saved_login_write_failures_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("consent") << "consent" << QStringList{"协议选择未能保存到本机"};
        QTest::newRow("registration") << "registration"
                                      << QStringList{"注册成功，请点击登录", "账号已填入，本机未能保存登录记忆"};
        QTest::newRow("login") << "login" << QStringList{"登录成功，本机未能保存登录记忆"};
        QTest::newRow("automatic login") << "automatic" << QStringList{"登录成功，本机未能保存登录记忆"};
    }

    void saved_login_write_failures()
    {
        QFETCH(QString, step);
        QFETCH(QStringList, toasts);
        _entry->api.api.add_account("hero_1", "abc123");
        // With a folder at that path, the file can be neither opened nor replaced by a write. The
        // result of the removal is ignored because there may be no file yet.
        const auto break_the_file = [this] {
            QFile::remove(_entry->api.login_path());
            QVERIFY(QDir().mkpath(_entry->api.login_path()));
        };
        if (step == "automatic") {
            _sign_in_with_consent();
            _entry->api.restart_session();
            // Comes after the restart, so the new session has taken in the saved login while it
            // was still a readable file. The startup login can then succeed and only the write
            // that follows it fails.
            break_the_file();
            _open(login_screen::Settings::standard(), false);
            _entry->page.step_frames(1);
            QTRY_COMPARE_WITH_TIMEOUT(_entry->switches.size(), 1, REPLY_WAIT_MS);
            QCOMPARE(_entry->toasts(), toasts);
            return;
        }
        _open_with_duration(0.0);
        if (step == "consent") {
            // Broken before the tick here, because ticking the box is itself what writes the file.
            break_the_file();
            _tick_consent();
            QVERIFY(_consent()->isChecked());
        } else {
            if (step == "registration") {
                _button("SwitchButton")->click();
            }
            // Ticked while the file can still be written. In the other order the consent message
            // would come first and hide which step is under test.
            _tick_consent();
            break_the_file();
            _fill("hero_1", "abc123", "abc123");
            if (step == "registration") {
                // A fixed reply makes the registration succeed although the name was already added
                // above.
                _entry->api.server.route("POST", REGISTER_PATH, [](const QHttpServerRequest&) {
                    return FixtureApi::data_reply(QJsonObject{{"id", "a9"}, {"username", "hero_1"}});
                });
            }
            _submit_and_wait();
        }
        QCOMPARE(_entry->toasts(), toasts);
        // Only the login asks for a new screen. Registration stops at the login face, and the
        // consent step submits nothing.
        QCOMPARE(_entry->switches.size(), step == "login" ? 1 : 0);
    }

    void saved_login_fills_the_form_for_its_address_only_data()
    {
        QTest::addColumn<bool>("same_address");
        QTest::newRow("same address") << true;
        QTest::newRow("other address") << false;
    }

    void saved_login_fills_the_form_for_its_address_only()
    {
        QFETCH(bool, same_address);
        // A login is saved together with the server address it belongs to. The form takes the
        // account and password only when that address is the current one, so a password is not
        // offered to a different server.
        const QString scope =
            same_address ? GameClientSession::api_base_url() : QStringLiteral("https://other.example");
        _entry->api.session->login_preferences.remember_login("keeper", "pass1234", scope, false);
        _open();
        QCOMPARE(_field("AccountInput")->text(), same_address ? QStringLiteral("keeper") : QString());
        QCOMPARE(_field("PasswordInput")->text(), same_address ? QStringLiteral("pass1234") : QString());
    }

    void automatic_login_once_per_run()
    {
        _sign_in_with_consent();
        // The sign-in above may have made login requests of its own, so the later check compares
        // against this count instead of zero.
        const qsizetype logins = _entry->api.server.requests_to(LOGIN_PATH).size();
        _entry->api.restart_session();
        _open(login_screen::Settings::standard(), false);
        QVERIFY(_find<QWidget>("AutoLoginStatus")->isVisibleTo(_screen));
        QVERIFY(!_find<QWidget>("CardPivot")->isVisibleTo(_screen));
        QVERIFY(!_find<QWidget>("PrivacyArea")->isVisibleTo(_screen));
        // Opening shows the status line but sends nothing yet; the first stepped frame starts the
        // refresh.
        QVERIFY(_entry->api.server.requests_to(REFRESH_PATH).isEmpty());
        _entry->page.step_frames(1);
        QTRY_COMPARE_WITH_TIMEOUT(_entry->switches.size(), 1, REPLY_WAIT_MS);
        QCOMPARE(_entry->api.server.requests_to(REFRESH_PATH).size(), 1);
        // The automatic login goes through the refresh token alone, so the number of password
        // logins must not rise.
        QCOMPARE(_entry->api.server.requests_to(LOGIN_PATH).size(), logins);
        QVERIFY(_entry->api.session->has_account());
        // Back on the login screen later in the run: the filled form waits for the player.
        QCoro::waitFor(_entry->api.session->logout());
        _open(login_screen::Settings::standard(), false);
        // One frame was enough to start the automatic login before, so three without a new request
        // show that this run's single attempt is used up.
        _entry->page.step_frames(3);
        QVERIFY(!_find<QWidget>("AutoLoginStatus")->isVisibleTo(_screen));
        QCOMPARE(_field("AccountInput")->text(), QStringLiteral("player"));
        QCOMPARE(_entry->api.server.requests_to(REFRESH_PATH).size(), 1);
        QCOMPARE(_entry->switches.size(), 1);
    }

    void expired_automatic_login_shows_the_card_again()
    {
        _sign_in_with_consent();
        _entry->api.restart_session();
        // Has to be in place before the first frame, since that frame sends the refresh.
        _entry->api.api.fail_next("POST", "/auth/refresh", FixtureApi::Failure::server_error);
        _open(login_screen::Settings::standard(), false);
        _entry->page.step_frames(1);
        QTRY_VERIFY_WITH_TIMEOUT(_button("SubmitButton")->isEnabled(), REPLY_WAIT_MS);
        _expect_form_usable();
        QCOMPARE(_entry->toasts(), QStringList{QStringLiteral("服务器内部错误")});
        QVERIFY(_entry->switches.isEmpty());
    }

    void changed_consent_texts_ask_again_data()
    {
        QTest::addColumn<QString>("changed");
        QTest::addColumn<bool>("still_agreed");
        QTest::newRow("user agreement") << "terms" << false;
        QTest::newRow("privacy policy") << "privacy" << false;
        QTest::newRow("children's notice") << "children" << false;
        QTest::newRow("age notice") << "age" << true;
    }

    void changed_consent_texts_ask_again()
    {
        QFETCH(QString, changed);
        QFETCH(bool, still_agreed);
        _sign_in_with_consent();
        _entry->api.restart_session();
        login_screen::Settings settings = login_screen::Settings::standard();
        // A reference into `settings`, so the edit below changes what the screen is opened with.
        // Any value other than the three named selects the children's notice.
        std::optional<GameNoticeContent>& notice = changed == "terms"     ? settings.terms_notice
                                                   : changed == "privacy" ? settings.privacy_notice
                                                   : changed == "age"     ? settings.age_notice
                                                                          : settings.children_notice;
        notice->body += QStringLiteral("\n六、新增条款。");
        // Keeps the startup login available, so the status line shows whether the screen tries it.
        // It may only do so when the stored consent still fits the texts, which is why both checks
        // below follow the same column.
        _open(settings, false);
        QCOMPARE(_consent()->isChecked(), still_agreed);
        QCOMPARE(_find<QWidget>("AutoLoginStatus")->isVisibleTo(_screen), still_agreed);
    }

    void unticking_drops_the_saved_refresh_token()
    {
        _sign_in_with_consent();
        _open();
        QVERIFY(_consent()->isChecked());
        // Withdrawing consent takes effect on the saved login at once, without a submission.
        _consent()->setChecked(false);
        QVERIFY(_entry->api.saved_login().refresh_token.isEmpty());
        QVERIFY(!_entry->api.saved_login().auto_login);
        _tick_consent();
        QCOMPARE(_entry->api.saved_login().consent_revision,
                 login_screen::agreement_revision(login_screen::Settings::standard()));
        // Ticking again records the consent but does not bring the token back, so automatic login
        // stays impossible until the player logs in by hand.
        QVERIFY(!_entry->api.saved_login().can_auto_login(_entry->api.saved_login().consent_revision,
                                                          GameClientSession::api_base_url()));
    }

    void faces_swap_at_the_half()
    {
        _open_with_duration(0.24);
        _button("SwitchButton")->click();
        // The switch button takes its new caption when the turn starts, whereas the submit button
        // and the fields keep theirs until the half. Submitting and typing stay blocked for the
        // whole turn.
        QCOMPARE(_button("SwitchButton")->text(), QStringLiteral("去登录"));
        QVERIFY(!_button("SubmitButton")->isEnabled());
        QVERIFY(_field("AccountInput")->isReadOnly());
        // Six frames of 0.01 s are 0.06 s of 0.24 s, a quarter of the turn, where the width is
        // cos(45°), about 0.71. At the half the cosine reaches zero and the card is edge-on, so
        // the faces can be exchanged without being seen.
        _entry->page.step_frames(6, 0.01);  // progress 0.25
        QCOMPARE(_card_scale_x(), std::cos(M_PI * 0.25));
        _entry->page.step_frames(5, 0.01);  // 0.458
        QVERIFY(!_shows_registration());
        QCOMPARE(_button("SubmitButton")->text(), QStringLiteral("登录"));
        _entry->page.step_frames(2, 0.01);  // 0.54
        QVERIFY(_shows_registration());
        QCOMPARE(_button("SubmitButton")->text(), QStringLiteral("注册"));
        QCOMPARE(_field("AccountInput")->placeholderText(), QStringLiteral("3～12位字母、数字或下划线"));
        // Every field of the registration says what it wants, the repeated password too.
        QCOMPARE(_field("ConfirmInput")->placeholderText(), QStringLiteral("再次输入密码"));
        QVERIFY(!_button("SubmitButton")->isEnabled());
        // 25 frames in all make 0.25 s, just past the end of the turn.
        _entry->page.step_frames(12, 0.01);  // done at 0.24 s
        QVERIFY(_button("SubmitButton")->isEnabled());
        QVERIFY(!_field("AccountInput")->isReadOnly());
        // Back at full positive width, not at the -1 that the cosine of a complete half-turn would
        // give and that would draw the face mirrored.
        QCOMPARE(_card_scale_x(), 1.0);
    }

    void turn_reversed_midway_goes_back_at_the_same_speed()
    {
        _open_with_duration(0.24);
        _button("SwitchButton")->click();
        // Nine frames of 0.008 s are 0.072 s, and 0.072 / 0.24 is 0.3. At the same speed the way
        // back also takes 0.072 s, not the full 0.24 s.
        _entry->page.step_frames(9, 0.008);  // progress 0.3
        // click() does nothing on a disabled button, so this also relies on the switch button
        // staying enabled during a turn, unlike during a request.
        _button("SwitchButton")->click();
        QCOMPARE(_button("SwitchButton")->text(), QStringLiteral("去注册"));
        _entry->page.step_frames(8, 0.008);  // 0.064 s of the 0.072 s back
        QVERIFY(!_button("SubmitButton")->isEnabled());
        // Brings the way back to 0.08 s, past the 0.072 s it needs. The half was never reached, so
        // the login face stayed in place throughout.
        _entry->page.step_frames(2, 0.008);
        QVERIFY(_button("SubmitButton")->isEnabled());
        QVERIFY(!_shows_registration());
        QCOMPARE(_button("SubmitButton")->text(), QStringLiteral("登录"));
    }

    void zero_duration_turns_at_once()
    {
        _open_with_duration(0.0);
        _button("SwitchButton")->click();
        QVERIFY(_shows_registration());
        QVERIFY(_button("SubmitButton")->isEnabled());
        QCOMPARE(_button("SwitchButton")->text(), QStringLiteral("去登录"));
        _button("SwitchButton")->click();
        QVERIFY(!_shows_registration());
    }

    // While the card turns, a tap is judged by where the switch button stood.
    void tap_on_the_idle_switch_reverses_the_turn_data()
    {
        QTest::addColumn<bool>("release_inside");
        QTest::newRow("press and release there") << true;
        QTest::newRow("released elsewhere") << false;
    }

    void tap_on_the_idle_switch_reverses_the_turn()
    {
        QFETCH(bool, release_inside);
        _open_with_duration(1.0);
        QPushButton* switch_button = _button("SwitchButton");
        // Taken in host coordinates before the turn starts. Asking the button later would give its
        // new place, as the registration layout moves it.
        const QPoint idle = switch_button->mapTo(_entry->page.host(), switch_button->rect().center());
        _entry->page.tap(idle);
        QCOMPARE(switch_button->text(), QStringLiteral("去登录"));
        _entry->page.step_frames(6, 0.1);  // past the half: the layout has moved the button
        QVERIFY(_shows_registration());
        _entry->page.press(idle);
        // A release 300 pixels lower counts as a cancelled tap: both the press and the release
        // must fall where the button stood.
        _entry->page.release(release_inside ? idle : idle + QPoint(0, 300));
        QCOMPARE(switch_button->text(), release_inside ? QStringLiteral("去注册") : QStringLiteral("去登录"));
        // One full second covers either way on: the remaining 0.4 s forward or the 0.6 s back.
        _entry->page.step_frames(10, 0.1);
        QCOMPARE(_shows_registration(), !release_inside);
    }

    void consent_missing_shakes_the_line()
    {
        _open();
        _fill("player", "secret1");
        _button("SubmitButton")->click();
        _entry->page.step_frames(5, 0.01);
        // The offset follows the time since the press: 12 to the right at 0.05 s and 10 to the
        // left at 0.10 s. Changing the frame length moves the sample points and with them the
        // expected values.
        QCOMPARE(_shake_offset(), 12.0);
        _entry->page.step_frames(5, 0.01);
        QCOMPARE(_shake_offset(), -10.0);
        // A second press restarts the shake from rest.
        _button("SubmitButton")->click();
        QCOMPARE(_shake_offset(), 0.0);
        _entry->page.step_frames(5, 0.01);
        QCOMPARE(_shake_offset(), 12.0);
        // Brings the time since the second press to 0.35 s, by which the shake must have ended
        // exactly at rest.
        _entry->page.step_seconds(0.3, 0.01);
        QCOMPARE(_shake_offset(), 0.0);
        // Ticking stops a running shake.
        _button("SubmitButton")->click();
        _entry->page.step_frames(3, 0.01);
        QVERIFY(_shake_offset() != 0.0);
        _tick_consent();
        // Checked without stepping a frame: ticking the box has to clear the offset itself, not
        // leave it to the next frame.
        QCOMPARE(_shake_offset(), 0.0);
    }

    // The press feedback of the touch layer, the shake, the card's restore and the flip all
    // change only the drawing; none of them may make Qt warn while the screen paints.
    void refused_submissions_animate_quietly_data()
    {
        QTest::addColumn<bool>("registering");
        QTest::addColumn<bool>("consent");
        QTest::addColumn<QString>("password");
        QTest::newRow("login without consent") << false << false << "secret1";
        QTest::newRow("registration with a bad password") << true << true << "1";
    }

    void refused_submissions_animate_quietly()
    {
        QFETCH(bool, registering);
        QFETCH(bool, consent);
        QFETCH(QString, password);
        // Installed before anything is opened, so that any warning printed while the screen is
        // built, stepped or painted fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
        // Has to exist before the first press, since it supplies the press feedback, and shares
        // the frame clock that drives it.
        mobile_ui touch_layer(FrameClock::instance());
        _open();
        if (registering) {
            _button("SwitchButton")->click();
            // Lets the turn finish first, because the submit button is disabled while the card is
            // turning.
            _entry->page.step_seconds(1.0, 0.02);
        }
        if (consent) {
            _tick_consent();
        }
        _fill("hero_1", password, password);
        QWidget* submit = _button("SubmitButton");
        for (int press = 0; press < 3; ++press) {
            // Worked out anew for each press, as the layout may have moved the button in the
            // meantime.
            const QPoint centre = submit->mapTo(_entry->page.host(), submit->rect().center());
            _entry->page.press(centre);
            _entry->page.step_frames(4, 0.02);
            // repaint() draws immediately instead of queueing an update, so each animation state
            // is really painted and its warnings appear within this test. After the release this
            // goes on for 20 frames of 0.02 s, or 0.4 s.
            _entry->page.host()->repaint();
            _entry->page.release(centre);
            for (int frame = 0; frame < 20; ++frame) {
                _entry->page.step_frames(1, 0.02);
                _entry->page.host()->repaint();
            }
        }
        // Three refusals for the same reason leave one toast, not three.
        QCOMPARE(_entry->toasts().size(), 1);
        QVERIFY(_entry->page.widget_at(_entry->page.host()->rect().center()) != nullptr);
    }

    // The expected titles come from the notices themselves, so rewording one needs no change here.
    void links_open_their_notices_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("title");
        QTest::newRow("age") << "AgeRating" << login_notices::age().title;
        QTest::newRow("terms") << "TermsLink" << login_notices::terms().title;
        QTest::newRow("privacy") << "PrivacyLink" << login_notices::privacy().title;
        QTest::newRow("children") << "ChildrenPrivacyLink" << login_notices::children().title;
    }

    void links_open_their_notices()
    {
        QFETCH(QString, control);
        QFETCH(QString, title);
        _open();
        // The temporary byte array lives until the end of this statement, long enough for the name
        // lookup. Do not store the pointer in a variable first.
        _button(control.toUtf8().constData())->click();
        auto* dialog = _find<GameNoticeDialog>("NoticeDialog");
        QVERIFY(dialog->shown());
        QCOMPARE(dialog->findChild<QLabel*>("NoticeTitle")->text(), title);
        QVERIFY(!dialog->findChild<QLabel*>("NoticeBody")->text().isEmpty());
        // Nothing is submitted while a notice is open.
        _tick_consent();
        _fill("player", "secret1");
        _button("SubmitButton")->click();
        QVERIFY(_button("SubmitButton")->isEnabled());
        QCOMPARE(_button("SubmitButton")->text(), QStringLiteral("登录"));
    }

    void absent_notice_opens_nothing()
    {
        login_screen::Settings settings = login_screen::Settings::standard();
        settings.age_notice.reset();
        _open(settings);
        // The button stays on the screen without its notice; pressing it must simply do nothing.
        _button("AgeRating")->click();
        QVERIFY(!_notice_shown());
    }

    void submit_keys_follow_the_face()
    {
        _entry->api.api.add_account("player", "secret1");
        _open_with_duration(0.0);
        _tick_consent();
        _fill("player", "secret1");
        _field("AccountInput")->setFocus();
        // Return in the account field only leaves that field. In the password field of the login
        // face it submits, which the switch further down confirms.
        _entry->page.key(Qt::Key_Return);
        QVERIFY(!_field("AccountInput")->hasFocus());
        QVERIFY(_entry->api.server.requests_to(LOGIN_PATH).isEmpty());
        _field("PasswordInput")->setFocus();
        _entry->page.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(_entry->switches.size(), 1, REPLY_WAIT_MS);
    }

    void focus_cycles_through_the_form()
    {
        _open_with_duration(0.0);
        _field("AccountInput")->setFocus();
        // The confirmation field is missing from the order because the login face hides it. Each
        // Tab starts from the control the last one reached, and the final entry closes the circle
        // at the field it began with.
        const QStringList expected{"PasswordInput", "SubmitButton",        "SwitchButton", "PrivacyCheck", "TermsLink",
                                   "PrivacyLink",   "ChildrenPrivacyLink", "AgeRating",    "AccountInput"};
        for (const QString& name : expected) {
            _entry->page.key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Going backwards from the first field must wrap to the last control.
        _entry->page.key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("AgeRating"));
    }

    void margins_follow_the_safe_area()
    {
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        // A window of 360 x 640 for a view of 720 x 1280: every inset counts twice.
        safe_area::set_report(safe_area::Report{QRect(10, 40, 340, 580), QRect(0, 0, 360, 640)});
        _open();
        // Resized after opening, so the margins must be worked out again for the new size and not
        // just once at construction.
        _entry->page.resize(QSize(720, 1280));
        const QMargins margins = _find<QWidget>("SafeArea")->layout()->contentsMargins();
        QCOMPARE(margins, QMargins(24 + 20, 24 + 80, 24 + 20, 8 + 40));
    }

    // A short desktop window gives up the room of the title before the card meets the consent line.
    void short_window_keeps_the_card_clear_of_the_consent_line()
    {
        _open_with_duration(0.0);
        _entry->page.resize(QSize(668, 931));
        // The registration face has the extra field and therefore needs more height, which makes
        // it the tighter case.
        _button("SwitchButton")->click();
        // Layout changes are posted as events, so the positions read below would be stale without
        // this.
        _entry->page.deliver_posted_events();
        const QWidget* pivot = _find<QWidget>("CardPivot");
        const QWidget* consent = _find<QWidget>("PrivacyArea");
        // Compares the lower edge of the card with the upper edge of the consent line, both in
        // screen coordinates. Touching is allowed, overlapping is not.
        QVERIFY(pivot->mapTo(_screen, QPoint(0, pivot->height())).y() <= consent->mapTo(_screen, QPoint()).y());
        QCOMPARE(_entry->page.save_checked_png("login_screen_short_window.png"), QStringList());
    }

    void renders_both_faces_and_a_notice()
    {
        _open_with_duration(0.0);
        _fill("hero_1", "abc123");
        QCOMPARE(_entry->page.save_checked_png("login_screen_login.png"), QStringList());
        // Opened with a zero duration and slowed down only now, to catch the card in mid-turn.
        // Eight frames of 0.01 s give a progress of one third, where the width is cos(60°), or
        // half.
        _screen->findChild<login_card_flip*>()->set_duration(0.24);
        _button("SwitchButton")->click();
        _entry->page.step_frames(8, 0.01);
        QCOMPARE(_entry->page.save_checked_png("login_screen_turning.png"), QStringList());
        // 0.3 s is more than the 0.16 s left, so the registration face is complete and at rest
        // before it is drawn.
        _entry->page.step_frames(30, 0.01);
        _field("ConfirmInput")->setText("abc123");
        QCOMPARE(_entry->page.save_checked_png("login_screen_register.png"), QStringList());
        _button("TermsLink")->click();
        _entry->page.step_frames(4);
        QCOMPARE(_entry->page.save_checked_png("login_screen_notice.png"), QStringList());
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc output included below
// has to follow the class, because the class with Q_OBJECT is declared in a source file and not in
// a header.
QTEST_MAIN(LoginScreenTest)
#include "login_screen_test.moc"
