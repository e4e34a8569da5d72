#include "engine/render/PieceDrawing.h"

#include <SDL.h>
#include <string_view>
#include <vector>

namespace sd {
namespace {

// Two triangles a quad, split as the renderer splits its own copies.
void pushQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, Vector2 p0, Vector2 p1,
              Vector2 uv0, Vector2 uv1, SDL_Color color) {
    const int first = int(vertices.size());
    vertices.push_back({{p0.x, p0.y}, color, {uv0.x, uv0.y}});
    vertices.push_back({{p1.x, p0.y}, color, {uv1.x, uv0.y}});
    vertices.push_back({{p0.x, p1.y}, color, {uv0.x, uv1.y}});
    vertices.push_back({{p1.x, p1.y}, color, {uv1.x, uv1.y}});
    for (int i : {0, 1, 2, 1, 2, 3})
        indices.push_back(first + i);
}

} // namespace

bool drawsTextureParts(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) != "software";
}

void drawPieces(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<ImagePiece>& pieces,
                Rect whole, bool flipX, bool flipY, Rgba tint, bool opaque, Rect visible) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const PieceQuads quads = pieceQuads(pieces, whole, {float(tw), float(th)}, flipX, flipY, tint, visible);
    // The vertices carry the tint.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Kept between calls: a frame draws many pieces.
    static thread_local std::vector<SDL_Vertex> vertices;
    static thread_local std::vector<int> indices;
    auto flush = [&](SDL_Texture* with) {
        if (!indices.empty())
            SDL_RenderGeometry(renderer, with, vertices.data(), int(vertices.size()), indices.data(),
                               int(indices.size()));
        vertices.clear();
        indices.clear();
    };
    if (!quads.textured.empty()) {
        const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
        for (const PieceQuads::Textured& q : quads.textured)
            pushQuad(vertices, indices, q.topLeft.position, q.bottomRight.position, q.topLeft.uv,
                     q.bottomRight.uv, color);
        // Blending an opaque pixel gives that pixel: leaving it out spares a software renderer reading the
        // screen.
        const bool replace = opaque && tint.a == 255;
        if (replace) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        flush(texture);
        if (replace) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // Opaque fills replace what is under them, as blending them would; translucent ones blend.
    for (bool opaqueFills : {true, false}) {
        for (const PieceQuads::Plain& q : quads.plain)
            if ((q.color.a == 255) == opaqueFills)
                pushQuad(vertices, indices, q.topLeft, q.bottomRight, {}, {},
                         {q.color.r, q.color.g, q.color.b, q.color.a});
        SDL_SetRenderDrawBlendMode(renderer, opaqueFills ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        flush(nullptr);
    }
}

} // namespace sd
