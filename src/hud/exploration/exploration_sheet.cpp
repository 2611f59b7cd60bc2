/*
 * Drives one panel whose content is swapped: open_chat and open_page each clear the old content,
 * set _kind, build the new content under the panel and show the sheet, and _kind then decides how
 * _fit_panel sizes it. The frame clock moves the chat's slide-in and polls the keyboard height.
 * Clicks, links and submitted text leave as signals, and the sheet neither changes channel nor
 * hides by itself; that comes back through update_chat and dismiss. Taps beside the panel are read
 * from raw window events, which pair a press with its release.
 */
#include "hud/exploration/exploration_sheet.h"

#include "client/state/game_settings.h"
#include "core/frame_clock.h"
#include "ui/kit/close_button_skin.h"
#include "ui/kit/game_resize_hook.h"
#include "ui/kit/popup_style.h"
#include "ui/screens/landscape_page_host.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/text/chat_presentation.h"
#include "ui/text/chat_text_view.h"
#include "ui/text/code_point_limit.h"
#include "ui/touch/window_mapping.h"

#include <QButtonGroup>
#include <QEventPoint>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

const QString PANEL_STYLE = QStringLiteral(
    "#ExplorationSheetPanel { background-color: #201c18; border: 2px solid #a8874f; border-radius: 16px; }");
const QString BUTTON_STYLE = QStringLiteral(
    "QPushButton { color: #ece4cf; background-color: #3a3128; border: 1px solid #6e5a3c; border-radius: 8px;"
    " font-size: %1px; padding: 0 10px; }"
    "QPushButton:pressed, QPushButton:checked { background-color: #6b5330; color: #f3dc9c; }"
    "QPushButton:disabled { color: #857a68; border-color: #4a3f2c; }");
const QString INPUT_STYLE = QStringLiteral(
    "QLineEdit { color: #ece4cf; background-color: #14110e; border: 1px solid #6e5a3c; border-radius: 8px;"
    " font-size: 18px; padding: 0 10px; }");
const QColor VEIL(6, 6, 8, exploration_sheet::VEIL_ALPHA);
constexpr int BUTTON_HEIGHT = 48;
constexpr int BUTTON_FONT = 22;
constexpr int HEADING_FONT = 24;
constexpr int CHAT_FONT = 18;
constexpr int TAB_HEIGHT = 40;
constexpr int COMPOSER_HEIGHT = 44;
constexpr int SEND_WIDTH = 80;
constexpr int CHAT_SPACING = 16;

struct channel_entry {
    const char* id;
    const char* caption;
};
// The id is the key in _tabs and the value sent with channel_selected; the caption is only shown.
constexpr channel_entry CHANNEL_TABS[] = {{"all", "综合"}, {"world", "世界"}, {"party", "队伍"}, {"sect", "宗门"}};

QPushButton* sheet_button(const QString& caption, int font_size, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    // Without a focus policy of its own a pressed button leaves the focus in the composer, so
    // sending or changing tabs does not interrupt typing.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(BUTTON_STYLE.arg(font_size));
    return button;
}

QJsonObject chat_preferences()
{
    const GameSettings* settings = GameSettings::instance();
    return settings != nullptr ? settings->values() : QJsonObject();
}

// Qt gives the keyboard rectangle in device-independent units, so it is multiplied by the pixel
// ratio: 300 units at ratio 2 are 600 pixels. A hidden keyboard counts as 0, and without a focus
// window the ratio is taken as 1.
int platform_keyboard_height()
{
    const QInputMethod* method = QGuiApplication::inputMethod();
    if (method == nullptr || !method->isVisible()) return 0;
    const QWindow* window = QGuiApplication::focusWindow();
    const qreal ratio = window != nullptr ? window->devicePixelRatio() : 1.0;
    return int(std::lround(method->keyboardRectangle().height() * ratio));
}

}  // namespace

exploration_sheet::exploration_sheet(FrameClock& clock, QWidget* parent)
    : QWidget(parent), raw_input_reader(this), _clock(clock), _keyboard_source(platform_keyboard_height)
{
    setObjectName("ExplorationSheet");
    if (parent != nullptr) GameResizeHook::fill(this, 0);
    _panel = new QWidget(this);
    _panel->setObjectName("ExplorationSheetPanel");
    _panel->setAttribute(Qt::WA_StyledBackground);
    _panel->setStyleSheet(PANEL_STYLE);
    popup_style::apply(_panel);
    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(PANEL_MARGIN, PANEL_MARGIN, PANEL_MARGIN, PANEL_MARGIN);
    column->setSpacing(PANEL_SPACING);
    auto* title_row = new QHBoxLayout;
    _heading = new QLabel(_panel);
    _heading->setObjectName("SheetHeading");
    _heading->setTextFormat(Qt::PlainText);
    _heading->setStyleSheet(QStringLiteral("color: #f0d9a0; font-size: %1px; font-weight: bold;").arg(HEADING_FONT));
    _heading->setMinimumWidth(0);
    // An ignored width keeps a long title from widening the panel; the title gets what the close
    // button leaves.
    _heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title_row->addWidget(_heading, 1);
    _close = sheet_button(QStringLiteral("关闭 ×"), BUTTON_FONT, _panel);
    _close->setObjectName("SheetClose");
    _close->setFixedHeight(BUTTON_HEIGHT);
    close_button_skin::apply(_close);
    connect(_close, &QPushButton::clicked, this, &exploration_sheet::closed);
    title_row->addWidget(_close);
    column->addLayout(title_row);
    // The clock also ticks while the sheet is hidden or shows a page; _frame returns early then.
    connect(&_clock, &FrameClock::frame, this, &exploration_sheet::_frame);
    hide();
}

QAbstractButton* exploration_sheet::close_button() const
{
    return _close;
}

// The order matters. _kind and _channel are set before the content is built and shown, because the
// tabs read _channel and fitting reads _kind. The fit comes after show(), since _fit_panel does
// nothing on an invisible sheet.
void exploration_sheet::open_chat(const QString& channel, const QString& unsent_text)
{
    _clear();
    _kind = QStringLiteral("chat");
    _heading->setText(QStringLiteral("聊天"));
    _channel = channel.isEmpty() ? QString(DEFAULT_CHANNEL) : channel;
    _build_chat(unsent_text);
    show();
    raise();
    _fit_panel();
    // _fit_panel has put both the panel and the tween at EDGE, so the slide is set up after it. A
    // panel 589 wide starts at x = -589, just off the left side, and runs to 12; the move below
    // puts it there before the first frame.
    _slide.set(-_panel->width());
    _slide.start(EDGE, SLIDE_SECONDS);
    _panel->move(int(std::lround(_slide.value())), _panel->y());
}

// _content is assigned first because _build_tabs uses it as parent. The Return key and the send
// button both emit the field's text as it stands, empty or not, and the field is not cleared here.
void exploration_sheet::_build_chat(const QString& unsent_text)
{
    _content = new QWidget(_panel);
    _content->setObjectName("SheetChat");
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(CHAT_SPACING);
    column->addWidget(_build_tabs());
    _history = new chat_text_view(_content);
    _history->setObjectName("SheetHistory");
    _history->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    _history->setStyleSheet(
        QStringLiteral("QTextBrowser { color: #ece4cf; background-color: rgba(0, 0, 0, 90);"
                       " border: 1px solid #4a3e2e; border-radius: 8px; }"));
    // The player's chat preferences apply from the first update on.
    _history->setWordWrapMode(QTextOption::WrapAnywhere);
    _history->set_font_size(CHAT_FONT);
    _history->set_follow(true);
    _history->set_lines({QString::fromUtf8(EMPTY_HISTORY)});
    connect(_history, &chat_text_view::link_activated, this, &exploration_sheet::chat_link_clicked);
    column->addWidget(_history, 1);
    auto* composer = new QHBoxLayout;
    composer->setSpacing(PANEL_SPACING);
    _input = new QLineEdit(_content);
    _input->setObjectName("SheetInput");
    code_point_limit::apply(_input, INPUT_LIMIT);
    _input->setFixedHeight(COMPOSER_HEIGHT);
    _input->setStyleSheet(INPUT_STYLE);
    _input->setPlaceholderText(QString::fromUtf8(INPUT_PLACEHOLDER));
    _input->setText(unsent_text);
    connect(_input, &QLineEdit::returnPressed, this, [this] { Q_EMIT chat_submitted(_input->text()); });
    composer->addWidget(_input, 1);
    _send = sheet_button(QStringLiteral("发送"), CHAT_FONT, _content);
    _send->setObjectName("SheetSend");
    _send->setFixedSize(SEND_WIDTH, COMPOSER_HEIGHT);
    connect(_send, &QPushButton::clicked, this, [this] { Q_EMIT chat_submitted(_input->text()); });
    composer->addWidget(_send);
    column->addLayout(composer);
    _panel->layout()->addWidget(_content);
    // The cast holds because the constructor gives the panel a QVBoxLayout. The stretch lets the
    // content take all height left below the title row.
    static_cast<QVBoxLayout*>(_panel->layout())->setStretchFactor(_content, 1);
}

QWidget* exploration_sheet::_build_tabs()
{
    auto* row = new QWidget(_content);
    row->setObjectName("SheetChannels");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // A button group is exclusive by default, so a click marks the new tab at once, while _channel
    // keeps its value until update_chat is called.
    _tab_group = new QButtonGroup(row);
    for (const channel_entry& tab : CHANNEL_TABS) {
        QPushButton* button = sheet_button(QString::fromUtf8(tab.caption), CHAT_FONT, row);
        button->setObjectName(QStringLiteral("SheetChannel_%1").arg(QLatin1String(tab.id)));
        button->setCheckable(true);
        button->setFixedHeight(TAB_HEIGHT);
        // Ignored widths with equal stretch give all tabs the same width, whatever their captions
        // need.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setChecked(_channel == QLatin1String(tab.id));
        _tab_group->addButton(button);
        const QString id = QString::fromLatin1(tab.id);
        connect(button, &QPushButton::clicked, this, [this, id] { Q_EMIT channel_selected(id); });
        layout->addWidget(button, 1);
        _tabs.insert(id, button);
    }
    return row;
}

void exploration_sheet::update_chat(const QStringList& lines, const QString& channel)
{
    if (_kind != QLatin1String("chat") || _history == nullptr) return;
    _channel = channel;
    // The hash's order does not matter: an exclusive group ignores unchecking its checked button,
    // and checking the new tab unchecks the old one.
    for (auto tab = _tabs.cbegin(); tab != _tabs.cend(); ++tab) tab.value()->setChecked(tab.key() == channel);
    const QStringList shown = lines.isEmpty() ? QStringList{QString::fromUtf8(EMPTY_HISTORY)} : lines;
    chat_presentation::apply_to(*_history, chat_preferences());
    // An unchanged history keeps its layout: a refresh with the same lines costs nothing.
    if (_history->lines() != shown) _history->set_lines(shown);
    _input->setPlaceholderText(chat_presentation::input_hint(channel));
}

void exploration_sheet::open_page(const QString& title, GameMenuPage* page)
{
    _clear();
    _kind = QStringLiteral("page");
    _heading->setText(title);
    auto* holder = new landscape_page_host(_panel);
    holder->setObjectName("SheetPageHost");
    _content = holder;
    _panel->layout()->addWidget(holder);
    static_cast<QVBoxLayout*>(_panel->layout())->setStretchFactor(holder, 1);
    if (page != nullptr) holder->mount(page);
    show();
    raise();
    // The fit runs at the end of the frame, when the sheet may already be deleted, hence the
    // guarded pointer. If the sheet was dismissed by then, _fit_panel finds it invisible and does
    // nothing.
    const QPointer<exploration_sheet> alive(this);
    _clock.defer_to_frame_end([alive] {
        if (alive != nullptr) alive->_fit_panel();
    });
}

// Does not emit `closed`. The input gives up its focus first, because _clear resets the pointer to
// it; _kind is emptied here since _clear leaves it alone.
void exploration_sheet::dismiss()
{
    _slide.set(_slide.value());
    if (_input != nullptr) _input->clearFocus();
    hide();
    _clear();
    _kind.clear();
}

void exploration_sheet::_clear()
{
    _forget_presses();
    if (_content != nullptr) {
        // The content may be what is calling (a send button's press): it goes at the next idle moment.
        _content->hide();
        // Deletion is deferred, so the old content must leave the layout now, or it would share
        // the panel with the content added next.
        _panel->layout()->removeWidget(_content);
        _content->deleteLater();
    }
    // Reset at once although the widgets live on for a moment, so that the accessors and
    // update_chat no longer reach them. _tabs holds plain pointers and would otherwise dangle.
    _content = nullptr;
    _history = nullptr;
    _input = nullptr;
    _send = nullptr;
    _tab_group = nullptr;
    _tabs.clear();
}

void exploration_sheet::_fit_panel()
{
    if (!isVisible()) return;
    if (_kind == QLatin1String("chat")) {
        _fit_chat();
    } else if (_kind == QLatin1String("page")) {
        _fit_page();
    }
}

// The width is 46 % of the sheet within 560 to 740: a sheet 1280 wide gives 589, one of 1000 gives
// 460 and so 560, one of 1920 gives 883 and so 740. With a height of 720 the panel is 696 high,
// and 296 above a keyboard of 400 units; it never asks for less than 240.
void exploration_sheet::_fit_chat()
{
    _slide.set(EDGE);
    const int width = std::clamp(int(std::lround(CHAT_WIDTH_SHARE * this->width())), CHAT_MIN_WIDTH, CHAT_MAX_WIDTH);
    const int height = std::max(CHAT_MIN_HEIGHT, this->height() - _keyboard_units() - 2 * EDGE);
    _panel->setGeometry(EDGE, EDGE, width, height);
}

// On a sheet of 1280 x 720 the width is min(920, 1152) = 920 and the height min(680, 608) = 608,
// which puts the panel at (180, 56).
void exploration_sheet::_fit_page()
{
    const QSize size(std::min(PAGE_MAX.width(), width() - PAGE_ROOM.width()),
                     std::min(PAGE_MAX.height(), height() - PAGE_ROOM.height()));
    _panel->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    // Once its layout has settled the panel may have grown to its content's minimum: centre it again.
    _panel->layout()->activate();
    const QSize settled = _panel->size().expandedTo(_panel->minimumSizeHint());
    _panel->setGeometry(QRect(QPoint((width() - settled.width()) / 2, (height() - settled.height()) / 2), settled));
}

void exploration_sheet::_frame(double dt_seconds)
{
    if (!isVisible() || _kind != QLatin1String("chat")) return;
    if (_slide.running() && _slide.advance(dt_seconds)) _panel->move(int(std::lround(_slide.value())), _panel->y());
    const int keyboard = _keyboard_source ? _keyboard_source() : 0;
    if (keyboard != _keyboard_height) {
        // Stored before the fit, because _keyboard_units reads it. Comparing first means the panel
        // is laid out again only when the height changes, not on every frame.
        _keyboard_height = keyboard;
        _fit_panel();
    }
}

// The keyboard's screen pixels in layout units: the sheet's height over the window's pixel height.
int exploration_sheet::_keyboard_units() const
{
    // A keyboard of 600 pixels on a window 1080 high at ratio 2 (2160 pixels) takes 600 * 720 /
    // 2160 = 200 units of a sheet 720 high. Without a window or a height the answer is 0, which
    // also avoids dividing by zero.
    const QWindow* window = scaled_widget_host::window_handle_of(this);
    if (_keyboard_height <= 0 || window == nullptr || window->height() <= 0) return 0;
    const double window_pixels = window->height() * window->devicePixelRatio();
    return int(std::lround(_keyboard_height * height() / window_pixels));
}

void exploration_sheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), VEIL);
}

void exploration_sheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // While the sheet is hidden this has no effect, so the open methods fit the panel themselves
    // after showing it.
    _fit_panel();
}

void exploration_sheet::mousePressEvent(QMouseEvent* event)
{
    // QWidget ignores mouse events by default, which would hand them on to the parent. Closing on
    // a tap is left to read_pointer and read_touch.
    event->accept();
}

void exploration_sheet::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void exploration_sheet::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void exploration_sheet::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

// Both readers ask this before they look at an event. An unset input_blocked means not blocked.
bool exploration_sheet::_live()
{
    if (!window_mapping::on_screen(this)) return false;
    if (input_blocked && input_blocked()) {
        // A dialog above owns the taps now; a press begun before it opened must not close later.
        _forget_presses();
        return false;
    }
    return true;
}

QPointF exploration_sheet::_sheet_point(const QPointF& window_point) const
{
    // to_window maps the sheet to the window, so its inverse is needed. Panel geometry and
    // TAP_SLOP are therefore compared in the sheet's own units, whatever its scale.
    return window_mapping::to_window(this).inverted().map(window_point);
}

bool exploration_sheet::_outside(const QPointF& sheet_point) const
{
    return !QRectF(_panel->geometry()).contains(sheet_point);
}

// The callers keep `from` only for presses outside the panel, so just the end is tested. A travel
// of (9, 12) has length 15 and closes; (12, 16) has length 20 and counts as a drag.
void exploration_sheet::_outside_release(const QPointF& from, const QPointF& to)
{
    const QPointF travel = to - from;
    if (_outside(to) && std::hypot(travel.x(), travel.y()) < TAP_SLOP) Q_EMIT closed();
}

void exploration_sheet::_forget_presses()
{
    // The stored points may stay, as they are read only while the flag or the finger id is set.
    _mouse_outside = false;
    _finger = -1;
}

// Answers true for a left press outside the panel and for the release that ends it. A press on the
// panel clears the flag, so dragging from the panel to the veil does not close. Moves carry no
// button and drop out at the first test.
bool exploration_sheet::read_pointer(QWindow* window, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !_live()) return false;
    if (scaled_widget_host::window_handle_of(this) != window) return false;
    const QPointF point = _sheet_point(event->position());
    // The second press of a double click arrives as its own event type and has to count as a press
    // too, or its release would have no partner.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        _mouse_outside = _outside(point);
        _mouse_point = point;
        return _mouse_outside;
    }
    if (event->type() != QEvent::MouseButtonRelease || !_mouse_outside) return false;
    // Cleared before the signal can go out, because a receiver of `closed` may dismiss or reopen
    // the sheet during the call.
    _mouse_outside = false;
    _outside_release(_mouse_point, point);
    return true;
}

// Follows one finger at a time, from a press outside the panel to its release; -1 means none.
// Further fingers are answered with false, while moves of the followed finger are taken without
// effect, since only start and end decide.
bool exploration_sheet::read_touch(QWindow* window, const QEventPoint& point)
{
    if (!_live()) return false;
    if (scaled_widget_host::window_handle_of(this) != window) return false;
    const QPointF at = _sheet_point(point.position());
    if (point.state() == QEventPoint::Pressed) {
        if (_finger >= 0 || !_outside(at)) return false;
        _finger = point.id();
        _finger_point = at;
        return true;
    }
    if (point.id() != _finger) return false;
    if (point.state() == QEventPoint::Released) {
        _finger = -1;
        _outside_release(_finger_point, at);
    }
    return true;
}
