// Public profile replies as the profile dialog takes them: the first message is the API
// result of the profile request, mounted as the read-only character page once its portrait
// has been read; each further message is a profile record mounted directly, as a known
// profile is.
#include "screen_support.h"

#include "core/json_helpers.h"
#include "features/social/public_profile.h"
#include "support/menu_page_host.h"
#include "support/scripted_profile_api.h"
#include "ui/dialogs/game_notice_dialog.h"

namespace {

constexpr int LOADING_FRAMES = 30;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    const QList<QJsonObject> replies = fuzz::objects(data, size);
    MenuPageHost host;
    host.window.show();
    ScriptedProfileApi api;
    for (qsizetype index = 0; index < replies.size(); ++index) {
        auto* profile = new public_profile;
        profile->session = &api;
        profile->target_id = QStringLiteral("p9");
        if (index > 0) {
            profile->profile = replies.at(index);
        }
        host.dialog->open_content(QString::fromUtf8(public_profile::TITLE), profile, {}, true);
        host.settle(2);
        if (api.answer(replies.at(index))) {
            for (int frame = 0; frame < LOADING_FRAMES && api.waiting(); ++frame) {
                host.settle(1);
            }
            host.settle(LOADING_FRAMES);
        }
        host.dialog->close_notice();
        host.settle(1);
    }
    return 0;
}
