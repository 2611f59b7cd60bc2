/*
 * Builds a modal overlay over its host and drives it from opening to closing. An opener swaps the
 * body between plain text and a caller's widget, picks the framed or frameless look, then presents
 * the dialog, which shows it, installs an application-wide event filter and starts a fit. A fit is
 * a coroutine that may wait for frames between sizing steps, so the layout revision and a guarded
 * pointer decide whether it may go on. Input arrives through the filter and ends in a close, a
 * focus step or nothing. Closing undoes the opening: filter off, content released, focus handed
 * back, then the closed signal.
 */
#include "ui/dialogs/game_notice_dialog.h"

#include "core/frame_clock.h"
#include "ui/dialogs/game_dialog_content_protocol.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/kit/close_button_skin.h"
#include "ui/kit/popup_style.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/text/hud_font.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The selectors match object names set in _build(), so renaming a widget there drops its style;
// they also keep the border and background off the panel's children.
const QString FRAMED_PANEL_STYLE =
    QStringLiteral("#NoticePanel { background-color: #201c18; border: 2px solid #a8874f; border-radius: 16px; }");
const QString FRAMELESS_PANEL_STYLE = QStringLiteral("#NoticePanel { background: transparent; border: none; }");
const QString SCRIM_STYLE = QStringLiteral("#Scrim { background-color: rgba(0, 0, 0, %1); }");
constexpr double FRAMED_SCRIM_OPACITY = 0.65;
constexpr double FRAMELESS_SCRIM_OPACITY = 0.24;
constexpr int TITLE_SIZE = 30;
constexpr int BODY_SIZE = 24;

// Plain text format makes markup characters in a heading or notice appear literally instead of
// being interpreted.
QLabel* plain_label(const QString& name, int pixel_size, const QString& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixel_size);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return label;
}

QVBoxLayout* column(QWidget* widget, int spacing)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

bool is_text_field(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

}  // namespace

// The host becomes the Qt parent and so owns the dialog. The widgets must exist before the overlay
// stack gets the dialog, because a resize already reaches for the scrim.
GameNoticeDialog::GameNoticeDialog(QWidget* host, int layer) : QWidget(host)
{
    setObjectName("GameNoticeDialog");
    _build();
    // An explicit hide keeps Qt from showing the dialog along with the host's other children. The
    // rest of the code also reads isHidden() as "closed".
    hide();
    GameOverlayStack::of(host).add(this, layer);
}

// Nests panel, padding and content column, so frame margins can change on the padding alone while
// the column keeps its spacing. Runs once; later openings only restyle, hide or refill these
// widgets.
void GameNoticeDialog::_build()
{
    _scrim = new QWidget(this);
    _scrim->setObjectName("Scrim");
    _scrim->setAttribute(Qt::WA_StyledBackground);

    _panel = new QWidget(this);
    _panel->setObjectName("NoticePanel");
    _panel->setAttribute(Qt::WA_StyledBackground);
    _panel->setStyleSheet(FRAMED_PANEL_STYLE);
    column(_panel, 0);
    _padding = new QWidget(_panel);
    _padding->setObjectName("Padding");
    _panel->layout()->addWidget(_padding);
    column(_padding, 0);
    _content_column = new QWidget(_padding);
    _content_column->setObjectName("Content");
    _padding->layout()->addWidget(_content_column);
    QVBoxLayout* content_layout = column(_content_column, FRAMED_SPACING);

    content_layout->addWidget(_build_title_row());
    _divider = new QWidget(_content_column);
    _divider->setObjectName("Divider");
    _divider->setAttribute(Qt::WA_StyledBackground);
    _divider->setFixedHeight(2);
    _divider->setStyleSheet(QStringLiteral("#Divider { background-color: #5c4a30; }"));
    content_layout->addWidget(_divider);

    _scroll = new QScrollArea(_content_column);
    _scroll->setObjectName("NoticeScroll");
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    _scroll->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, #NoticeScrollInner { background: transparent; }"));
    _scroll->viewport()->setAutoFillBackground(false);
    // Resizes of the scroll area are how _hand_body_height() learns of height changes that no fit
    // made directly. This filter stays for the dialog's whole life, unlike the application-wide
    // one.
    _scroll->installEventFilter(this);
    content_layout->addWidget(_scroll, 1);

    // No parent is needed here: setWidget() below takes ownership.
    auto* inner = new QWidget;
    inner->setObjectName("NoticeScrollInner");
    QVBoxLayout* inner_layout = column(inner, 0);
    _body = plain_label("NoticeBody", BODY_SIZE, "#eadfc6", inner);
    _body->setWordWrap(true);
    _body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    inner_layout->addWidget(_body);
    // Text and custom content share one scrolling column. An opener fills one of the two and
    // leaves the other hidden or empty, so they never compete for height.
    _body_content = new QWidget(inner);
    _body_content->setObjectName("BodyContent");
    column(_body_content, 0);
    inner_layout->addWidget(_body_content);
    // The stretch takes up spare height, so a short text stays at the top of a taller body.
    inner_layout->addStretch(1);
    _scroll->setWidget(inner);

    _acknowledge_button = new QPushButton(_content_column);
    _acknowledge_button->setObjectName("AcknowledgeButton");
    _acknowledge_button->setMinimumHeight(64);
    _acknowledge_button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _acknowledge_button->hide();
    content_layout->addWidget(_acknowledge_button);
    connect(_acknowledge_button, &QPushButton::clicked, this, &GameNoticeDialog::close_notice);

    popup_style::apply(_panel);
    _apply_frame(false);
}

// The close button lives inside the row, so hiding the row for a frameless panel takes the button
// away too. The fixed vertical policy leaves spare height to the scroll area.
QWidget* GameNoticeDialog::_build_title_row()
{
    _title_row = new QWidget(_content_column);
    _title_row->setObjectName("TitleRow");
    _title_row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(_title_row);
    row->setContentsMargins(0, 0, 0, 0);
    _title = plain_label("NoticeTitle", TITLE_SIZE, "#f3e3bd", _title_row);
    hud_font::apply(_title);
    row->addWidget(_title, 1);
    _close_button = new QPushButton(QStringLiteral("关闭"), _title_row);
    _close_button->setObjectName("CloseButton");
    close_button_skin::apply(_close_button);
    row->addWidget(_close_button, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(_close_button, &QPushButton::clicked, this, &GameNoticeDialog::close_notice);
    return _title_row;
}

// Switches the look and, for frameless, starts the invisible phase that _reveal_after_layout()
// ends. Must run before a fit, since _frame_height() reads the margins, spacing and hidden rows
// set here.
void GameNoticeDialog::_apply_frame(bool frameless)
{
    _awaiting_first_layout = frameless;
    if (frameless) {
        // The panel stays invisible until its first layout is done; it has no glow to keep.
        auto* hidden = new QGraphicsOpacityEffect(_panel);
        hidden->setOpacity(0.0);
        // The panel owns its effect and has room for one, so this deletes the previous one. Going
        // from frameless to frameless therefore hides the panel again until the new content is
        // laid out.
        _panel->setGraphicsEffect(hidden);
    } else if (_frameless) {
        // Only a return from frameless needs the popup style again; framed to framed leaves the
        // existing one alone.
        _panel->setGraphicsEffect(nullptr);
        popup_style::apply(_panel);
    }
    _frameless = frameless;
    _panel->setStyleSheet(frameless ? FRAMELESS_PANEL_STYLE : FRAMED_PANEL_STYLE);
    const int padding_x = frameless ? 0 : FRAMED_PADDING_X;
    const int padding_y = frameless ? 0 : FRAMED_PADDING_Y;
    _padding->layout()->setContentsMargins(padding_x, padding_y, padding_x, padding_y);
    _title_row->setHidden(frameless);
    _divider->setHidden(frameless);
    _content_column->layout()->setSpacing(frameless ? 0 : FRAMED_SPACING);
    const double scrim = frameless ? FRAMELESS_SCRIM_OPACITY : FRAMED_SCRIM_OPACITY;
    _scrim->setStyleSheet(SCRIM_STYLE.arg(qRound(scrim * 255)));
}

// Looks the interface up afresh from the guarded pointer, so it gives null when there is no
// content, when the content has been deleted, or when it doesn't implement the protocol. Callers
// must handle null.
GameDialogContentProtocol* GameNoticeDialog::_protocol() const
{
    return dynamic_cast<GameDialogContentProtocol*>(_custom_content.data());
}

// Records focus only when opening from hidden. If a second notice replaces the first, the
// remembered control is still the one from the screen below, not the dialog's own close button.
void GameNoticeDialog::_remember_focus()
{
    if (isHidden()) {
        // The control itself, also inside a scaled holder (where the application's focus
        // widget is the holder).
        _previous_focus = scaled_widget_host::focused_control(this);
    }
}

void GameNoticeDialog::open_notice(const QString& heading, const QString& text)
{
    _remember_focus();
    _stable_size = false;
    _release_content(false);
    _apply_frame(false);
    _body->setText(text);
    _body->show();
    _acknowledge_button->hide();
    _title->setText(heading);
    _present();
}

void GameNoticeDialog::open_content(const QString& heading, QWidget* content, const QString& close_text,
                                    bool stable_size)
{
    _remember_focus();
    // The old content goes first, while _custom_content still points at it. It gets no
    // dialog_dismissed() call, because being replaced is not a close.
    _release_content(false);
    _stable_size = stable_size;
    _body->hide();
    _body->clear();
    if (content != nullptr) {
        _custom_content = content;
        // Fills the column's width but keeps the content's own vertical policy.
        content->setSizePolicy(QSizePolicy::Expanding, content->sizePolicy().verticalPolicy());
        _body_content->layout()->addWidget(content);
        content->show();
    }
    GameDialogContentProtocol* protocol = _protocol();
    // Asked after _custom_content is set, since _protocol() reads that pointer. Content without an
    // opinion gets the framed look.
    _apply_frame(protocol != nullptr && protocol->dialog_frameless().value_or(false));
    if (content != nullptr) {
        _connect_content(content);
    }
    _title->setText(heading);
    _acknowledge_button->setText(close_text);
    _acknowledge_button->hide();
    _present();
}

// Gives the content its ways to close or refit the dialog, and keeps the connections so that
// _release_content() can cut them.
void GameNoticeDialog::_connect_content(QWidget* content)
{
    GameDialogContentProtocol* protocol = _protocol();
    if (protocol != nullptr) {
        _content_connections << protocol->dialog_connect({this, [this] { close_notice(); }, [this] { _refit(); }});
    }
    // Size hints matter when the height follows the content, or when a stable dialog's content
    // reports its own height. Otherwise the stable height doesn't depend on them and no filter is
    // installed.
    _watch_content_hints = !_stable_size || (protocol != nullptr && protocol->dialog_content_height().has_value());
    if (_watch_content_hints) {
        _content_hint = content->minimumSizeHint().expandedTo(content->sizeHint());
        content->installEventFilter(this);
    }
}

void GameNoticeDialog::_present()
{
    // Forgets any earlier press. When a click opens the dialog on its press, the matching release
    // finds no outside press recorded and can't close it at once.
    _outside_press = false;
    _scroll->verticalScrollBar()->setValue(0);
    if (isHidden()) {
        // Its place among the host's overlays is kept by the overlay stack.
        show();
        // Sees the window's input before any control while shown.
        qApp->installEventFilter(this);
    }
    // Has to follow show(), because a fit returns immediately while the dialog is hidden.
    _fit_to_content();
    _close_button->setFocus();
}

// Detaches the content before telling it anything: the pointer is cleared and the connections are
// cut, so whatever dialog_dismissed() does can't reach the dialog through them. Content already
// deleted elsewhere arrives as null, and only the connections are cleaned up.
void GameNoticeDialog::_release_content(bool dismiss)
{
    QWidget* content = _custom_content.data();
    _custom_content.clear();
    for (const QMetaObject::Connection& connection : std::as_const(_content_connections)) {
        disconnect(connection);
    }
    _content_connections.clear();
    if (content == nullptr) {
        return;
    }
    content->removeEventFilter(this);
    if (dismiss) {
        if (auto* protocol = dynamic_cast<GameDialogContentProtocol*>(content)) {
            protocol->dialog_dismissed();
        }
    }
    // Deletion comes later, so the widget has to leave the layout now or it would still take space
    // beside its replacement.
    content->hide();
    _body_content->layout()->removeWidget(content);
    // Later, not now: the close may come from inside the content's own signal.
    content->deleteLater();
}

void GameNoticeDialog::close_notice()
{
    if (isHidden()) {
        return;
    }
    // Hiding first makes a nested call, for example from dialog_dismissed(), stop at the check
    // above, so closed() is emitted once per close.
    hide();
    qApp->removeEventFilter(this);
    _release_content(true);
    _outside_press = false;
    // Ends waits still pending from this showing, even if the dialog is reopened before they come
    // back.
    ++_layout_revision;
    QWidget* previous = _previous_focus.data();
    _previous_focus.clear();
    // Focus is not returned to a text field, nor to a control that has been deleted or hidden
    // meanwhile.
    if (previous != nullptr && previous->isVisible() && !is_text_field(previous)) {
        previous->setFocus();
    }
    // Emitted last, with all state cleared, so a handler can open the next notice straight away.
    Q_EMIT closed();
}

void GameNoticeDialog::complete_game_action()
{
    GameDialogContentProtocol* protocol = _protocol();
    if (protocol != nullptr && protocol->dialog_keep_open_after_action().value_or(false)) {
        return;
    }
    close_notice();
}

// A plain void entry for the content's callback, which has no use for the coroutine's task.
void GameNoticeDialog::_refit()
{
    _fit_to_content();
}

void GameNoticeDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _scrim->setGeometry(rect());
    // A hidden dialog only keeps its scrim in step; the next opening does the fit.
    if (!isHidden()) {
        _fit_to_content();
    }
}

// Fitting: the panel's width and height follow the window and the content. Content sizes
// settle over a frame or two, so measurements wait; every fit and every close starts a new
// revision, and a wait that comes back to a newer revision or a hidden dialog stops.
QCoro::Task<> GameNoticeDialog::_fit_to_content()
{
    if (isHidden()) {
        co_return;
    }
    // Example: fit 4 is waiting when a resize starts fit 5; when 4 resumes it sees 5 and stops,
    // leaving the layout to the newer one.
    const int revision = ++_layout_revision;
    // The dialog may be destroyed during a wait. After each wait this pointer must be tested
    // before any member is touched.
    const QPointer<GameNoticeDialog> self(this);
    GameDialogContentProtocol* protocol = _protocol();
    const int width =
        protocol != nullptr ? protocol->dialog_preferred_width().value_or(_preferred_width) : _preferred_width;
    // With the default width of 600, a 1280 wide window gives 600 and a 500 wide one gives 436.
    _panel_width = qMin(width, qMax(0, this->width() - WINDOW_MARGIN));
    if (_stable_size) {
        int target = _stable_target_height();
        // Tests whether the content gives a value, not whether it is nonzero: a measured height of
        // 0 still counts.
        const bool measures =
            protocol != nullptr && (protocol->dialog_measure_height() || protocol->dialog_content_height());
        if (!measures) {
            _apply_stable_height(target);
        } else {
            // Only the width changes now: an unmeasured height would show for two frames and
            // then jump to the measured one.
            _place_panel(_panel->height());
            co_await FrameClock::instance().wait_frames(MEASURE_WAIT_FRAMES);
            if (self.isNull() || !_fit_current(revision) || _custom_content.isNull()) {
                co_return;
            }
            // Replacing the content would have started a newer revision, so this is still the
            // content that offered a measurement before the wait, and the pointer is not null.
            protocol = _protocol();
            if (const std::optional<int> measured = protocol->dialog_measure_height()) {
                target = qMin(target, *measured);
            } else if (const std::optional<double> own = protocol->dialog_content_height()) {
                // A measurement can lower the target but never raise it. With a frame of 122 and a
                // content height of 300.5, the sum rounds up to 423 and the panel asks for 424.
                target = qMin(target, static_cast<int>(std::ceil(_frame_height() + *own)) + 1);
            }
            _apply_stable_height(target);
        }
    } else {
        _apply_free_height();
        co_await FrameClock::instance().wait_frames(MEASURE_WAIT_FRAMES);
        if (self.isNull() || !_fit_current(revision)) {
            co_return;
        }
        // Repeats the measurement once the hints have settled; the first pass gave the content its
        // width to settle against.
        _apply_free_height();
    }
    co_await _reveal_after_layout(revision);
}

bool GameNoticeDialog::_fit_current(int revision) const
{
    return _layout_revision == revision && !isHidden();
}

// A 720 by 1280 window gives 960, a 1280 by 720 one gives 540, and a 1000 by 500 one gives 436. A
// height preferred by the content replaces this, and _apply_stable_height() still caps it to the
// window.
int GameNoticeDialog::_stable_target_height() const
{
    const QSize window = size();
    int target = window.height() > window.width() ? static_cast<int>(PORTRAIT_STABLE_SHARE * window.height())
                                                  : qMin(LANDSCAPE_STABLE_HEIGHT, window.height() - WINDOW_MARGIN);
    if (GameDialogContentProtocol* protocol = _protocol()) {
        target = protocol->dialog_preferred_height(window).value_or(target);
    }
    return target;
}

void GameNoticeDialog::_apply_stable_height(int target)
{
    // Not raised to the frame's height: a content that measures itself smaller than the frame
    // gets what it asked for, and the window margin always holds.
    const int panel_height = qMax(0, qMin(target, height() - WINDOW_MARGIN));
    // Lifts the fixed height that an earlier _apply_free_height() may have left, so the layout can
    // stretch the body to fill the panel.
    _scroll->setMinimumHeight(0);
    _scroll->setMaximumHeight(QWIDGETSIZE_MAX);
    _place_panel(panel_height);
    _hand_body_height();
}

void GameNoticeDialog::_apply_free_height()
{
    const int frame = _frame_height();
    const int available = qMax(0, height() - WINDOW_MARGIN - frame);
    const int limit = qMin(_maximum_body_height, available);
    // The lower bound is capped by the limit, so the range stays valid in a tiny window. With a
    // limit of 534, a body of 40 becomes 96 and one of 900 becomes 534 and scrolls; with a limit
    // of 50 the body is 50.
    const int body = qBound(qMin(MINIMUM_BODY_HEIGHT, limit), _body_content_height(), limit);
    _scroll->setFixedHeight(body);
    _place_panel(frame + body);
}

// Adds up what surrounds the scrolling body. With no panel margins, padding of 24 twice, a title
// row of 40, the divider of 2 and two gaps of 16 give 122. Hidden rows add neither height nor a
// gap.
int GameNoticeDialog::_frame_height() const
{
    const QMargins panel = _panel->contentsMargins();
    const QMargins padding = _padding->layout()->contentsMargins();
    int height = panel.top() + panel.bottom() + padding.top() + padding.bottom();
    int visible = 1;  // the scrolling body
    for (QWidget* child : {_title_row, _divider, static_cast<QWidget*>(_acknowledge_button)}) {
        if (!child->isHidden()) {
            height += qMax(child->sizeHint().height(), child->minimumHeight());
            ++visible;
        }
    }
    return height + _content_column->layout()->spacing() * qMax(0, visible - 1);
}

int GameNoticeDialog::_body_content_height() const
{
    // Works from the width chosen by the current fit, not from the label's present width, which
    // may be stale. A framed 600 panel leaves 544 for wrapping text.
    const int body_width = qMax(
        0, _panel_width - _padding->layout()->contentsMargins().left() - _padding->layout()->contentsMargins().right());
    QWidget* measured = _custom_content.isNull() ? static_cast<QWidget*>(_body) : _custom_content.data();
    if (_custom_content.isNull() && _body->isHidden()) {
        return 0;
    }
    const int hinted =
        measured->hasHeightForWidth() ? measured->heightForWidth(body_width) : measured->sizeHint().height();
    return qMax(hinted, measured->minimumHeight());
}

void GameNoticeDialog::_place_panel(int height)
{
    _panel->setGeometry((width() - _panel_width) / 2, (this->height() - height) / 2, _panel_width, height);
    // Lays the panel out now instead of on a later event, so _hand_body_height() reads the new
    // scroll height.
    _panel->layout()->activate();
}

// Called after each stable fit as well as on a resize, because new content in a panel of unchanged
// size causes no resize event.
void GameNoticeDialog::_hand_body_height()
{
    if (!_stable_size) {
        return;
    }
    if (GameDialogContentProtocol* protocol = _protocol()) {
        protocol->set_dialog_body_height(_scroll->height());
    }
}

// Shows a frameless panel one frame after its final geometry. If a newer fit has taken over, the
// flag stays set and that fit does the reveal.
QCoro::Task<> GameNoticeDialog::_reveal_after_layout(int revision)
{
    if (!_awaiting_first_layout) {
        co_return;
    }
    const QPointer<GameNoticeDialog> self(this);
    co_await FrameClock::instance().wait_frames(1);
    if (self.isNull() || !_fit_current(revision)) {
        co_return;
    }
    _awaiting_first_layout = false;
    _panel->setGraphicsEffect(nullptr);
}

// Input: the dialog filters the whole application's events while shown, and acts only on
// those meant for its own window.
bool GameNoticeDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _scroll && event->type() == QEvent::Resize) {
        _hand_body_height();
        return false;
    }
    if (watched == _custom_content.data() && event->type() == QEvent::LayoutRequest && _watch_content_hints) {
        // Layout requests also come when nothing changed (the content was just added).
        const QSize hint = _custom_content->minimumSizeHint().expandedTo(_custom_content->sizeHint());
        // Without this comparison a fit could trigger a layout request that triggers another fit,
        // without end.
        if (hint != _content_hint) {
            _content_hint = hint;
            _fit_to_content();
        }
        return false;
    }
    if (!isHidden() && _handle_input(watched, event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool GameNoticeDialog::_handle_input(QObject* receiver, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    // The application filter also sees other windows and objects that aren't widgets; those events
    // pass untouched.
    if (widget == nullptr || widget->window() != window()) {
        return false;
    }
    const QEvent::Type type = event->type();
    const bool pointer = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                         type == QEvent::MouseButtonDblClick || type == QEvent::TouchBegin ||
                         type == QEvent::TouchUpdate || type == QEvent::TouchEnd || type == QEvent::TouchCancel;
    // The panel is still invisible, so pointer events are swallowed to keep anyone from pressing
    // something unseen. Keys pass on without acting on the dialog.
    if (_awaiting_first_layout) {
        return pointer;
    }
    GameDialogContentProtocol* protocol = _protocol();
    // While the content blocks input, the dialog steps aside: events still reach their receivers,
    // but no tap or key closes it or moves its focus.
    if (protocol != nullptr && protocol->dialog_input_blocked().value_or(false)) {
        return false;
    }
    if (pointer) {
        return _handle_pointer(event);
    }
    if (type != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Back) {
        close_notice();
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        return _cycle_focus(key == Qt::Key_Tab ? 1 : -1);
    }
    return false;
}

// Closing takes a left press and a release that are both outside. A press outside released inside
// is consumed without closing, and a drag from inside to outside goes on to the control that
// started it.
bool GameNoticeDialog::_handle_pointer(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    const bool outside = _is_outside(mouse->globalPosition());
    if (type == QEvent::MouseButtonPress) {
        _outside_press = outside;
        return outside;
    }
    if (!_outside_press) {
        return false;
    }
    _outside_press = false;
    if (outside) {
        close_notice();
    }
    return true;
}

bool GameNoticeDialog::_is_outside(QPointF global_position) const
{
    const QPoint global = global_position.toPoint();
    if (GameDialogContentProtocol* protocol = _protocol()) {
        // The content may define its own hit area, in window coordinates. Without an answer the
        // panel's rectangle decides.
        if (const std::optional<bool> inside = protocol->dialog_contains_point(window()->mapFromGlobal(global))) {
            return !*inside;
        }
    }
    return !_panel->rect().contains(_panel->mapFromGlobal(global));
}

QList<QWidget*> GameNoticeDialog::_focus_cycle() const
{
    QList<QWidget*> cycle;
    // isHidden() alone misses the frameless case, where the button's row is hidden but the button
    // itself is not.
    if (!_close_button->isHidden() && _close_button->isVisibleTo(_panel)) {
        cycle << _close_button;
    }
    // Added unconditionally, so the list is never empty and _cycle_focus() can divide by its size.
    cycle << _scroll;
    if (QWidget* content = _custom_content.data()) {
        QList<QWidget*> inside{content};
        inside << content->findChildren<QWidget*>();
        for (QWidget* control : std::as_const(inside)) {
            const auto* button = qobject_cast<QAbstractButton*>(control);
            if (control->isVisibleTo(this) && control->focusPolicy() != Qt::NoFocus &&
                !(button != nullptr && !button->isEnabled())) {
                cycle << control;
            }
        }
    }
    if (!_acknowledge_button->isHidden()) {
        cycle << _acknowledge_button;
    }
    return cycle;
}

bool GameNoticeDialog::_cycle_focus(int step)
{
    const QList<QWidget*> cycle = _focus_cycle();
    const qsizetype count = cycle.size();
    const qsizetype position = cycle.indexOf(scaled_widget_host::focused_control(this));
    // Adding the count before the second remainder keeps the index from going negative: from
    // position 0 of 3, a step of -1 gives 2. A focus outside the list has position -1, so Tab
    // starts at 0.
    const qsizetype next = ((position + step) % count + count) % count;
    cycle[next]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Consuming the key keeps Qt's own tab order from moving focus to controls behind the dialog.
    return true;
}
