// The floor the game's start-up and memory are compared with: a bare SDL2 window with the same
// renderer the game uses and a small Box2D world, stepped and drawn at 60 frames a second.
//   inkway_bare_sdl_box2d [FRAMES]
// Writes "First frame presented" to standard error after its first present, as the game does.

#include <SDL.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 60;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "E SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                        960, SDL_WINDOW_ALLOW_HIGHDPI);
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool offscreen = driver != nullptr && std::string_view(driver) == "offscreen";
  if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer =
      window == nullptr ? nullptr
                        : SDL_CreateRenderer(window, -1, offscreen ? SDL_RENDERER_SOFTWARE : 0);
  if (renderer == nullptr) {
    std::fprintf(stderr, "E SDL: %s\n", SDL_GetError());
    return 1;
  }

  b2World world(b2Vec2(0.f, -9.81f));
  b2BodyDef ground_def;
  b2Body* ground = world.CreateBody(&ground_def);
  b2PolygonShape floor;
  floor.SetAsBox(20.f, 0.5f);
  ground->CreateFixture(&floor, 0.f);
  std::vector<b2Body*> boxes;
  for (int i = 0; i < 20; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(-5.f + 0.5f * static_cast<float>(i), 2.f + static_cast<float>(i % 5));
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.2f, 0.2f);
    body->CreateFixture(&box, 1.f);
    boxes.push_back(body);
  }

  for (long frame = 0; frame < frames; ++frame) {
    const Uint64 start = SDL_GetTicks64();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) frame = frames;
    }
    world.Step(1.f / 60.f, 8, 3);
    SDL_SetRenderDrawColor(renderer, 240, 236, 226, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 40, 40, 40, 255);
    for (const b2Body* body : boxes) {
      const b2Vec2 p = body->GetPosition();
      const SDL_FRect rect{270.f + p.x * 48.f - 10.f, 700.f - p.y * 48.f - 10.f, 20.f, 20.f};
      SDL_RenderFillRectF(renderer, &rect);
    }
    SDL_RenderPresent(renderer);
    if (frame == 0) std::fputs("I First frame presented\n", stderr);
    const Uint64 spent = SDL_GetTicks64() - start;
    if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
