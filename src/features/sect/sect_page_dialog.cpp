/*
 * Makes the styled widgets the sect page is built from and runs its single, reused dialog.
 * _open_dialog returns an empty body with a column layout, which the caller then fills;
 * _dialog_body points to the current body, so code resuming after a request can tell whether its
 * own dialog is still the one in use. While a dialog is showing, a new body waits until the end of
 * the frame before it replaces the old one. Until then the page, not the dialog, has to delete it
 * if it is dropped.
 */
#include "core/frame_clock.h"
#include "features/sect/sect_page.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/kit/plain_button_style.h"
#include "ui/screens/game_main_window.h"
#include "ui/text/elided_label.h"
#include "ui/text/hud_font.h"
#include "ui/text/widget_font.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int COMPACT_DIALOG_WIDTH = 600;
constexpr int DIALOG_WIDTH = 560;
constexpr int BODY_SPACING = 12;
constexpr int MESSAGE_SIZE = 20;

// With a null parent the child stays unowned and the caller must place it in a layout. A parent
// without a layout still takes ownership, but the child is not positioned.
void add_to(QWidget* parent, QWidget* child)
{
    if (parent != nullptr) {
        child->setParent(parent);
        if (parent->layout() != nullptr) {
            parent->layout()->addWidget(child);
        }
    }
}

}  // namespace

QPushButton* sect_page::_button(const QString& caption, QWidget* parent) const
{
    auto* button = new QPushButton(caption);
    _style_button(button);
    button->setFixedHeight(_compact ? 46 : 56);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    add_to(parent, button);
    return button;
}

void sect_page::_style_button(QPushButton* button) const
{
    // Pressing a button leaves the keyboard focus where it was, for example in a text field.
    button->setFocusPolicy(Qt::NoFocus);
    // The argument carries a second selector, so one glow rule covers both the pressed and the
    // checked state.
    button->setStyleSheet(plain_button_style::face(10) + plain_button_style::glow("pressed, QPushButton:checked") +
                          plain_button_style::disabled());
    set_pixel_size(button, _compact ? 18 : 20);
}

QLabel* sect_page::_text(const QString& caption, int size, const QColor& colour, QWidget* parent) const
{
    auto* label = new QLabel(caption);
    // QLabel guesses the format by default; fixed to plain text, markup typed into a name or
    // notice is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Sect names, notices and member names come from players.
    elided_label::ignore_text_width(label);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(colour.name()));
    set_pixel_size(label, _compact ? size - 2 : size);
    add_to(parent, label);
    return label;
}

// The one-line counterpart of _text: a long caption is elided instead of wrapped. Later changes go
// through set_full_text, as the notice counter does.
elided_label* sect_page::_line(const QString& caption, int size, const QColor& colour, QWidget* parent) const
{
    auto* label = new elided_label;
    label->set_full_text(caption);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(colour.name()));
    set_pixel_size(label, _compact ? size - 2 : size);
    add_to(parent, label);
    return label;
}

// Without its art the banner is no empty plate: it bears the caption, the sect's name.
QLabel* sect_page::_banner(QWidget* parent, int height, const QString& caption) const
{
    // An elided label: a long name never widens the page.
    auto* banner = new elided_label;
    banner->setObjectName("SectBanner");
    banner->setFixedHeight(height);
    banner->setAlignment(Qt::AlignCenter);
    banner->setAttribute(Qt::WA_TransparentForMouseEvents);
    banner->setStyleSheet(QStringLiteral("background-color: #223029; border-radius: 8px; color: %1;").arg(GOLD.name()));
    const QPixmap picture = texture(BANNER_PATH);
    if (!picture.isNull()) {
        banner->setPixmap(picture.scaledToHeight(height, Qt::SmoothTransformation));
    } else {
        banner->set_full_text(caption);
        QFont font = hud_font::bold();
        // Two fifths of the height: a banner of 160 gets 64 pixel letters, one of 110 gets 44.
        font.setPixelSize(height * 2 / 5);
        font.setLetterSpacing(QFont::PercentageSpacing, 120);
        banner->setFont(font);
    }
    add_to(parent, banner);
    return banner;
}

QLabel* sect_page::_emblem(int index, int side) const
{
    auto* view = new QLabel;
    view->setObjectName("SectEmblem");
    view->setFixedSize(side, side);
    view->setAlignment(Qt::AlignCenter);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPixmap picture = emblem_texture(index);
    if (!picture.isNull()) {
        view->setPixmap(picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return view;
    }
    // Without the emblem art: a gold ring around the sect character.
    view->setText(QStringLiteral("宗"));
    // A radius of half the side turns the square into a circle: side 88 gives radius 44.
    view->setStyleSheet(
        QStringLiteral("color: %1; background-color: #26302b; border: 2px solid %1; border-radius: %2px;")
            .arg(GOLD.name(), QString::number(side / 2)));
    set_pixel_size(view, side / 2);
    return view;
}

// For short captions and numbers that must not break over two lines. The label still ignores its
// text width, as _text set it up.
QLabel* sect_page::_word(const QString& caption, int size, const QColor& colour, QWidget* parent) const
{
    QLabel* label = _text(caption, size, colour, parent);
    label->setWordWrap(false);
    return label;
}

void sect_page::_style_field(QWidget* field) const
{
    field->setStyleSheet(
        QStringLiteral("color: #eadfc6; background: #101513; border: 1px solid #6b5a3a;"
                       " border-radius: 8px; padding: 0 10px;"));
}

QWidget* sect_page::_card(QWidget* parent) const
{
    auto* card = new QFrame;
    card->setObjectName("SectCard");
    // The selector names the card itself, because QLabel is a QFrame too and a general rule would
    // draw the border around the labels inside.
    card->setStyleSheet(
        QStringLiteral("QFrame#SectCard { background-color: #1d2321; border: 1px solid rgba(230, 198, "
                       "126, 41); border-radius: 8px; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(CARD_MARGIN, CARD_MARGIN, CARD_MARGIN, CARD_MARGIN);
    layout->setSpacing(CARD_SPACING);
    add_to(parent, card);
    return card;
}

// Opens the dialog, or reuses the one already there, and returns a new empty body. The caller adds
// its widgets after the return, so it must not assume that the body is already on show.
QWidget* sect_page::_open_dialog(const QString& title)
{
    // Over the whole screen, so the header and the bottom tabs take no press meanwhile. The
    // page may have moved to another screen (portrait and landscape hosts) since the last use.
    QWidget* screen = GameMainWindow::screen_of(this);
    if (_dialog && _dialog->parentWidget() != screen) {
        close_dialog();
        delete _dialog.data();
    }
    if (_dialog.isNull()) {
        _dialog = new GameNoticeDialog(screen, DIALOG_LAYER);
        _dialog->setObjectName("SectDialog");
        // Runs however the dialog gets closed, so a waiting request finds _dialog_body empty and
        // leaves the page alone.
        connect(_dialog, &GameNoticeDialog::closed, this, [this] {
            _dialog_body.clear();
            _forget_form();
        });
    }
    // With X on show, opening A and then B within one frame deletes A here, since it was never
    // handed to the dialog. X is still the dialog's content and is left to it.
    if (_dialog_body && _dialog_body != _dialog->custom_content()) {
        delete _dialog_body.data();  // a body superseded before it was shown
    }
    _forget_form();
    auto* body = new QWidget;
    body->setObjectName("SectDialogBody");
    ink_panel_style::column(body, BODY_SPACING);
    _dialog_body = body;
    _dialog->set_preferred_width(_compact ? COMPACT_DIALOG_WIDTH : DIALOG_WIDTH);
    if (!_dialog->shown()) {
        _dialog->open_content(title, body);
    } else {
        // A press inside the shown body may be opening this one: replace it after the press.
        QPointer<sect_page> self(this);
        QPointer<QWidget> guarded(body);
        FrameClock::instance().defer_to_frame_end([self, guarded, title] {
            // By the end of the frame the page, the dialog or the body may be gone, or a later
            // call may have made another body current. In those cases nothing is swapped.
            if (self && self->_dialog && guarded && self->_dialog_body == guarded.data()) {
                self->_dialog->open_content(title, guarded);
            }
        });
    }
    return body;
}

void sect_page::close_dialog()
{
    // Taken out before close_notice(), whose closed handler clears _dialog_body; a body still
    // waiting for its turn could otherwise not be found and deleted below.
    QPointer<QWidget> body = std::exchange(_dialog_body, nullptr);
    _forget_form();
    if (_dialog && _dialog->shown()) {
        _dialog->close_notice();
    }
    if (body && (_dialog.isNull() || body != _dialog->custom_content())) {
        delete body.data();
    }
}

// These pointers belong to the create form of one body. Clearing them on opening and closing keeps
// _update_create from working on a form that is no longer current.
void sect_page::_forget_form()
{
    _create_name.clear();
    _create_cost.clear();
    _create_submit.clear();
}

GameNoticeDialog* sect_page::dialog() const
{
    return _dialog;
}

bool sect_page::dialog_open() const
{
    // The dialog object is kept between uses, so its existence alone does not mean that it is
    // open.
    return _dialog && _dialog->shown();
}

QPushButton* sect_page::_dialog_action_button(QWidget* body, const QString& caption)
{
    QPushButton* button = _button(caption, body);
    button->setObjectName("DialogAction");
    return button;
}

void sect_page::confirm(const QString& title, const QString& message, const QJsonObject& payload,
                        const QString& confirm_text)
{
    QWidget* body = _open_dialog(title);
    _text(message, MESSAGE_SIZE, QColor(0xea, 0xdf, 0xc6), body);
    // The dialog closes before the request goes out and the result is not awaited here, so a
    // refused action does not bring the question back. The payload is captured by copy because the
    // caller's object is gone by then.
    connect(_dialog_action_button(body, confirm_text), &QPushButton::clicked, this, [this, payload] {
        close_dialog();
        act(payload);
    });
}
