// The sect page around the base: going to the base map, hosting the build-mode editor and the
// material donation dialog.
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/number_format.h"
#include "features/sect/sect_build_mode.h"
#include "features/sect/sect_page.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/kit/picture_square.h"
#include "ui/screens/game_main_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace {

constexpr int DONATE_ICON_SIDE = 48;
// The smallest nine-digit number: 99999999 is still written out in full, 100000000 goes through
// number_format::compact.
constexpr qint64 NINE_DIGITS = 100000000;

}  // namespace

// The smaller of what the player holds and what the building still lacks. With mine 30, need 100
// and have 85 the result is 15. Once have reaches need it is zero or less, which open_build_donate
// answers with a toast instead of a dialog.
qint64 sect_page::donation_limit(const QJsonObject& material)
{
    return std::min(json::integer(material, "mine"),
                    checked_number::sub(json::integer(material, "need"), json::integer(material, "have")));
}

qint64 sect_page::clamp_donation(qint64 amount, qint64 limit)
{
    // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when its
    // bounds cross. A limit of 0 therefore yields 1, so callers must rule out an empty limit
    // beforehand.
    return std::clamp<qint64>(amount, 1, std::max<qint64>(1, limit));
}

void sect_page::enter_base()
{
    // The editor and the dialog hang on the screen, not on this page, so they are closed before
    // the page changes. Without a state the request is skipped, but the page change is still asked
    // for.
    close_build_mode();
    close_dialog();
    if (state()) {
        Q_EMIT state()->social_requested(QJsonObject{{"type", "sect_enter"}});
    }
    _request_page(QStringLiteral("world"));
}

bool sect_page::_base_buildable() const
{
    const QJsonObject base = json::object(_detail, "base");
    return in_sect() && json::boolean(base, "open") && json::boolean(base, "can_build");
}

void sect_page::open_build_mode()
{
    if (!_base_buildable() || _build_mode) {
        return;
    }
    close_dialog();
    auto* editor = new sect_build_mode;
    editor->compact = _compact;
    editor->base = json::object(_detail, "base");
    editor->place_action = [this](QString kind, int x, int y) { return _place_building(std::move(kind), x, y); };
    // Over the whole screen: the editor takes every press while it is open.
    GameOverlayStack::of(GameMainWindow::screen_of(this)).add(editor, sect_build_mode::LAYER);
    connect(editor, &sect_build_mode::closed, this, &sect_page::close_build_mode);
    _build_mode = editor;
    editor->show();
}

void sect_page::close_build_mode()
{
    // The pointer is emptied first: build_mode_open() is false from here on, and a nested call,
    // say from the editor's closed signal, returns at the check below, although the widget itself
    // lives until the end of the frame.
    QPointer<sect_build_mode> editor = std::exchange(_build_mode, nullptr);
    if (!editor) {
        return;
    }
    GameOverlayStack::of(editor->parentWidget()).remove(editor);
    editor->hide();
    // The editor may be closing from inside its own button's press.
    FrameClock::instance().defer_to_frame_end([editor] { delete editor.data(); });
}

bool sect_page::build_mode_open() const
{
    return !_build_mode.isNull();
}

// After every applied detail: the open editor follows the new base, or closes when building is
// no longer allowed.
void sect_page::_follow_build_mode()
{
    if (!_build_mode) {
        return;
    }
    if (_base_buildable()) {
        _build_mode->refresh(json::object(_detail, "base"));
    } else {
        close_build_mode();
    }
}

// Sends one placement and reports whether it succeeded; the building kind travels as item_id. The
// kind is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<bool> sect_page::_place_building(QString kind, int x, int y)
{
    // The toasts raised meanwhile still reach the host; the last one also shows in the editor.
    auto toasts = std::make_shared<QStringList>();
    const QMetaObject::Connection collecting =
        connect(this, &GameMenuPage::tip_requested, this, [toasts](const QString& text) { toasts->append(text); });
    QPointer<sect_page> self(this);
    QJsonObject payload;
    payload.insert(QStringLiteral("kind"), QStringLiteral("build_place"));
    payload.insert(QStringLiteral("item_id"), kind);
    payload.insert(QStringLiteral("x"), x);
    payload.insert(QStringLiteral("y"), y);
    // The collector is connected before this wait, so toasts raised during the request are caught.
    // The page can be destroyed meanwhile, hence the check before members are touched; the caller
    // then gets false whatever the outcome was.
    const bool ok = co_await act(std::move(payload));
    if (!self) {
        co_return false;
    }
    disconnect(collecting);
    // The editor may have been closed during the wait, so it is tested again here.
    if (_build_mode && !toasts->isEmpty()) {
        _build_mode->show_message(toasts->last(), ok);
    }
    co_return ok;
}

void sect_page::open_build_donate(const QJsonObject& building, const QJsonObject& material)
{
    const qint64 limit = donation_limit(material);
    if (limit <= 0) {
        _show_tip(QStringLiteral("背包里没有可捐献的%1").arg(json::name_or(material, json::text(material, "id"))));
        return;
    }
    // Starts at the full limit. The stepper changes this object and the donate button reads it, so
    // their handlers share its ownership.
    auto amount = std::make_shared<DonationAmount>(DonationAmount{limit, limit, json::integer(material, "points")});
    QWidget* body = _open_dialog(QStringLiteral("捐献材料"));
    auto* head = new QWidget(body);
    auto* head_layout = new QHBoxLayout(head);
    head_layout->setContentsMargins(0, 0, 0, 0);
    head_layout->addWidget(picture_square::make(
        GameIconLibrary::texture(QStringLiteral("items"), json::text(material, "id")), DONATE_ICON_SIDE));
    const QString building_name = json::name_or(building, json::text(building, "kind"));
    head_layout->addWidget(
        _text(QStringLiteral("为「%1」捐献%2").arg(building_name, json::name_or(material, json::text(material, "id"))),
              20, QColor(0xea, 0xdf, 0xc6)),
        1);
    body->layout()->addWidget(head);
    _text(QStringLiteral("已捐 %1/%2 · 背包 %3 · 每份贡献 +%4")
              .arg(QString::number(json::integer(material, "have")), QString::number(json::integer(material, "need")),
                   QString::number(json::integer(material, "mine")), QString::number(amount->points)),
          17, MUTED, body);
    _donation_stepper(body, amount);
    QPointer<QWidget> shown(body);
    QPushButton* give = _dialog_action_button(body, QStringLiteral("捐献"));
    const QJsonObject payload{
        {"kind", "build_donate"}, {"item_id", json::text(building, "kind")}, {"target_id", json::text(material, "id")}};
    // The amount is read at the press, not when the dialog is built. The button is disabled before
    // sending so that a second press can't repeat the donation; _send_donation enables it again on
    // failure.
    connect(give, &QPushButton::clicked, this, [this, give, amount, payload, shown] {
        QJsonObject request = payload;
        request.insert("amount", amount->amount);
        give->setEnabled(false);
        _send_donation(request, give, shown);
    });
}

void sect_page::_donation_stepper(QWidget* body, std::shared_ptr<DonationAmount> amount)
{
    auto* row = new QWidget(body);
    row->setObjectName("DonationStepper");
    QHBoxLayout* layout = ink_panel_style::row(row, 6);
    // Labels from _word ignore the width of their text, so the size policy and minimum width are
    // set anew below.
    QLabel* shown = _word({}, 22, GOLD);
    shown->setObjectName("DonationAmount");
    shown->setAlignment(Qt::AlignCenter);
    // The amount keeps the width of its digits; the buttons give way.
    shown->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    shown->setMinimumWidth(64);
    QLabel* gain = _text({}, 18, ONLINE);
    gain->setObjectName("DonationGain");
    const auto rewrite = [amount, shown, gain] {
        // Past eight digits the amount reads in 亿, so the stepper row still holds it.
        shown->setText(amount->amount >= NINE_DIGITS ? number_format::compact(amount->amount)
                                                     : QString::number(amount->amount));
        gain->setText(QStringLiteral("预计获得贡献 +%1").arg(checked_number::mul(amount->amount, amount->points)));
    };
    // The empty caption marks the place of the amount between the buttons; step 0 with a caption
    // means a jump to the limit.
    const QList<QPair<QString, qint64>> steps = {{"-10", -10}, {"-1", -1},  {{}, 0},
                                                 {"+1", 1},    {"+10", 10}, {"最大", 0}};
    for (const auto& [caption, step] : steps) {
        if (caption.isEmpty()) {
            layout->addWidget(shown);
            continue;
        }
        QPushButton* button = _button(caption, row);
        const bool to_limit = step == 0;
        // The step is copied into the lambda: clang before 16 cannot capture a structured binding.
        connect(button, &QPushButton::clicked, row, [amount, by = step, to_limit, rewrite] {
            // The clamp holds the amount between 1 and the limit. With limit 15, pressing -10
            // twice from 15 gives 5, then 1 rather than -5; +10 twice from there gives 11, then
            // 15.
            amount->amount =
                clamp_donation(to_limit ? amount->limit : checked_number::add(amount->amount, by), amount->limit);
            rewrite();
        });
    }
    // Both labels were created empty and get their first text here.
    rewrite();
    body->layout()->addWidget(row);
    body->layout()->addWidget(gain);
}

QCoro::Task<void> sect_page::_send_donation(QJsonObject payload, QPointer<QPushButton> button, QPointer<QWidget> body)
{
    QPointer<sect_page> self(this);
    const bool ok = co_await act(std::move(payload));
    if (!self) {
        co_return;
    }
    // Closes the dialog only while it still belongs to this donation: if the player has opened
    // another one during the wait, that one stays. The button pointer is weak for the same reason,
    // as it may have gone with its body.
    if (ok && body && body == _dialog_body) {
        close_dialog();
    } else if (!ok && button) {
        button->setEnabled(true);
    }
}
