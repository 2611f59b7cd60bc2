#pragma once

#include "fuzz_support.h"
#include "hostile_json.h"

#include <QJsonObject>
#include <QList>
#include <functional>

class MenuPageHost;
class QWidget;

// What the fuzz targets of the screens share: a widget application on the offscreen
// platform, made once. The targets host their screens with the test fixtures (tests/support).
namespace fuzz {

void ensure_screens();
// The messages of the input that are JSON objects, in order.
QList<QJsonObject> objects(const uint8_t* data, size_t size);

// Hands each message of the input that is a JSON object to `take` as it came, then once more
// made hostile (fuzz::hostile), the turn counting the messages.
void as_sent_and_hostile(const uint8_t* data, size_t size, const std::function<void(const QJsonObject&)>& take);

// Puts every section of the message into the host's game snapshot and applies it as the
// action sender applies a reply (the host keeps the revision rising).
void apply_sections(MenuPageHost& host, const QJsonObject& sections);

// Presses every button under root that is shown and enabled, once each in the order they were
// made, up to `limit`; `settle` runs after each press. Tabs and toggles (checkable buttons)
// switch what the screen shows, so they are left to the target. A press may rebuild the
// screen: buttons gone by then are skipped. Answers how many were pressed.
int press_buttons(QWidget* root, const std::function<void()>& settle, int limit = 16);

// What a press may open over the screen: `content` answers the dialog's content (null when
// none is open), `close` shuts it.
struct Opened {
    std::function<QWidget*()> content;
    std::function<void()> close;
};
// Presses the buttons under root as press_buttons does; after each press, the first `inner`
// buttons of the dialog it opened too, and then the dialog is shut.
// The host's modal dialog, where a menu page opens its content.
Opened dialog_of(MenuPageHost& host);
int press_through(QWidget* root, const Opened& opened, const std::function<void()>& settle, int limit = 16,
                  int inner = 3);

// Answers the oldest waiting call of a scripted client object (tests/support), whichever
// request it is; false when none waits.
template <typename Api>
bool answer_oldest(Api& api, const QJsonObject& result)
{
    for (int index = 0; index < api.calls().size(); ++index) {
        if (!api.calls().at(index).answered) {
            api.answer(index, result);
            return true;
        }
    }
    return false;
}

}  // namespace fuzz
