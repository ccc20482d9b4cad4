// What the simulated networks advertise: the game's own features, so that a player who
// watches an advert learns about something in this game.
#pragma once

namespace HouseAdverts {
// Gives the current runtime's ad simulator the game's adverts.
void Install();
}  // namespace HouseAdverts
