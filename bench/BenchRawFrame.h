#pragma once
// The raw side of the frame benchmarks: the texture copies of a frame planned once (source and
// target rectangles, colour and alpha, blend mode) and the particle quads of the trail emitters,
// drawn with SDL directly, each texture's state set only where it changes, as a hand-written
// loop would.
#include "kit/KGraphic.h"
#include "media/EmberImage.h"
#include "particles/Particles.h"
#include "scene/particles/MP_Emitter.h"

#include <SDL.h>

#include <map>
#include <vector>

namespace bench {

class RawFrame {
public:
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_Rect dst;
        SDL_Color mod;
        SDL_BlendMode blend;
    };

    void Add(Ember::EmberImage* image, SDL_Rect src, SDL_Rect dst, SDL_Color mod = {255, 255, 255, 255},
             SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        if (image == nullptr || image->GetTexture() == nullptr) return;
        // A picture without transparency is copied without blending, as the engine copies it.
        if (blend == SDL_BLENDMODE_BLEND && mod.a == 255 && image->GetTexture()->isOpaque())
            blend = SDL_BLENDMODE_NONE;
        copies.push_back(Copy{image->GetTexture()->texture(), src, dst, mod, blend});
    }
    void AddWhole(Ember::EmberImage* image, int x, int y, SDL_Color mod = {255, 255, 255, 255},
                  SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        if (image == nullptr) return;
        Add(image, {0, 0, image->GetWidth(), image->GetHeight()}, {x, y, image->GetWidth(), image->GetHeight()},
            mod, blend);
    }

    // Every texture starts plain, before timing.
    void Prepare(SDL_Renderer* renderer) {
        SDL_RenderSetClipRect(renderer, nullptr);
        for (const Copy& c : copies) {
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            state[c.texture] = State{SDL_Color{255, 255, 255, 255}, SDL_BLENDMODE_BLEND};
        }
    }

    // The copies in order, then each trail's particles in one geometry call.
    void Draw(SDL_Renderer* renderer, const std::vector<MP_Emitter*>& trails, SDL_Texture* particles) {
        for (const Copy& c : copies) {
            State& set = state[c.texture];
            if (set.mod.r != c.mod.r || set.mod.g != c.mod.g || set.mod.b != c.mod.b) {
                SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
                set.mod.r = c.mod.r, set.mod.g = c.mod.g, set.mod.b = c.mod.b;
            }
            if (set.mod.a != c.mod.a) {
                SDL_SetTextureAlphaMod(c.texture, c.mod.a);
                set.mod.a = c.mod.a;
            }
            if (set.blend != c.blend) {
                SDL_SetTextureBlendMode(c.texture, c.blend);
                set.blend = c.blend;
            }
            SDL_RenderCopy(renderer, c.texture, &c.src, &c.dst);
        }
        SDL_SetTextureColorMod(particles, 255, 255, 255);
        SDL_SetTextureAlphaMod(particles, 255);
        for (MP_Emitter* e : trails) {
            ParticlesRenderedList list;
            Particles_CreateFirstRenderedParticlesList(e->GetId(), &list);
            vertices.clear();
            indices.clear();
            ParticlesQuad quad;
            for (int i = 0; i < list.count && Particles_GetNextParticleVertexes(&quad); ++i) {
                const SDL_Color c{static_cast<Uint8>(quad.color >> 16), static_cast<Uint8>(quad.color >> 8),
                                  static_cast<Uint8>(quad.color), static_cast<Uint8>(quad.color >> 24)};
                for (int corner : {0, 1, 3, 1, 2, 3})
                    indices.push_back(static_cast<int>(vertices.size()) + corner);
                for (const ParticlesCorner& k : quad.corners)
                    vertices.push_back(SDL_Vertex{{k.x, k.y}, c, {k.u, k.v}});
            }
            SDL_SetTextureBlendMode(particles, list.intense ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, particles, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
        }
        SDL_RenderFlush(renderer);
    }

    std::vector<Copy> copies;

private:
    struct State {
        SDL_Color mod;
        SDL_BlendMode blend;
    };
    std::map<SDL_Texture*, State> state;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

} // namespace bench
