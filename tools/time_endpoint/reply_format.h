// The reply the game expects: the UTC date and time of day as "YYYY-MM-DD/HH:MM:SS"
// (zero-padded, so that the joined date parts grow with every day).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/time.h"

namespace time_endpoint {

std::string FormatReply(engine::Micros utc);
// Reads the same form back (used by the --at flag); nullopt for anything else.
std::optional<engine::Micros> ParseReplyInstant(std::string_view text);

}  // namespace time_endpoint
