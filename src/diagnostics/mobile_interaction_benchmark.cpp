/*
 * Runs a timed tour of the game's screens over a moving synthetic crowd and writes down what each
 * step cost. The constructor sets the stage and queues _run(), which takes the tiers in turn; each
 * builds a fresh state, enters its crowd, waits for the world and then steps through pages and
 * panels. Meanwhile _on_frame() moves the crowd, and the measuring flag decides whether its
 * intervals join phase_frames. A step keeps its caption and times in shared members between
 * _begin() and _settle(), so steps must not overlap. The widget may be destroyed during a wait, so
 * coroutines check a QPointer before touching members again.
 */
#include "diagnostics/mobile_interaction_benchmark.h"

#include "bootstrap/game_app.h"
#include "client/state/game_player_state.h"
#include "client/state/game_settings.h"
#include "core/diagnostic_line.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/log_categories.h"
#include "core/safe_file.h"
#include "core/user_data.h"
#include "data/game_menu_catalog.h"
#include "diagnostics/benchmark_json.h"
#include "diagnostics/keystore_probe.h"
#include "diagnostics/load_samples.h"
#include "diagnostics/mobile_load_benchmark.h"
#include "diagnostics/stress_snapshot.h"
#include "diagnostics/stretched_render_view.h"
#include "diagnostics/synthetic_frames.h"
#include "diagnostics/ui_fixture.h"
#include "diagnostics/world_frame_feed.h"
#include "hud/exploration/exploration_sheet.h"
#include "platform/game_audio_buses.h"
#include "platform/game_display.h"
#include "platform/platform_info.h"
#include "platform/screen_orientation.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/screens/game_exploration_display.h"
#include "world/game_world_presenter.h"
#include "world/map/map_art.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

// The second crowd of 100 sits at index 4, the value of LANDSCAPE_TIER. Adding or removing a tier
// before it would move the landscape steps to another crowd or drop them.
const QList<int> mobile_interaction_benchmark::TIERS{1, 20, 100, 300, 100};

mobile_interaction_benchmark::mobile_interaction_benchmark(QWidget* parent) : QWidget(parent)
{
    setObjectName("mobile_interaction_benchmark");
    keystore_probe::run();
    // A single tier has only index 0, so a headless run does not reach the landscape switch or the
    // chat steps.
    tiers = headless() ? QList<int>{1} : TIERS;
    pictures = !headless();
    if (parent) setGeometry(parent->rect());
    if (PlatformInfo::is_android()) ScreenOrientation::instance().request(ScreenOrientation::PORTRAIT);
    _settings = new GameSettings(GameAudioBuses::instance(), GameDisplay::instance(), this, settings_path());
    FrameClock::instance().set_fps(FPS_CAP);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    _canvas = new stretched_render_view(stretched_render_view::PHONE_SIZE, this);
    frame->addWidget(_canvas);
    world = _canvas->world();
    _feed = std::make_unique<world_frame_feed>(world);
    // The host stays out of the layout, which would otherwise share the space between it and the
    // canvas. Created later than the canvas, it lies above it, and _place() sets its geometry.
    host = new QWidget(this);
    host->setObjectName("InteractionHost");
    auto* fill = new QVBoxLayout(host);
    fill->setContentsMargins(0, 0, 0, 0);
    notice = new GameNoticeDialog(this);
    sheet = new exploration_sheet(FrameClock::instance(), this);
    sheet->hide();
    // Just below the dialog, so that a dialog always covers the sheet.
    GameOverlayStack::of(this).add(sheet, GameNoticeDialog::DISPLAY_LAYER - 1);
    label = new QLabel(this);
    label->setObjectName("BenchmarkStatus");
    QFont font = label->font();
    font.setPixelSize(18);
    label->setFont(font);
    label->setStyleSheet("color: white; background: rgba(0, 0, 0, 120); padding: 4px;");
    label->setTextFormat(Qt::PlainText);
    GameOverlayStack::of(this).add(label, GameNoticeDialog::DISPLAY_LAYER + 100, false);
    display = new GameExplorationDisplay(FrameClock::instance(), _settings, this);
    if (parent) parent->installEventFilter(this);
    _place();
    connect(&FrameClock::instance(), &FrameClock::frame, this, &mobile_interaction_benchmark::_on_frame);
    // The zero delay lets the constructor return before the run begins. With this object as
    // context, the call is dropped if the widget is destroyed first.
    QTimer::singleShot(0, this, [this] { _run(); });
}

// Defined here because deleting the feed through its unique_ptr needs the complete type, which the
// header only declares.
mobile_interaction_benchmark::~mobile_interaction_benchmark() = default;

bool mobile_interaction_benchmark::headless()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

QString mobile_interaction_benchmark::results_path()
{
    return UserData::path(RESULTS_FILE);
}

QString mobile_interaction_benchmark::settings_path()
{
    return UserData::path(SETTINGS_FILE);
}

QString mobile_interaction_benchmark::picture_path(const QString& kind) const
{
    // A square window counts as portrait.
    const QString orientation = width() > height() ? QStringLiteral("landscape") : QStringLiteral("portrait");
    return UserData::path(orientation + '-' + kind + ".png");
}

QString mobile_interaction_benchmark::viewport() const
{
    return QStringLiteral("%1x%2").arg(QString::number(width()), QString::number(height()));
}

bool mobile_interaction_benchmark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        _place();
    }
    return QWidget::eventFilter(watched, event);
}

void mobile_interaction_benchmark::_place()
{
    // A height of 800 leaves 800 - 65 - 35 = 700 for the host; under 100 the max() yields 0
    // instead of a negative height.
    host->setGeometry(0, HOST_TOP, width(), std::max(0, height() - HOST_TOP - HOST_BOTTOM));
    label->adjustSize();
    label->move(8, 8);
}

QCoro::Task<> mobile_interaction_benchmark::_run()
{
    QPointer<mobile_interaction_benchmark> self(this);
    const QJsonObject entry = json::object(json::object(map_art::catalog(), "maps"), "qingyun");
    if (json::array(entry, "logical_size").size() < 2) {
        // Measured all the same: the entry wait gives up after its frames.
        qCWarning(vt_ui) << "the map art catalog has no usable \"qingyun\" entry; the crowd stands on no map";
    }
    _map = mobile_load_benchmark::map_record(entry);
    for (int index = 0; index < tiers.size(); ++index) {
        co_await _tier(index, tiers.at(index));
        if (!self) co_return;
    }
    label->setText(QStringLiteral("交互测试完成 · %1 项\n未连接账号，不影响角色资产").arg(results.size()));
    _place();
    DiagnosticLine::write_text(COMPLETE_MARKER, QByteArray::number(results.size()));
    Q_EMIT run_ended();
    if (headless()) QCoreApplication::quit();
}

QCoro::Task<> mobile_interaction_benchmark::_tier(int index, int count)
{
    QPointer<mobile_interaction_benchmark> self(this);
    // The switch comes before the state is built and the crowd entered, while measuring is off, so
    // neither it nor the one-second wait shows up in the samples.
    if (index == LANDSCAPE_TIER) {
        if (GameMainWindow* window = GameApp::main_window()) display->enter(window);
        co_await FrameClock::instance().wait_ms(1000);
        if (!self) co_return;
    }
    _build_state();
    _enter_crowd(count);
    co_await _wait_entry();
    if (!self) co_return;
    co_await FrameClock::instance().wait_ms(500);
    if (!self) co_return;
    // Cleared after the waits, so frames spent loading are left out. _on_frame() kept last_frame
    // current meanwhile, so the first sample is one ordinary interval and not the whole pause.
    phase_frames.clear();
    measuring = true;
    co_await _pages();
    if (!self) co_return;
    co_await _panels();
    if (!self) co_return;
    if (index == LANDSCAPE_TIER) {
        co_await _chat();
        if (!self) co_return;
    }
    measuring = false;
    _record_tier();
    // Rewritten after each tier with all results so far, so a run that stops early keeps its
    // finished tiers.
    _write_results();
}

void mobile_interaction_benchmark::_build_state()
{
    fixture = QJsonDocument::fromJson(ui_fixture::DATA()).object();
    state = std::make_shared<GamePlayerState>(json::object(fixture, "character"));
    const QJsonObject game = stress_snapshot::game(json::object(fixture, "game"));
    state->apply_game_snapshot(GameSnapshot::from_json(game), stress_snapshot::section_hashes(game));
    connect(state.get(), &GamePlayerState::game_requested, this, &mobile_interaction_benchmark::_capture_intent);
    connect(state.get(), &GamePlayerState::social_requested, this, &mobile_interaction_benchmark::_capture_intent);
    GamePlayerState* model = state.get();
    // The lambda takes the raw pointer because a captured shared_ptr would be held by a connection
    // of the object it owns, and the state would never be freed. The pointer cannot dangle here,
    // since the connection ends with its sender.
    connect(model, &GamePlayerState::leaderboard_requested, this, [model](const QString& category, int page) {
        Q_EMIT model->leaderboard_received(stress_snapshot::leaderboard(category, page));
    });
    catalog =
        std::make_shared<GameMenuCatalog>(GameMenuCatalog::shared().live_copy(state->inventory, state->equipment));
    catalog->game = state->game;
}

void mobile_interaction_benchmark::_capture_intent(const QJsonObject& record)
{
    intents.append(record);
}

void mobile_interaction_benchmark::_enter_crowd(int count)
{
    actors = count;
    // Position i belongs to the actor with number i. While this list is empty, _on_frame() sends
    // no crowd updates.
    entered.clear();
    QJsonArray enter;
    for (int i = 0; i < count; ++i) {
        enter.append(synthetic_frames::entity(PREFIX, i));
        entered.append(synthetic_frames::entry_position(i));
    }
    // A snapshot replaces the stream's whole entity store, own id and map.
    _feed->apply({{"type", "snapshot"}, {"self", synthetic_frames::id(PREFIX, 0)}, {"map", _map}, {"enter", enter}});
}

// Gives up after 180 frames, about 3 s at the 60 fps cap. The caller is not told which way the
// wait ended, and the tier goes on regardless.
QCoro::Task<> mobile_interaction_benchmark::_wait_entry()
{
    QPointer<mobile_interaction_benchmark> self(this);
    for (int frame = 0; frame < ENTRY_FRAMES; ++frame) {
        co_await FrameClock::instance().wait_frames(1);
        if (!self || world->entry_ready()) co_return;
    }
}

void mobile_interaction_benchmark::_on_frame(double dt)
{
    const double now = benchmark_json::now_us();
    // A last_frame of 0 means there is no earlier tick to measure from, as at the start and right
    // after a picture.
    if (measuring && last_frame > 0.0) phase_frames.append((now - last_frame) / 1000.0);
    last_frame = now;
    if (entered.isEmpty()) return;
    clock += dt;
    elapsed += dt;
    // With ticks of 30 ms the fourth reaches 0.12 s and sends an update; the 0.02 s left over is
    // discarded, so updates never come closer together than 0.1 s of clock time. elapsed keeps the
    // full time.
    if (clock < UPDATE_SECONDS) return;
    clock = 0.0;
    ++sequence;
    _feed->apply(synthetic_frames::update_frame(PREFIX, entered.mid(0, actors), sequence, elapsed));
}

void mobile_interaction_benchmark::_begin(const QString& caption, const Action& action)
{
    label->setText(QStringLiteral("%1 个角色 · %2").arg(QString::number(actors), caption));
    _place();
    _step = caption;
    // The clock starts after the label is set and placed, which keeps that work out of the
    // synchronous time.
    _step_start = benchmark_json::now_us();
    action();
    _step_sync_ms = (benchmark_json::now_us() - _step_start) / 1000.0;
}

QCoro::Task<> mobile_interaction_benchmark::_settle()
{
    QPointer<mobile_interaction_benchmark> self(this);
    co_await FrameClock::instance().wait_frames(2);
    if (!self) co_return;
    // Counted from before the action, so it includes the synchronous part: 12 ms of action and 33
    // ms of waiting give 45.
    const double two_frames_ms = (benchmark_json::now_us() - _step_start) / 1000.0;
    // These frames are outside the step's own figures but still enter phase_frames while measuring
    // is on. The object count is taken after them.
    co_await FrameClock::instance().wait_frames(5);
    if (!self) co_return;
    _record({{"case", _step},
             {"actors", actors},
             {"sync_ms", _step_sync_ms},
             {"two_frames_ms", two_frames_ms},
             {"nodes", _node_count()}});
}

int mobile_interaction_benchmark::_node_count()
{
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The search is recursive and takes in layouts, timers and other QObjects besides widgets;
        // the 1 stands for the top widget itself.
        count += 1 + int(top->findChildren<QObject*>().size());
    }
    return count;
}

void mobile_interaction_benchmark::_record(QJsonObject record)
{
    record.insert("viewport", viewport());
    results.append(record);
    // Printed at once, while the file waits for the end of the tier, so a run cut short still
    // leaves its lines.
    DiagnosticLine::write(RECORD_MARKER, record);
}

void mobile_interaction_benchmark::_record_tier()
{
    // Percentiles need ascending order, and last() is the maximum only after sorting. Losing the
    // arrival order does no harm, as the next tier clears the list.
    std::sort(phase_frames.begin(), phase_frames.end());
    _record({{"case", "phase_frames"},
             {"actors", actors},
             {"p95_ms", load_samples::percentile(phase_frames, 0.95)},
             {"p99_ms", load_samples::percentile(phase_frames, 0.99)},
             {"max_ms", phase_frames.isEmpty() ? 0.0 : phase_frames.last()},
             {"samples", int(phase_frames.size())}});
}

void mobile_interaction_benchmark::_write_results() const
{
    const QString renderer = benchmark_json::renderer();
    const QJsonObject file{{"results", results}, {"intents", intents}, {"renderer", renderer}};
    if (!SafeFile::write(results_path(), benchmark_json::indented(QJsonDocument(file)))) {
        qCWarning(vt_ui) << "interaction.json could not be written; the results are only on standard output";
    }
}

void mobile_interaction_benchmark::_click(QAbstractButton* button)
{
    if (!button || !button->isEnabled()) return;
    // Emitting clicked() by hand does not change the checked state, so a checkable button is
    // toggled first and the signal carries the new value. A missing or disabled button is passed
    // over.
    if (button->isCheckable()) button->toggle();
    Q_EMIT button->clicked(button->isChecked());
}

QCoro::Task<> mobile_interaction_benchmark::_capture(const QString& kind)
{
    if (!pictures) co_return;
    QPointer<mobile_interaction_benchmark> self(this);
    // Sampling stops before the wait, because grabbing and encoding the picture would count as a
    // slow frame. It is switched on again at the end whatever it was before, so call this only
    // within the measured part of a tier.
    measuring = false;
    co_await FrameClock::instance().wait_frames(1);
    if (!self) co_return;
    if (!grab().save(picture_path(kind), "PNG")) qCWarning(vt_ui) << "the picture could not be saved:" << kind;
    // The interval that holds the capture is not sampled.
    last_frame = 0.0;
    measuring = true;
}
