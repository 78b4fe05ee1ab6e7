/*
 * Defines every listed picture and sound accessor, each returning null.
 */
#include "resources.h"

// Placeholder accessors: nothing loads yet.
namespace Res {
#define METRIVO_DEFINE_PICTURE(name) core::Picture *name() { return nullptr; }
#define METRIVO_DEFINE_SOUND(name) core::Sound *name() { return nullptr; }
METRIVO_PICTURES(METRIVO_DEFINE_PICTURE)
METRIVO_SOUNDS(METRIVO_DEFINE_SOUND)
}
