/*
 * Holds the one shared factory that builds the achievements or titles widget, at first a plain
 * captioned panel; collection() returns a reference, so assigning through it changes what later
 * callers get.
 */
#include "features/character/character_growth_hooks.h"

#include <QLabel>
#include <QVBoxLayout>

character_growth_hooks::CollectionFactory& character_growth_hooks::collection()
{
    static CollectionFactory factory = [](const std::shared_ptr<GamePlayerState>&, bool titles) -> QWidget* {
        auto* panel = new QWidget;
        panel->setObjectName(titles ? "TitlesCollection" : "AchievementsCollection");
        auto* column = new QVBoxLayout(panel);
        auto* label = new QLabel(titles ? QStringLiteral("称号") : QStringLiteral("成就"), panel);
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
        return panel;
    };
    return factory;
}
