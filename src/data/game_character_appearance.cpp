/*
 * Builds the offered appearances from one art folder per id and finds one of them by id. Each call
 * of standard asks ResourceFs for the pictures again, so keep the list rather than calling it
 * repeatedly.
 */
#include "data/game_character_appearance.h"

#include "core/resource_fs.h"

namespace {

GameCharacterAppearance art_of(const QString& id, const QString& name)
{
    const QString folder = QStringLiteral("assets/characters/creation/") + id;
    GameCharacterAppearance record;
    record.appearance_id = id;
    record.display_name = name;
    record.portrait = ResourceFs::instance().read_image(folder + "/portrait.png");
    record.portrait_frames = GameFrameSet::load(folder + "/frames");
    return record;
}

}  // namespace

QList<std::optional<GameCharacterAppearance>> GameCharacterAppearance::standard()
{
    return {art_of(MALE, QStringLiteral("男修")), art_of(FEMALE, QStringLiteral("女修"))};
}

std::optional<GameCharacterAppearance> GameCharacterAppearance::find(
    const QList<std::optional<GameCharacterAppearance>>& records, const QString& appearance_id)
{
    for (const auto& record : records) {
        // The presence test must come first, because reading through an empty optional is
        // undefined behaviour.
        if (record && record->appearance_id == appearance_id) {
            return record;
        }
    }
    return std::nullopt;
}
