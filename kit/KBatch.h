#pragma once
// Collects textured triangles and quads of one KGraphic and draws them in few renderer calls.
// Each primitive takes the texture's blit colour at the moment it is added; triangles also carry
// a colour per vertex that the blit colour tints.
#include <vector>

class KGraphic;

struct KBatchVertex {
    float x = 0, y = 0;        // destination
    float u = 0, v = 0;        // texture position in picture pixels
    float r = 1, g = 1, b = 1; // 0..1
};

class KBatch {
public:
    explicit KBatch(int vertexCapacity = 500);
    void allocateBuffer(int vertexCapacity);

    void beginBatch(KGraphic* texture);
    void blitTriangle(const KBatchVertex& a, const KBatchVertex& b, const KBatchVertex& c);
    // As KGraphic::blitArbitraryQuad.
    void blitArbitraryQuad(const float src[8], const float dst[8]);
    void endBatch();

private:
    struct Vertex {
        float x, y;
        unsigned char r, g, b, a;
        float u, v;
    };
    // A vertex as drawn: tinted, through the world matrix, the texture position still in pixels.
    Vertex makeVertex(float x, float y, float u, float v, float r, float g, float b, float a) const;
    void addVertex(float x, float y, float u, float v, float r, float g, float b, float a);
    // Adds the triangle cut at the picture's edges when the texture repeats or mirrors and the
    // triangle runs past them; false (nothing added) otherwise.
    bool addWrapped(const KBatchVertex* const* corners, float alpha);
    void flush();

    KGraphic* mTexture = nullptr;
    int mCapacity;
    std::vector<Vertex> mVertices;
};
