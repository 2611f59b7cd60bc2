/*
 * Maps paths to factories and runs their two steps in order, stamping each created screen with its
 * path so path_of can read it back.
 */
#include "ui/screens/screen_registry.h"

void ScreenRegistry::add(const QString& path, Create create, Prepare prepare)
{
    _factories.insert(path, Factory{std::move(create), std::move(prepare)});
}

std::optional<ScreenRegistry::Factory> ScreenRegistry::find(const QString& path) const
{
    const auto found = _factories.constFind(path);
    if (found == _factories.cend()) {
        return std::nullopt;
    }
    // Returns a copy, so replacing the path's entry later does not affect a load already holding
    // it.
    return *found;
}

QWidget* ScreenRegistry::build(const QString& path) const
{
    const std::optional<Factory> factory = find(path);
    if (!factory) {
        return nullptr;
    }
    // Starts as an engaged but invalid QVariant: a screen without a prepare step still gets
    // created, while nullopt from prepare stops the build.
    std::optional<QVariant> prepared = QVariant();
    if (factory->prepare) {
        prepared = factory->prepare([](double) {});
    }
    return prepared ? create(*factory, path, *prepared) : nullptr;
}

QWidget* ScreenRegistry::create(const Factory& factory, const QString& path, const QVariant& prepared)
{
    QWidget* screen = factory.create ? factory.create(prepared) : nullptr;
    if (screen) {
        screen->setProperty(PATH_PROPERTY, path);
    }
    return screen;
}

QString ScreenRegistry::path_of(const QWidget* screen)
{
    return screen ? screen->property(PATH_PROPERTY).toString() : QString();
}
