#pragma once
// The particle library: particle files, emitters, texture atlases and the lists of particle quads
// to draw, reached through the Particles_ functions below and nothing else. One process-wide
// library, used from one thread. Emitter ids and file handles start at 1; 0 names nothing, and
// every function treats an id or handle that names nothing as a request to do nothing (the
// queries then answer 0, false, null or an empty text). No emitter id is given twice while any
// emitter is loaded; once the last one is unloaded the library starts afresh, with ids, keys and
// atlases from the beginning.
//
// The library reads particle files by the path it is given (particles/FORMAT.md), never writes a
// file and never changes the current folder. Positions are pixels, times milliseconds.
#include <cstdint>

// What Particles_FindFirst and Particles_FindNext fill in; the search goes on from `next`.
struct ParticlesFindRecord {
    int32_t file;
    int32_t next;
    int32_t emitter; // non-zero when the item found is an emitter, 0 for a folder
    int32_t mode;
    int32_t reserved[2];
};

struct ParticlesPoint {
    float x;
    float y;
};

// One list of particles to draw, all in one atlas and one blending.
struct ParticlesRenderedList {
    int32_t count;
    int32_t atlas;
    bool intense; // additive blending
};

struct ParticlesCorner {
    float x;
    float y;
    float u; // 0 to 1 over the atlas
    float v;
};

// A particle as four corners in cyclic order (draw it as triangles 0-1-3 and 1-2-3) and its
// colour, 32-bit ARGB with alpha in the top byte.
struct ParticlesQuad {
    ParticlesCorner corners[4];
    uint32_t color;
};

enum ParticlesAtlasChangeType : int32_t {
    kParticlesNewAtlas = 0,
    kParticlesDeleteAtlas = 1,
    kParticlesLoadTexture = 2,
    kParticlesCleanRectangle = 3,
};

// One step of atlas building. A new atlas has no file (the atlas starts transparent); a texture to
// load names its file in the textures folder, to be scaled into the rectangle. This library
// delivers no texture bytes: `data` is always null and `length` 0.
struct ParticlesAtlasChange {
    int32_t type;
    int32_t atlas;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    const char* file;
    int32_t length;
    const uint8_t* data;
};

// Atlas settings for later atlas building: the clever mode lets later builds use the free room
// of atlases made by earlier ones; the starting scale (0.01 to 1) is the first scale tried for a
// texture.
void Particles_SetCleverModeForAtlas(int on);
void Particles_SetStartingScaleForAtlas(float scale);

// Files: a handle, or 0 when the file cannot be read, is over 1 MiB or has no known header.
int Particles_OpenFile(const char* path);
const char* Particles_GetFileName(int file);
bool Particles_HasTextures(int file);        // always false: textures are files of their own
int Particles_GetStaticAtlasCount(int file); // always 0: atlases are built at run time
bool Particles_SetCurrentFolder(int file, const char* folder); // "" and ".." name the top folder
const char* Particles_FindFirst(int file, ParticlesFindRecord* record,
                                int mode); // mode 1 emitters, 2 folders
const char* Particles_FindNext(int file, ParticlesFindRecord* record);
void Particles_CloseFile(int file);
void Particles_CloseAllFiles();

// Emitters. Loading and duplicating give a new id; a duplicate shares its template's key and name
// and starts with its modes, position and particles.
int Particles_LoadEmitter(int file, const char* name);
int Particles_DuplicateEmitter(int id);
void Particles_UnloadEmitter(int id);
const char* Particles_GetEmitterName(int id);
int Particles_GetEmitterID(int id);
void Particles_GetEmitterPosition(int id, ParticlesPoint* position);
// In position mode 1 the live particles move with the emitter; in mode 0 they stay.
void Particles_SetEmitterPosition(int id, const ParticlesPoint* position);
void Particles_SetEmitterPositionMode(int id, int mode);
int Particles_GetEmitterPositionMode(int id);
// In direction mode 1 each particle is drawn turned to the way it moves.
void Particles_SetEmitterDirectionMode(int id, int mode);
// 0: one cycle, then finished; 1: looped; 2: one cycle, then the emitter stays alive and empty.
void Particles_SetLoopMode(int id, int mode);
void Particles_SetInterpolationMode(int id, bool on);
bool Particles_IsInterpolationMode(int id);
double Particles_GetUpdateTime(int id);

// Start, intervals and stopping. Every emitter has a first interval: its start, with its prewarm
// already run. Putting an emitter back keeps its position, its modes and its interrupt flag.
bool Particles_IsInterval1(int id);
void Particles_EmitterToInterval1(int id, const char* name); // the start is kept in memory under the name
void Particles_Restart(int id);
bool Particles_InInterval(int id);
void Particles_Stop(int id);
void Particles_SetInterrupt(int id, bool on); // no new particles; the emitter finishes when the last one dies
bool Particles_IsInterrupt(int id);
// Advances the emitter; false once it has finished (and on every later call until it is put back).
bool Particles_Update(int id, double ms);

// Atlases: places the textures of the given emitters (or of every loaded emitter), then hands the
// changes out one by one; Particles_GetNextAtlasChange answers -1 while it delivered one.
// The result is the smallest scale a texture got.
float Particles_CreateAtlasesForEmitters(int width, int height, int count, const int* ids, int step,
                                         float scaleStep);
float Particles_CreateAtlases(int width, int height, int step, float scaleStep);
int Particles_GetNextAtlasChange(ParticlesAtlasChange* change);

// Drawing: one list per emitter (count 0 when there is nothing to draw), then its quads one by one.
void Particles_CreateFirstRenderedParticlesList(int id, ParticlesRenderedList* list);
void Particles_CreateNextRenderedParticlesList(ParticlesRenderedList* list);
bool Particles_GetNextParticleVertexes(ParticlesQuad* quad);
