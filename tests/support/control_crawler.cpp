#include "support/control_crawler.h"

#include "support/crawl_report.h"
#include "support/crawl_stage.h"
#include "support/crawl_tree.h"
#include "support/fixture_server.h"
#include "support/play_through.h"
#include "support/screen_audit.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/lazy_row_list.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/touch/drag_source.h"
#include "ui/touch/raw_input_reader.h"
#include "ui/touch/window_mapping.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <QVariant>
#include <QWindow>
#include <algorithm>

namespace {

// Frames without a change before a place counts as settled, and the most a settling may take.
constexpr int STILL_FRAMES = 2;
constexpr int STILL_FRAMES_AFTER_REQUEST = 8;
constexpr int LAST_LOOK_FRAMES = 10;
constexpr int SETTLE_FRAMES = 40;
constexpr int CALIBRATION_FRAMES = 120;
// Presses in one place (tabs, folds) the way to its later controls may take.
constexpr qsizetype MAX_STEPS_IN_PLACE = 4;
// How long a step of the way waits for its control to show.
constexpr int STEP_FRAMES = 60;
// How long a pushed stick is held.
constexpr int STICK_FRAMES = 12;
// A toast repeated within this time is dropped by the toast queue: presses keep farther apart.
constexpr double TOAST_REPEAT_MS = 1300.0;
constexpr const char* TOAST_ANSWER = "a toast";
constexpr const char* REQUEST_ANSWER = "a request";
constexpr const char* WINDOW_ANSWER = "a window of its own";
const QRegularExpression BACK_NAME(QStringLiteral("Close|Back|Return"));

bool is_field(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
        return !edit->isReadOnly();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return !plain->isReadOnly();
    }
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
}

// A list's row. A bare QWidget there only lines up controls (a grid line of slots): it takes no
// press of its own, and its controls are pressed one by one.
bool is_row(const QWidget* widget)
{
    return qobject_cast<const lazy_row_list*>(widget->parentWidget()) != nullptr &&
           widget->metaObject() != &QWidget::staticMetaObject;
}

bool is_part_of_compound(const QWidget* widget)
{
    for (const QWidget* above = crawl_tree::holder(widget); above != nullptr; above = crawl_tree::holder(above)) {
        if (qobject_cast<const QComboBox*>(above) || qobject_cast<const QAbstractSpinBox*>(above)) {
            return true;
        }
    }
    return false;
}

// Another control inside `outer` that a press at a point of `outer` would reach instead.
bool is_inner_control(const QWidget* hit, const QWidget* outer)
{
    for (const QWidget* at = hit; at != nullptr && at != outer; at = crawl_tree::holder(at)) {
        if (qobject_cast<const QAbstractButton*>(at) || is_field(at)) {
            return true;
        }
    }
    return false;
}

bool inside(const QWidget* inner, const QWidget* outer)
{
    for (const QWidget* at = inner; at != nullptr; at = crawl_tree::holder(at)) {
        if (at == outer) {
            return true;
        }
    }
    return false;
}

QString layer_name(const QWidget* widget)
{
    const QWidget* layer = crawl_tree::layer_of(widget);
    if (layer == nullptr) {
        return QStringLiteral("base");
    }
    if (const auto* dialog = qobject_cast<const GameNoticeDialog*>(layer)) {
        const auto* title = dialog->findChild<QLabel*>(QStringLiteral("NoticeTitle"));
        return QStringLiteral("dialog ") + (title ? title->text() : QString());
    }
    return QString::fromLatin1(layer->metaObject()->className());
}

QList<GameFloatingTip*> tip_queues()
{
    QList<GameFloatingTip*> queues;
    for (QWidget* widget : crawl_tree::shown(PlayThrough::window())) {
        if (auto* tips = qobject_cast<GameFloatingTip*>(widget)) {
            queues << tips;
        }
    }
    if (!queues.contains(&FloatingTips())) {
        queues << &FloatingTips();
    }
    return queues;
}

// Shown popups (a combo box's list), also those drawn inside a scaled holder.
QList<QWidget*> popups()
{
    QList<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowFlags().testFlag(Qt::Popup)) {
            shown << window;
        }
    }
    return shown;
}

// Shown windows besides the game's own (a dialog that opened as a window of its own).
QList<QWidget*> other_windows()
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != PlayThrough::window() && !window->windowFlags().testFlag(Qt::Popup) &&
            !window->graphicsProxyWidget()) {
            windows << window;
        }
    }
    return windows;
}

// Windows a page opened inside the game's window: a dialog of a page the holder draws (a colour
// picker) is drawn by the holder too, in a proxy of its own, so it is neither a child the screen
// walk sees nor a window outside the game's.
QList<QWidget*> embedded_windows()
{
    QSet<const QWidget*> contents;
    for (QWidget* widget : crawl_tree::shown(PlayThrough::window())) {
        if (auto* host = qobject_cast<scaled_widget_host*>(widget); host && host->content()) {
            contents.insert(host->content()->window());
        }
    }
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->graphicsProxyWidget() && !window->windowFlags().testFlag(Qt::Popup) &&
            !contents.contains(window)) {
            windows << window;
        }
    }
    return windows;
}

QString shape_with(const QWidget* widget, const QString& caption)
{
    return QStringLiteral("%1|%2|%3")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), caption);
}

// The shape of an entry read with its figures.
QString without_figures(const QString& entry)
{
    return entry.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|') +
           crawl_tree::shape_of(entry.section(QLatin1Char('|'), 2));
}

QString request_key(const RecordedRequest& request)
{
    return request.method + QLatin1Char(' ') + request.path;
}

}  // namespace

ControlCrawler::ControlCrawler(PlayThrough& play, CrawlStage& stage, CrawlReport& report, ScreenAudit& audit)
    : _play(play), _stage(stage), _report(report), _audit_rules(audit), _limits()
{
}

// --- what can be pressed ------------------------------------------------------------------

bool ControlCrawler::_pressable(const QWidget* widget) const
{
    if (!widget->isEnabled() || crawl_tree::transparent_for_pointer(widget) || is_part_of_compound(widget) ||
        !_stage.takes(widget)) {
        return false;
    }
    if (qobject_cast<const QAbstractButton*>(widget) || is_field(widget) || is_row(widget) ||
        dynamic_cast<const drag_source*>(widget) || _stage.also_pressable(widget)) {
        return true;
    }
    // The HUD's own raw-input controls (the stick), not the layers that read input over a screen.
    const QRectF window = PlayThrough::window()->rect();
    const QRectF drawn = crawl_tree::on_window(widget);
    return dynamic_cast<const raw_input_reader*>(widget) &&
           drawn.width() * drawn.height() < window.width() * window.height() / 4;
}

QList<ControlCrawler::Target> ControlCrawler::_targets() const
{
    struct Found {
        QWidget* widget;
        QString kind;
        QString caption;
    };
    QList<Found> candidates;
    QHash<QString, int> kinds;
    for (QWidget* widget : crawl_tree::shown(PlayThrough::window())) {
        if (!_pressable(widget) || !_reachable(widget)) {
            continue;
        }
        const bool row = is_row(widget);
        const QString kind = QStringLiteral("%1|%2|%3|%4")
                                 .arg(layer_name(widget), crawl_tree::name_path(widget),
                                      QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
        // Controls of one kind: a list's rows, captionless ones (slots, icons), captioned ones
        // (a row of choices, one switch per rule).
        const QString caption = row ? QStringLiteral("row") : crawl_tree::shape_of(crawl_tree::caption(widget));
        const int limit = row ? _limits.rows : (caption.isEmpty() ? _limits.same_kind : _limits.captions);
        if (kinds[kind]++ < limit) {
            candidates << Found{widget, kind, caption};
        }
    }
    QList<Target> found;
    QHash<QString, int> ordinals;
    for (const Found& candidate : std::as_const(candidates)) {
        // The only control of its kind is known without its caption, which may follow a state
        // (the chosen server's name); siblings of one kind are told apart by their captions.
        const QString signature =
            candidate.kind + QLatin1Char('|') + (kinds.value(candidate.kind) > 1 ? candidate.caption : QString());
        const int ordinal = ordinals[signature]++;
        const bool back = BACK_NAME.match(candidate.widget->objectName()).hasMatch();
        found << Target{candidate.widget, signature + QStringLiteral("#") + QString::number(ordinal),
                        ScreenAudit::describe(candidate.widget), back, back || _stage.leaves(candidate.widget)};
    }
    return found;
}

// A press would land on the control where it is drawn; one scrolled out of its list is the
// player's when the list itself can be reached (the crawl scrolls to it).
bool ControlCrawler::_reachable(QWidget* widget) const
{
    if (_point_on(widget)) {
        return true;
    }
    if (!crawl_tree::visible_on_window(widget).isEmpty()) {
        return false;
    }
    for (QWidget* above = crawl_tree::holder(widget); above != nullptr; above = crawl_tree::holder(above)) {
        if (auto* area = qobject_cast<QScrollArea*>(above); area && area->widget() && inside(widget, area->widget())) {
            const QRectF viewport = crawl_tree::visible_on_window(area->viewport());
            if (viewport.isEmpty()) {
                return false;
            }
            QWidget* hit = scaled_widget_host::widget_at(PlayThrough::window(), viewport.center().toPoint());
            return inside(hit, area->viewport());
        }
    }
    return false;
}

void ControlCrawler::_scroll_to(QWidget* widget)
{
    bool scrolled = false;
    for (QWidget* above = crawl_tree::holder(widget); above != nullptr; above = crawl_tree::holder(above)) {
        if (auto* area = qobject_cast<QScrollArea*>(above); area && area->widget() && inside(widget, area->widget())) {
            area->ensureWidgetVisible(widget, 8, 8);
            scrolled = true;
        }
    }
    if (scrolled) {
        _play.step(2);
    }
}

// A point of the control where a press lands on it, not on another control inside it (a row's
// button) nor on something lying over it.
std::optional<QPoint> ControlCrawler::_point_on(const QWidget* widget) const
{
    const QRectF visible = crawl_tree::visible_on_window(widget);
    if (visible.width() < 2 || visible.height() < 2) {
        return std::nullopt;
    }
    const QPointF middle = visible.center();
    QList<QPointF> points;
    // A check box or radio button takes a press on its box and caption only.
    if (const auto* box = qobject_cast<const QAbstractButton*>(widget);
        box && (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        option.icon = box->icon();
        option.iconSize = box->iconSize();
        const QStyle::SubElement element =
            qobject_cast<const QCheckBox*>(widget) ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect;
        const QRect click = box->style()->subElementRect(element, &option, box);
        points << window_mapping::to_window(box).map(QPointF(click.center()));
    }
    points << QList<QPointF>{middle,
                             {visible.left() + visible.width() * 0.2, middle.y()},
                             {visible.left() + 4, middle.y()},
                             {visible.right() - 4, middle.y()},
                             {middle.x(), visible.top() + 4}};
    for (const QPointF& point : std::as_const(points)) {
        const QPoint at = point.toPoint();
        QWidget* hit = scaled_widget_host::widget_at(PlayThrough::window(), at);
        if (inside(hit, widget) && !is_inner_control(hit, widget)) {
            return at;
        }
    }
    return std::nullopt;
}

// The frames of a scroll may rebuild what holds the control: it is looked for again after them.
std::optional<QPoint> ControlCrawler::_press_point(const QPointer<QWidget>& widget)
{
    _scroll_to(widget);
    return widget ? _point_on(widget) : std::nullopt;
}

// --- observing an answer --------------------------------------------------------------------

// What the window shows, as the player reads it: every control and text by class, name and
// caption, in reading order (top to bottom, left to right), so a list put in another order
// differs too. Places are left out: a layout that only moves is no answer. The captions' figures
// are left out too, unless `figures` asks for them: then only those of texts whose figures change
// by themselves (a countdown) are, and a count a press raised reads as a change.
QStringList ControlCrawler::_shapes(bool figures) const
{
    QList<std::pair<QPointF, QString>> placed;
    for (const QWidget* widget : crawl_tree::shown(PlayThrough::window())) {
        const QString caption = crawl_tree::caption(widget);
        const bool text = qobject_cast<const QLabel*>(widget) && !caption.isEmpty();
        if (!text && !qobject_cast<const QAbstractButton*>(widget) && !is_field(widget)) {
            continue;
        }
        const QString shape = shape_with(widget, crawl_tree::shape_of(caption));
        if (_noisy_shapes.contains(shape)) {
            continue;
        }
        const bool exact = figures && !_noisy_figures.contains(shape);
        placed.append({crawl_tree::on_window(widget).topLeft(), exact ? shape_with(widget, caption) : shape});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        const int row_a = qRound(a.first.y() / 4);
        const int row_b = qRound(b.first.y() / 4);
        return row_a != row_b ? row_a < row_b : a.first.x() < b.first.x();
    });
    QStringList shapes;
    for (const auto& entry : std::as_const(placed)) {
        shapes << entry.second;
    }
    return shapes;
}

// Where the controls are drawn, to the pixel: a sheet sliding in or a dialog growing moves them.
QStringList ControlCrawler::_geometry() const
{
    QStringList rects;
    for (const QWidget* widget : crawl_tree::shown(PlayThrough::window())) {
        if (qobject_cast<const QAbstractButton*>(widget) || is_field(widget)) {
            const QRect drawn = crawl_tree::on_window(widget).toRect();
            rects << QStringLiteral("%1,%2,%3,%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height());
        }
    }
    return rects;
}

QString ControlCrawler::_state_of(const QWidget* control) const
{
    if (control == nullptr) {
        return QStringLiteral("gone");
    }
    QStringList state{control->isEnabled() ? "enabled" : "disabled",
                      control->isVisible() ? "shown" : "hidden",
                      control->hasFocus() ? "focus" : "",
                      control->toolTip(),
                      control->styleSheet(),
                      crawl_tree::caption(control)};
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        state << (button->isChecked() ? "checked" : "") << QString::number(button->icon().cacheKey());
    }
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(control)) {
        state << QString::number(slider->value());
    }
    if (const auto* box = qobject_cast<const QComboBox*>(control)) {
        state << QString::number(box->currentIndex());
    }
    for (const QByteArray& name : control->dynamicPropertyNames()) {
        state << QString::fromLatin1(name) + QLatin1Char('=') + control->property(name.constData()).toString();
    }
    // A row shows its choice in what it holds.
    if (is_row(control)) {
        for (const QWidget* inner : control->findChildren<QWidget*>()) {
            state << inner->styleSheet() << crawl_tree::caption(inner) << (inner->isVisible() ? "shown" : "");
        }
    }
    return state.join(QLatin1Char('\x1f'));
}

ControlCrawler::Observation ControlCrawler::_observe(const QWidget* control) const
{
    Observation seen;
    seen.intents = _play.intents().size();
    for (const QJsonObject& command : _play.world_commands()) {
        seen.commands += _background_commands.contains(command.value("type").toString()) ? 0 : 1;
    }
    for (const RecordedRequest& request : _play.server->requests()) {
        seen.requests += _background_requests.contains(request_key(request)) ? 0 : 1;
    }
    for (GameFloatingTip* queue : tip_queues()) {
        for (GameFloatingTipItem* item : queue->visible_tips()) {
            seen.tips.insert(item);
        }
        seen.pending_tips << queue->pending_texts();
    }
    seen.place = _stage.place();
    seen.shapes = _shapes();
    seen.figures = _shapes(true);
    seen.control = _state_of(control);
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    seen.chosen = button && button->isCheckable() && button->isChecked() && !qobject_cast<const QCheckBox*>(button);
    seen.popup = !popups().isEmpty();
    for (const QWidget* window : other_windows()) {
        seen.windows.insert(window);
    }
    for (const QWidget* window : embedded_windows()) {
        seen.embedded.insert(window);
    }
    return seen;
}

QString ControlCrawler::_answer(const Observation& before, const Observation& now) const
{
    if (now.intents > before.intents) {
        return QStringLiteral("a game intent");
    }
    if (now.commands > before.commands) {
        return QStringLiteral("a world command");
    }
    if (now.requests > before.requests) {
        return QLatin1String(REQUEST_ANSWER);
    }
    if (!(now.tips - before.tips).isEmpty() || now.pending_tips.size() > before.pending_tips.size()) {
        return QLatin1String(TOAST_ANSWER);
    }
    if (now.place != before.place) {
        return QStringLiteral("the place changed");
    }
    if (now.popup) {
        return QStringLiteral("a popup");
    }
    if (!(now.windows - before.windows).isEmpty()) {
        return QLatin1String(WINDOW_ANSWER);
    }
    if (!(now.embedded - before.embedded).isEmpty()) {
        return QStringLiteral("a dialog in the game's window");
    }
    if (before.chosen && now.chosen) {
        return QStringLiteral("the chosen one already");
    }
    if (now.control != before.control) {
        return QStringLiteral("the control changed");
    }
    if (now.shapes != before.shapes) {
        return QStringLiteral("the screen changed");
    }
    if (now.figures != before.figures) {
        return QStringLiteral("a figure changed");
    }
    return {};
}

// What comes without a press: the kinds of request and command, the controls that change by
// themselves.
void ControlCrawler::_learn_background(int frames)
{
    const qsizetype requests = _play.server->requests().size();
    const qsizetype commands = _play.world_commands().size();
    const QStringList first = _shapes();
    const QStringList first_figures = _shapes(true);
    _play.step(frames);
    const QList<RecordedRequest> all = _play.server->requests();
    for (qsizetype i = requests; i < all.size(); ++i) {
        _background_requests.insert(request_key(all[i]));
    }
    const QList<QJsonObject> sent = _play.world_commands();
    for (qsizetype i = commands; i < sent.size(); ++i) {
        _background_commands.insert(sent[i].value("type").toString());
    }
    const QStringList second = _shapes();
    if (second != first) {
        const QSet<QString> before(first.begin(), first.end());
        const QSet<QString> after(second.begin(), second.end());
        // What came or went by itself; a mere change of order marks every shape it moved.
        QSet<QString> changed = (before - after) + (after - before);
        if (changed.isEmpty()) {
            changed = after;
        }
        _noisy_shapes += changed;
    }
    const QStringList second_figures = _shapes(true);
    if (second_figures != first_figures) {
        const QSet<QString> before(first_figures.begin(), first_figures.end());
        const QSet<QString> after(second_figures.begin(), second_figures.end());
        for (const QString& entry : (before - after) + (after - before)) {
            _noisy_figures.insert(without_figures(entry));
        }
    }
}

// Until what the window shows stands still: a dialog laid out, an animation over.
void ControlCrawler::_settle(bool awaiting_reply)
{
    QStringList last = _shapes() + _geometry();
    QString place = _stage.place();
    qsizetype requests = _play.server->requests().size();
    int still = 0;
    int needed = awaiting_reply ? STILL_FRAMES_AFTER_REQUEST : STILL_FRAMES;
    for (int frame = 0; frame < SETTLE_FRAMES && still < needed; ++frame) {
        _play.step(1);
        // A reply on its way: what it brings takes a few frames to show.
        if (_play.server->requests().size() != requests) {
            requests = _play.server->requests().size();
            needed = STILL_FRAMES_AFTER_REQUEST;
            still = 0;
        }
        const QStringList now = _shapes() + _geometry();
        const QString now_place = _stage.place();
        bool laying_out = false;
        for (const QWidget* widget : crawl_tree::shown(PlayThrough::window())) {
            if (const auto* dialog = qobject_cast<const GameNoticeDialog*>(widget)) {
                laying_out = laying_out || dialog->awaiting_first_layout();
            }
        }
        still = now == last && now_place == place && !laying_out ? still + 1 : 0;
        last = now;
        place = now_place;
    }
    for (QWidget* popup : popups()) {
        QTest::keyClick(popup, Qt::Key_Escape);
        _play.step(2);
    }
    for (QWidget* window : other_windows() + embedded_windows()) {
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            dialog->reject();
        } else {
            window->close();
        }
        _play.step(2);
    }
}

// --- pressing -------------------------------------------------------------------------------

bool ControlCrawler::_tap(const Target& target)
{
    if (!target.widget) {
        return false;
    }
    const std::optional<QPoint> at = _press_point(target.widget);
    if (!at) {
        return false;
    }
    _press_at(target.widget, *at);
    return true;
}

// A press and a release where the window system puts them, each delivered whole with no turn
// of the event loop between or after them, as a real click is; true when the control was freed
// while its own press was being delivered (the holder's proxy then reads freed memory). A stick
// (a raw-input control that is no button) is pushed instead: pressed in its middle, moved a third
// of its width to the right over a few frames and let go.
bool ControlCrawler::_press_at(const QWidget* control, QPoint at)
{
    QWindow* window = PlayThrough::window()->windowHandle();
    if (!qobject_cast<const QAbstractButton*>(control) && dynamic_cast<const raw_input_reader*>(control)) {
        const QPoint pushed = at + QPoint(int(crawl_tree::on_window(control).width() / 3), 0);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        _play.step(2);
        QTest::mouseMove(window, pushed);
        _play.step(STICK_FRAMES);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, pushed);
        _play.step(2);
        return false;
    }
    bool freed = false;
    const QMetaObject::Connection watch = QObject::connect(control, &QObject::destroyed, [&freed] { freed = true; });
    PlayThrough::deliver_click(window, at);
    QObject::disconnect(watch);
    _play.step(2);
    return freed;
}

bool ControlCrawler::_press(const Target& target)
{
    const QString place = _stage.place();
    _learn_background(1);
    if (!target.widget) {
        return false;
    }
    const std::optional<QPoint> at = _press_point(target.widget);
    if (!target.widget) {
        return false;
    }
    if (!at) {
        QWidget* hit = scaled_widget_host::widget_at(PlayThrough::window(),
                                                     crawl_tree::visible_on_window(target.widget).center().toPoint());
        _report.add(CrawlFinding{CrawlFinding::UNREACHABLE, place, target.name,
                                 QStringLiteral("a press there lands on ") + ScreenAudit::describe(hit)});
        _unreachable.insert(target.signature);
        return false;
    }
    _pressed.insert(target.signature);
    // The toast queue drops a text repeated too soon: each press gets its own chance to show one.
    const double since_toast = _play.time.now_ms() - _last_toast_ms;
    if (since_toast < TOAST_REPEAT_MS) {
        _play.time.advance_ms(TOAST_REPEAT_MS - since_toast);
    }
    // A toast still waiting to show takes no second of the same text: each press starts with an
    // empty queue, so a locked place's toast shows for every press on one.
    for (GameFloatingTip* queue : tip_queues()) {
        if (!queue->pending_texts().isEmpty()) {
            queue->clear();
        }
    }
    // The player's window has the input focus (a screen change may have taken it away).
    if (QApplication::activeWindow() != PlayThrough::window()) {
        PlayThrough::window()->activateWindow();
        if (!QTest::qWaitForWindowActive(PlayThrough::window(), 1000)) {
            qInfo() << "crawl: the window did not become active";
        }
    }
    const Observation before = _observe(target.widget);
    qInfo().noquote() << "crawl: press" << target.name << "at" << place;
    QElapsedTimer waited;
    waited.start();
    const bool freed = _press_at(target.widget, *at);
    QString answer = _answer(before, _observe(target.widget));
    for (int frame = 0; answer.isEmpty() && (frame < _limits.answer_frames || waited.elapsed() < _limits.answer_ms);
         ++frame) {
        _play.step(1);
        answer = _answer(before, _observe(target.widget));
    }
    // What only takes the processor's time (a dialog's first build, a reply over loopback) may
    // end later in a sanitized build on a loaded machine: it gets more real time, the game's
    // clock standing, so an answer the game's own timers give still has its one second.
    QElapsedTimer grace;
    grace.start();
    while (answer.isEmpty() && grace.elapsed() < _limits.grace_ms) {
        QTest::qWait(10);
        answer = _answer(before, _observe(target.widget));
    }
    _report.pressed(place, target.name);
    if (!answer.isEmpty()) {
        qInfo().noquote() << "crawl: answered by" << answer << "after" << waited.elapsed() << "ms";
    }
    if (freed) {
        _report.add(CrawlFinding{CrawlFinding::CRASH, place, target.name,
                                 QStringLiteral("freed while its own press was being delivered")});
    }
    if (answer == QLatin1String(TOAST_ANSWER)) {
        _last_toast_ms = _play.time.now_ms();
    }
    if (answer.isEmpty()) {
        _report.add(CrawlFinding{CrawlFinding::SILENT, place, target.name,
                                 QStringLiteral("no answer within %1 ms").arg(waited.elapsed())});
    } else if (answer == QLatin1String(WINDOW_ANSWER)) {
        QStringList opened;
        for (const QWidget* window : other_windows()) {
            opened << QString::fromLatin1(window->metaObject()->className());
        }
        _report.add(CrawlFinding{CrawlFinding::OWN_WINDOW, place, target.name,
                                 QStringLiteral("opened %1 outside the game's window").arg(opened.join(", "))});
    }
    _settle(answer == QLatin1String(REQUEST_ANSWER));
    return true;
}

// The control of that signature, else the one control of its kind whose caption changed since
// (the chosen server's name on the server button).
std::optional<ControlCrawler::Target> ControlCrawler::_find(const QString& signature) const
{
    const QString kind = signature.section(QLatin1Char('|'), 0, 3) + QLatin1Char('|');
    std::optional<Target> alike;
    int alikes = 0;
    for (const Target& target : _targets()) {
        if (target.signature == signature) {
            return target;
        }
        if (target.signature.startsWith(kind)) {
            alike = target;
            ++alikes;
        }
    }
    return alikes == 1 ? alike : std::nullopt;
}

bool ControlCrawler::_replay(const QStringList& path)
{
    if (!_stage.reset()) {
        qInfo().noquote() << "crawl: the start cannot be reached from" << _stage.place();
        return false;
    }
    _settle();
    // A step whose control is not there (a switch left on by an earlier walk) is passed over:
    // the place reached says whether the way still holds.
    for (const QString& step : path) {
        _step(step);
    }
    _here = path;
    return true;
}

// Back by the place's own close and back controls, else from the start.
bool ControlCrawler::_return_to(const QString& place, const QStringList& path)
{
    return _back_to(place) || (_replay(path) && _stage.place() == place);
}

bool ControlCrawler::_back_to(const QString& place)
{
    for (int attempt = 0; attempt < 4 && _stage.place() != place; ++attempt) {
        const QList<Target> targets = _targets();
        const Target* back = nullptr;
        for (const Target& target : targets) {
            if (target.back && (back == nullptr || crawl_tree::layer_of(target.widget) != nullptr)) {
                back = &target;
            }
        }
        if (back == nullptr) {
            break;
        }
        if (_pressed.contains(back->signature)) {
            _tap(*back);
            _settle();
        } else {
            _press(*back);
        }
    }
    return _stage.place() == place;
}

// --- the walk -------------------------------------------------------------------------------

bool ControlCrawler::_has_new_targets() const
{
    for (const Target& target : _targets()) {
        if (!_pressed.contains(target.signature)) {
            return true;
        }
    }
    return false;
}

// The next control to press: the place's own back and close controls last.
// The next control to press: what the place shows first, then its tabs (each shows another
// page of it), then its own back and close controls, then what leaves the screen for good.
const ControlCrawler::Target* ControlCrawler::_next(const QList<Target>& targets) const
{
    const Target* best = nullptr;
    int best_rank = 0;
    for (const Target& target : targets) {
        if (_pressed.contains(target.signature) || _unreachable.contains(target.signature)) {
            continue;
        }
        const auto* button = qobject_cast<const QAbstractButton*>(target.widget.data());
        const bool tab = button && button->isCheckable() && !qobject_cast<const QCheckBox*>(button) &&
                         !qobject_cast<const QRadioButton*>(button);
        const int rank = target.back ? 2 : target.last ? 3 : tab ? 1 : 0;
        if (best == nullptr || rank < best_rank) {
            best = &target;
            best_rank = rank;
        }
    }
    return best;
}

// What comes by itself over two seconds of the frame clock (the HUD's own changes, the requests
// of a screen just entered); the keep-alive is known. What comes later without a press is
// learnt before each press.
void ControlCrawler::_calibrate()
{
    _background_commands.insert(QStringLiteral("ping"));
    // The requests of the screen just entered are answered first: a press asking the same later
    // (a refresh) is an answer.
    _settle(true);
    _learn_background(CALIBRATION_FRAMES);
}

// The tabs chosen in the place's top layer (checked buttons that are not check boxes): a tab's
// page is a screen of its own for the figures.
QString ControlCrawler::_chosen_tabs() const
{
    const QList<QWidget*> layers = crawl_tree::open_layer_widgets(PlayThrough::window());
    const QWidget* top = layers.isEmpty() ? nullptr : layers.last();
    QStringList chosen;
    for (const QWidget* widget : crawl_tree::shown(PlayThrough::window())) {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        if (button && button->isCheckable() && button->isChecked() && !qobject_cast<const QCheckBox*>(button) &&
            !qobject_cast<const QRadioButton*>(button) && crawl_tree::layer_of(button) == top) {
            chosen << crawl_tree::caption(button);
        }
    }
    return chosen.isEmpty() ? QString() : QStringLiteral(" [") + chosen.join(QLatin1Char(',')) + QLatin1Char(']');
}

void ControlCrawler::_audit()
{
    const QString place = _stage.place();
    if (!_stage.explores(place)) {
        return;
    }
    _report.reached(place + _chosen_tabs());
    for (const CrawlFinding& finding : _audit_rules.audit(PlayThrough::window(), place)) {
        _report.add(finding);
    }
}

// The controls of the place reached by `path` (the crawl stands there), one after another, then
// the places they led to, each reached from here by its last press and left again by the
// place's own back or close controls.
void ControlCrawler::_walk(const QStringList& path)
{
    const QString place = _stage.place();
    if (!_stage.explores(place)) {
        return;
    }
    qInfo().noquote() << "crawl: walk" << place;
    _audit();
    QStringList way = path;
    QList<QStringList> onward;
    QList<QStringList> again;
    for (;;) {
        QList<Target> targets = _targets();
        const Target* next = _next(targets);
        if (next == nullptr) {
            // A last look, for rows that came with a late reply.
            _play.step(LAST_LOOK_FRAMES);
            targets = _targets();
            next = _next(targets);
        }
        if (next == nullptr) {
            break;
        }
        const Target target = *next;
        QSet<QString> unpressed_before;
        for (const Target& shown : targets) {
            if (!_pressed.contains(shown.signature)) {
                unpressed_before.insert(shown.signature);
            }
        }
        const QStringList shapes = _shapes();
        if (!_press(target)) {
            continue;
        }
        if (_stage.place() != place) {
            _audit();
            if (_stage.explores(_stage.place()) && _has_new_targets()) {
                onward << way + QStringList{target.signature};
            }
            if (_return_to(place, way)) {
                _here = way;
            } else if (_replay(path) && _stage.place() == place) {
                // Without the changes made in the place, when they cannot be made again.
                way = path;
            } else {
                qInfo().noquote() << "crawl: cannot come back to" << place << "from" << _stage.place();
                return;
            }
            continue;
        }
        if (_shapes() == shapes) {
            continue;
        }
        _audit();
        // A way in a place is kept short: each step is made again whenever the crawl comes back.
        if (way.size() - path.size() >= MAX_STEPS_IN_PLACE) {
            continue;
        }
        // The press hid controls not pressed yet: they are come back to by the way before it.
        QSet<QString> still;
        for (const Target& shown : _targets()) {
            still.insert(shown.signature);
        }
        unpressed_before.remove(target.signature);
        if (!(unpressed_before - still).isEmpty()) {
            again << way;
        }
        way << target.signature;
        _here = way;
    }
    // Each place a press led to, from the state of this place the press was made in: back from
    // the last one by its own controls when that state is the same, else from the start.
    for (const QStringList& next : std::as_const(onward)) {
        const QStringList before = next.mid(0, next.size() - 1);
        const bool here = _stage.place() == place && _here == before;
        if ((here || (_back_to(place) && _here == before) || (_replay(before) && _stage.place() == place)) &&
            _step(next.last()) && _stage.place() != place) {
            _here = next;
            _walk(next);
            if (_back_to(place)) {
                _here = before;
            }
        }
    }
    for (const QStringList& next : std::as_const(again)) {
        if (_replay(next)) {
            _walk(next);
        }
    }
}

// One press of the way, judged no more.
bool ControlCrawler::_step(const QString& signature)
{
    // A page still building its controls gets a few frames more.
    std::optional<Target> target = _find(signature);
    for (int frame = 0; !target && frame < STEP_FRAMES; frame += 5) {
        _play.step(5);
        target = _find(signature);
    }
    if (!target || !_tap(*target)) {
        qInfo().noquote() << "crawl: no" << signature << "on the way";
        return false;
    }
    _settle();
    return true;
}

void ControlCrawler::crawl()
{
    _calibrate();
    if (_replay({})) {
        _walk({});
    }
}
