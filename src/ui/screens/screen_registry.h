#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

// The screens of the client by their paths ("scenes/auth/login", ...). A screen is made in
// two steps: an optional prepare that reads what it needs (data, decoded pictures) and may
// run on a loader thread, then create, which builds the widgets on the main thread.
class ScreenRegistry {
public:
    // Reports the share of the preparation done, 0..1. Safe to call from any thread.
    using Progress = std::function<void(double)>;
    // nullopt when the screen's files cannot be read.
    using Prepare = std::function<std::optional<QVariant>(const Progress& progress)>;
    // nullptr when what was read makes no screen.
    using Create = std::function<QWidget*(const QVariant& prepared)>;

    struct Factory {
        Create create;
        Prepare prepare;
    };

    // Dynamic property that names the path a screen was made from.
    static constexpr const char* PATH_PROPERTY = "screen_path";

    // Registers or replaces the screen of a path.
    void add(const QString& path, Create create, Prepare prepare = {});
    std::optional<Factory> find(const QString& path) const;

    // Prepares and creates on the calling thread, for the direct switches between screens.
    // nullptr for an unknown path or a screen that cannot be made.
    QWidget* build(const QString& path) const;
    // Creates from prepared data and marks the screen with its path.
    static QWidget* create(const Factory& factory, const QString& path, const QVariant& prepared);
    static QString path_of(const QWidget* screen);

private:
    QHash<QString, Factory> _factories;
};
