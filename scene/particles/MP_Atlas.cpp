/*
 * Stores an atlas's size and file name for its derived classes.
 */
#include "scene/particles/MP_Atlas.h"

MP_Atlas::MP_Atlas(int width, int height, const char* file) : width(width), height(height), fileName(file) {}
