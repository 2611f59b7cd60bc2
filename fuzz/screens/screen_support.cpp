/*
 * Drives screens from fuzz input: the input is split into JSON objects, each goes to the target's
 * callback as sent and then hostile, and the target merges it into the host's snapshot and clicks
 * through the widgets. ensure_screens has to run before any widget is made, since widgets need the
 * QApplication it creates.
 */
#include "screen_support.h"

#include "core/json_helpers.h"
#include "support/menu_page_host.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

namespace fuzz {

void ensure_screens()
{
    static const bool ready = [] {
        // Set before the QApplication is constructed, which reads it then; a platform already
        // chosen in the environment wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // QApplication keeps references to argc and argv, so they must live as long as it does.
        static int argc = 1;
        static char name[] = "vt_fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        ensure_application();
        return true;
    }();
    Q_UNUSED(ready);
}

QList<QJsonObject> objects(const uint8_t* data, size_t size)
{
    QList<QJsonObject> found;
    for (const QByteArray& message : messages(data, size)) {
        bool ok = false;
        const QJsonObject object = json::parse_object(message, &ok);
        if (ok) {
            found.append(object);
        }
    }
    return found;
}

void as_sent_and_hostile(const uint8_t* data, size_t size, const std::function<void(const QJsonObject&)>& take)
{
    int turn = 0;
    for (const QJsonObject& message : objects(data, size)) {
        take(message);
        take(hostile(message, turn++));
    }
}

void apply_sections(MenuPageHost& host, const QJsonObject& sections)
{
    // Starts from the current snapshot, so sections the message lacks keep their values from
    // earlier messages.
    QJsonObject game = host.game();
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        if (it.key() != QLatin1String("revision")) {
            game.insert(it.key(), it.value());
        }
    }
    host.apply_game(game);
}

int press_buttons(QWidget* root, const std::function<void()>& settle, int limit)
{
    // Collected before the first press, so buttons a press creates are not pressed; QPointer turns
    // null when a press deletes one.
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        buttons.append(button);
    }
    int pressed = 0;
    for (const QPointer<QAbstractButton>& button : std::as_const(buttons)) {
        if (pressed >= limit) {
            break;
        }
        if (button && button->isVisible() && button->isEnabled() && !button->isCheckable()) {
            button->click();
            ++pressed;
            settle();
        }
    }
    return pressed;
}

Opened dialog_of(MenuPageHost& host)
{
    return {[&host] { return host.content(); }, [&host] { host.dialog->close_notice(); }};
}

int press_through(QWidget* root, const Opened& opened, const std::function<void()>& settle, int limit, int inner)
{
    return press_buttons(
        root,
        [&] {
            // The inner call gets the plain settle, so a dialog opened from within the dialog is
            // not followed. Only presses under root count in the result.
            settle();
            if (QWidget* content = opened.content()) {
                press_buttons(content, settle, inner);
                opened.close();
            }
        },
        limit);
}

}  // namespace fuzz
