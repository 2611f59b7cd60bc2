#pragma once

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: one application for the whole run, and a way for one input
// to carry several messages.
namespace fuzz {

// Cuts an input into messages; a seed file writes it between two messages.
inline constexpr char MESSAGE_SEPARATOR[] = "\n--next--\n";

// The application (unless the target made one), the user data folder (a temporary one, so a
// target never touches the player's files), made once.
void ensure_application();
QByteArray bytes(const uint8_t* data, size_t size);
QList<QByteArray> messages(const uint8_t* data, size_t size);

}  // namespace fuzz
