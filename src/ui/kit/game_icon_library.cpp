/*
 * Finds game pictures by category and id, and dresses buttons and rows with them. Pictures come
 * through `texture`, which keeps those it has read in a process-wide cache. `skill_button` builds
 * the art and the countdown the first time it meets a button and afterwards only updates those
 * children, found again by object name. The button's own caption stands in when there is no
 * picture.
 */
#include "ui/kit/game_icon_library.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "data/game_icon_paths.h"
#include "data/game_skill_catalog.h"
#include "ui/kit/game_cooldown_target.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/game_resize_hook.h"
#include "ui/text/game_outlined_label.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <cmath>

namespace {

constexpr int ART_INSET = 4;
constexpr int ROUND_ART_INSET = 10;
constexpr int TIMER_FONT_SIZE = 17;
constexpr int ROUND_TIMER_FONT_SIZE = 26;
constexpr int TIMER_OUTLINE = 5;

QHash<QString, QPixmap>& cache()
{
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

}  // namespace

QPixmap GameIconLibrary::texture(const QString& category, const QString& id)
{
    const QString key = GameIconPaths::key(category, id);
    const auto cached = cache().constFind(key);
    if (cached != cache().constEnd()) {
        return *cached;
    }
    const QString path = GameIconPaths::paths().value(key);
    if (path.isEmpty()) {
        return {};
    }
    const QImage image = ResourceFs::instance().read_image(path);
    // A failed read is not cached, so the next call tries the file again.
    if (image.isNull()) {
        return {};
    }
    const QPixmap picture = QPixmap::fromImage(image);
    cache().insert(key, picture);
    return picture;
}

QString GameIconLibrary::picture_id(const QJsonObject& record)
{
    const QString template_id = json::text(record, "template_id");
    // The record's own id counts only when `template_id` is empty, so records sharing a template
    // share its picture.
    return template_id.isEmpty() ? json::text(record, "id") : template_id;
}

QPixmap GameIconLibrary::item(const QJsonObject& record)
{
    const QString id = picture_id(record);
    if (json::text(record, "kind") == QLatin1String("skill_book")) {
        return texture(QStringLiteral("skills"), json::text(record, "skill_id", id));
    }
    const QPixmap picture = texture(QStringLiteral("items"), id);
    // An id without an item picture gets a second lookup among the skills; the result may still be
    // null.
    return picture.isNull() ? texture(QStringLiteral("skills"), id) : picture;
}

QWidget* GameIconLibrary::description_row(const QString& category, const QString& id, const QString& caption,
                                          int extent)
{
    // The row starts without a parent, so the caller must place or delete it; the picture and
    // label go with it.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ROW_SPACING);
    auto* picture = new GamePictureView(row);
    picture->setFixedSize(extent, extent);
    picture->set_picture(texture(category, id));
    layout->addWidget(picture, 0, Qt::AlignVCenter);
    auto* label = new QLabel(caption, row);
    // Markup in a caption is shown literally instead of being parsed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(ROW_FONT_SIZE);
    label->setFont(font);
    layout->addWidget(label, 1);
    return row;
}

void GameIconLibrary::skill_button(QAbstractButton* button, const QString& skill_id, double remaining_seconds)
{
    if (button == nullptr) {
        return;
    }
    // The art child marks a button as dressed, so repeated calls do not pile up more children.
    if (button->findChild<QWidget*>(ART_NAME, Qt::FindDirectChildrenOnly) == nullptr) {
        _dress(button);
    }
    auto* art = button->findChild<GamePictureView*>(ART_NAME, Qt::FindDirectChildrenOnly);
    auto* timer = button->findChild<GameOutlinedLabel*>(TIMER_NAME, Qt::FindDirectChildrenOnly);
    const QPixmap picture = texture(QStringLiteral("skills"), skill_id);
    if (art != nullptr) {
        art->set_picture(picture);
    }
    // Redressed with every world frame while a sweep runs: only what changed is written, so an
    // idle button is not repainted (and the HUD above the world view not grabbed again).
    const QString caption = picture.isNull() ? fallback_caption(skill_id, remaining_seconds) : QString();
    if (button->text() != caption) button->setText(caption);
    if (timer != nullptr) {
        timer->setText(cooldown_text(remaining_seconds));
        timer->raise();
    }
    // A cross-cast to an interface the button may also derive from: other buttons yield null and
    // simply get no sweep.
    if (auto* sweep = dynamic_cast<GameCooldownTarget*>(button)) {
        sweep->set_cooldown(_cooldown_ratio(skill_id, remaining_seconds));
    }
}

QString GameIconLibrary::fallback_caption(const QString& skill_id, double remaining_seconds)
{
    if (skill_id.isEmpty()) {
        return QStringLiteral("+");
    }
    // The cooldown number stands where the glyph would, so the glyph steps aside meanwhile.
    if (!cooldown_text(remaining_seconds).isEmpty()) {
        return {};
    }
    return json::text(GameSkillCatalog::shared().find_skill(skill_id), "glyph", QStringLiteral("?"));
}

QString GameIconLibrary::cooldown_text(double remaining_seconds)
{
    // Written as a negation so that NaN also gives no text, since comparing NaN with 0 is false.
    if (!(remaining_seconds > 0.0)) {
        return {};
    }
    // Tenths show below ten seconds and whole seconds, rounded up, from there: 3.24 gives "3.2"
    // and 12.1 gives "13".
    if (remaining_seconds < 10.0) {
        return QString::asprintf("%.1f", remaining_seconds);
    }
    return QString::number(checked_number::whole(std::ceil(remaining_seconds)));
}

void GameIconLibrary::_dress(QAbstractButton* button)
{
    // Read once, while dressing: the property must be set before the button's first `skill_button`
    // call, as later changes do not alter the shape, insets or font size.
    const bool round = button->property(CIRCULAR_MARK).toBool();
    auto* art = new GamePictureView(button);
    art->setObjectName(ART_NAME);
    art->set_circular(round);
    GameResizeHook::fill(art, round ? ROUND_ART_INSET : ART_INSET);
    art->show();
    auto* timer = new GameOutlinedLabel(button);
    timer->setObjectName(TIMER_NAME);
    // The countdown fills the whole button, so without this it would take the presses meant for
    // the button.
    timer->setAttribute(Qt::WA_TransparentForMouseEvents);
    timer->setAlignment(Qt::AlignCenter);
    timer->set_pixel_size(round ? ROUND_TIMER_FONT_SIZE : TIMER_FONT_SIZE);
    timer->set_colors(Qt::white, Qt::black, TIMER_OUTLINE);
    GameResizeHook::fill(timer, 0);
    timer->show();
}

double GameIconLibrary::_cooldown_ratio(const QString& skill_id, double remaining_seconds)
{
    const double full = json::number(GameSkillCatalog::shared().find_skill(skill_id), "cooldown");
    // With 3 s left of 12 the ratio is 0.25; a skill without a positive cooldown gives 0 instead
    // of a division by zero.
    return remaining_seconds > 0.0 && full > 0.0 ? remaining_seconds / full : 0.0;
}
