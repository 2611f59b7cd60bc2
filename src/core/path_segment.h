#pragma once

#include <QString>

// Ids the client puts into a request path as one segment.
namespace path_segment {

// True for an id that stays a single path segment once percent-encoded: "." and ".." survive
// encoding and would climb the path, and control characters have no place in an id.
bool is_single(const QString& id);

}  // namespace path_segment
