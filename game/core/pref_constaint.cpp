// Keys are header constants; this unit keeps the module a library.
#include "game/core/pref_constaint.h"
