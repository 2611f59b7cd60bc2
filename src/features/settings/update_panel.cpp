/*
 * Builds a column of text lines, a progress bar and three buttons over a patch client and keeps
 * them in step with it. After construction two signals drive it: the client's change signal runs
 * refresh(), which rereads texts, visibility and enabling, and the frame clock runs _frame(),
 * which moves only the bar. Without a client the panel still builds, showing revision 0, an empty
 * status and no usable button.
 */
#include "features/settings/update_panel.h"

#include "client/patch/patch_client.h"
#include "core/frame_clock.h"
#include "features/settings/update_repair_popup.h"
#include "ui/dialogs/game_dialog_content.h"
#include "ui/screens/loading_overlay_flow.h"
#include "ui/text/hud_font.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString REVISION_TEXT = QStringLiteral("资源版本 %1");
const QString CAPTION_DOWNLOAD = QStringLiteral("下载更新");
const QString CAPTION_RESTART = QStringLiteral("重启并应用");

// The parent must already have its layout: the line appends itself there, so the order of calls is
// the order on screen.
QLabel* text_line(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // The status may carry the manifest's notes from the update origin.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #eadfc6;"));
    QFont font = hud_font::bold();
    font.setPixelSize(update_panel::TEXT_SIZE);
    label->setFont(font);
    parent->layout()->addWidget(label);
    return label;
}

}  // namespace

update_panel::update_panel(PatchClient* patch_client, LoadingOverlayFlow* loading, QWidget* parent, FrameClock* clock)
    : QWidget(parent), _patch(patch_client), _loading(loading)
{
    setObjectName("UpdatePanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SPACING);
    // Read once: the revision mounted at start, not one installed since.
    _revision = text_line("UpdateRevision", this);
    _revision->setText(REVISION_TEXT.arg(_patch ? _patch->revision() : 0));
    _status = text_line("UpdateStatus", this);
    _bar = new QProgressBar(this);
    _bar->setObjectName("UpdateProgress");
    _bar->setFixedHeight(BAR_HEIGHT);
    _bar->setRange(0, 100);
    _bar->setTextVisible(false);
    column->addWidget(_bar);
    _check = _add_button("UpdateCheck", QStringLiteral("检查资源更新"));
    _apply = _add_button("UpdateApply", CAPTION_DOWNLOAD);
    _repair = _add_button("UpdateRepair", QStringLiteral("修复资源"));
    connect(_check, &QPushButton::clicked, this, [this] {
        if (_patch) {
            _patch->check_update();
        }
    });
    // One click handler serves both captions; whether it means download or restart is left to the
    // overlay flow.
    connect(_apply, &QPushButton::clicked, this, [this] {
        if (_loading) {
            _loading->ask_update();
        }
    });
    connect(_repair, &QPushButton::clicked, this, &update_panel::_ask_repair);
    if (_patch) {
        connect(_patch, &PatchClient::changed, this, &update_panel::refresh);
    }
    connect(clock ? clock : &FrameClock::instance(), &FrameClock::frame, this, &update_panel::_frame);
    // Comes last because refresh() writes to the status, the bar and all three buttons.
    refresh();
}

QPushButton* update_panel::_add_button(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setFixedHeight(BUTTON_HEIGHT);
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = hud_font::bold();
    font.setPixelSize(TEXT_SIZE);
    button->setFont(font);
    button->setStyleSheet(GameDialogContent::action_style());
    layout()->addWidget(button);
    return button;
}

// A pending patch outranks a candidate: with both set and the client idle, the apply button reads
// "重启并应用" and is enabled, while check and repair are disabled. With neither, the apply button is
// hidden.
void update_panel::refresh()
{
    const bool busy = _patch && _patch->busy();
    const bool pending = _patch && _patch->pending();
    const bool candidate = _patch && !_patch->candidate().isEmpty();
    _status->setText(_patch ? _patch->status() : QString());
    _bar->setVisible(busy);
    _check->setEnabled(_patch && !busy && !pending);
    _apply->setVisible(pending || candidate);
    _apply->setText(pending ? CAPTION_RESTART : CAPTION_DOWNLOAD);
    _apply->setEnabled(!busy);
    _repair->setEnabled(_patch && !busy && !pending);
}

void update_panel::_frame()
{
    if (_patch && _patch->busy()) {
        // Progress is a fraction scaled to the bar's 0 to 100, rounded to the nearest step: 0.426
        // gives 43.
        _bar->setValue(static_cast<int>(std::lround(_patch->download_progress() * 100.0)));
    }
}

void update_panel::_ask_repair()
{
    // The guarded pointer turns null once the answered popup is deleted, so repair can be asked
    // again; until then further clicks do nothing.
    if (_popup) {
        return;
    }
    // The popup belongs to the top-level window and centres over that, so it can outlive this
    // panel; passing the panel as context below drops the connection in that case.
    QWidget* host = window();
    _popup = new update_repair_popup(host);
    connect(_popup, &update_repair_popup::confirmed, this, [this] {
        if (_patch) {
            _patch->repair();
        }
    });
    _popup->show();
}
