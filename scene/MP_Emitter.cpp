/*
 * Defines the emitter's virtual destructor, its one member function kept out of the header.
 */
#include "scene/MP_Emitter.h"

MP_Emitter::~MP_Emitter() = default;
