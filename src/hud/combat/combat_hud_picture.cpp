/*
 * Loads combat pictures by id and dresses buttons with them. dress gives a button two child
 * layers, a round picture below and an outlined timer label on top, and finds them again by object
 * name through art_of and timer_of, so no list of dressed buttons is needed. Loaded pictures are
 * shared by all callers through one cache.
 */
#include "hud/combat/combat_hud_picture.h"

#include "core/resource_fs.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/game_resize_hook.h"
#include "ui/text/game_outlined_label.h"

#include <QAbstractButton>
#include <QHash>
#include <QRegularExpression>

namespace {

QHash<QString, QPixmap>& cache()
{
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

// Ids become file names: nothing that could leave the folder.
bool plain_name(const QString& id)
{
    static const QRegularExpression NAME(QStringLiteral("^[a-z0-9_]+$"));
    return NAME.match(id).hasMatch();
}

void add_layers(QAbstractButton* button, int inset)
{
    auto* art = new GamePictureView(button);
    art->setObjectName(combat_hud_picture::ART_NAME);
    art->set_circular(true);
    GameResizeHook::fill(art, inset);
    // Over the face, under everything else the button carries.
    art->lower();
    art->show();
    auto* timer = new GameOutlinedLabel(button);
    timer->setObjectName(combat_hud_picture::TIMER_NAME);
    timer->setAttribute(Qt::WA_TransparentForMouseEvents);
    timer->setAlignment(Qt::AlignCenter);
    timer->set_pixel_size(combat_hud_picture::TIMER_SIZE);
    timer->set_colors(Qt::white, Qt::black, combat_hud_picture::TIMER_OUTLINE);
    GameResizeHook::fill(timer, 0);
    timer->show();
    timer->raise();
}

}  // namespace

QPixmap combat_hud_picture::load(const QString& id)
{
    if (!plain_name(id)) return {};
    const auto cached = cache().constFind(id);
    if (cached != cache().constEnd()) return *cached;
    const QImage image = ResourceFs::instance().read_image(QLatin1String(COMBAT_FOLDER) + id + QStringLiteral(".png"));
    // A failed read is not stored, so the next call tries again.
    if (image.isNull()) return {};
    const QPixmap picture = QPixmap::fromImage(image);
    cache().insert(id, picture);
    return picture;
}

void combat_hud_picture::dress(QAbstractButton* button, const QPixmap& picture, int inset, const QString& fallback)
{
    if (picture.isNull()) {
        // Deleted at once, not later, so art_of and timer_of answer null right away and the next
        // dress with a picture builds new layers.
        delete art_of(button);
        delete timer_of(button);
        if (!fallback.isEmpty()) button->setText(fallback);
        return;
    }
    // The inset counts only when the layers are made; dressing a dressed button changes just the
    // picture.
    if (art_of(button) == nullptr) add_layers(button, inset);
    art_of(button)->set_picture(picture);
    button->setText(QString());
}

GamePictureView* combat_hud_picture::art_of(const QAbstractButton* button)
{
    // Direct children only, so a layer inside a nested button is not taken for this button's own.
    return button->findChild<GamePictureView*>(ART_NAME, Qt::FindDirectChildrenOnly);
}

GameOutlinedLabel* combat_hud_picture::timer_of(const QAbstractButton* button)
{
    return button->findChild<GameOutlinedLabel*>(TIMER_NAME, Qt::FindDirectChildrenOnly);
}
