/* The bare SDL programs the game's start-up and window are compared with: plain C, SDL and its
 * image and font libraries only, nothing of the engine.
 *   bare_sdl start-headless         SDL started without video, one empty frame, exit: the floor
 *                                   of `deckhand --headless --script` with one frame.
 *   bare_sdl start-window           a 1280x720 window with the default renderer, one cleared
 *                                   frame presented, exit: the floor of `deckhand --frames 1`.
 *   bare_sdl replay FILE FRAMES     replays a frame the game wrote (window_bench game): the same
 *                                   textures loaded from the same files, the same triangles
 *                                   (batched as the game batches them: one call while the texture
 *                                   stays the same), the same texts rendered once; prints
 *                                   "fps N rss_kb N".
 *   bare_sdl paced FILE SECONDS RATE  the same frame in a loop paced at 60 Hz as the game's window
 *                                   is (vsync asked for, SDL_WaitEventTimeout between frames),
 *                                   presenting RATE times a second (60: every frame) for SECONDS;
 *                                   prints "cpu_pct N presented_fps N rss_kb N" (processor time of
 *                                   every thread, the renderer's included, over wall time).
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

/* The highest resident size the process has reached, not its present one. Linux reports ru_maxrss
   in kilobytes, which is what the printed rss_kb relies on. */
static long PeakRssKb(void) {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

/* Without the video subsystem there is no window or renderer; draining the event queue once stands
   for the empty frame. */
static int StartHeadless(void) {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_Quit();
  return 0;
}

/* Returns the window and hands the renderer back through the pointer. On failure it prints SDL's
   error and returns NULL, so callers need only check the window. */
static SDL_Window* OpenWindow(SDL_Renderer** renderer, int vsync) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return NULL;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return NULL;
  }
  *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  /* When no accelerated renderer can be made, the software one is taken, and it is asked for
     without vsync whatever the caller wanted. */
  if (!*renderer) *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!*renderer) {
    fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return NULL;
  }
  /* Geometry drawn without a texture takes its blend mode from the renderer, so translucent plain
     colours need this. Textures carry their own mode, set when they are loaded. */
  SDL_SetRenderDrawBlendMode(*renderer, SDL_BLENDMODE_BLEND);
  return window;
}

static int StartWindow(void) {
  SDL_Renderer* renderer = NULL;
  SDL_Window* window = OpenWindow(&renderer, 1);
  if (!window) return 1;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 13, 31, 51, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

/* One recorded draw: triangles on a texture (or none), or a text block. */
typedef struct {
  int texture; /* index into textures, -1: plain colour */
  SDL_Vertex* vertices;
  int vertexCount;
  int* indices;
  int indexCount;
  SDL_Texture* text; /* a text block instead of triangles */
  SDL_Rect textRect;
  SDL_Color textColor;
} Item;

typedef struct {
  SDL_Window* window;
  SDL_Renderer* renderer;
  SDL_Texture** textures;
  int textureCount;
  Item* items;
  int itemCount;
  float clear[4];
} Frame;

/* Joins `next` into `last` when both are triangles on the same texture, as the game's batch does. */
static int Join(Item* last, Item* next) {
  if (last->text || next->text || last->texture != next->texture) return 0;
  last->vertices = realloc(last->vertices, sizeof(SDL_Vertex) * (size_t)(last->vertexCount + next->vertexCount + 1));
  last->indices = realloc(last->indices, sizeof(int) * (size_t)(last->indexCount + next->indexCount + 1));
  memcpy(last->vertices + last->vertexCount, next->vertices, sizeof(SDL_Vertex) * (size_t)next->vertexCount);
  for (int i = 0; i < next->indexCount; ++i) last->indices[last->indexCount + i] = next->indices[i] + last->vertexCount;
  last->vertexCount += next->vertexCount;
  last->indexCount += next->indexCount;
  free(next->vertices);
  free(next->indices);
  return 1;
}

static int LoadFrame(const char* file, int vsync, Frame* frame) {
  FILE* in = fopen(file, "rb");
  if (!in) {
    fprintf(stderr, "bare_sdl: cannot open %s\n", file);
    return 1;
  }
  SDL_Renderer* renderer = NULL;
  SDL_Window* window = OpenWindow(&renderer, vsync);
  if (!window) return 1;
  if (TTF_Init() != 0) return 1;
  SDL_Texture** textures = NULL;
  int textureCount = 0;
  Item* items = NULL;
  int itemCount = 0, itemCap = 0;
  char font[4096] = "";
  char word[64];
  float clear[4] = {0, 0, 0, 1};
  while (fscanf(in, "%63s", word) == 1) {
    if (strcmp(word, "clear") == 0) {
      if (fscanf(in, "%f %f %f %f", &clear[0], &clear[1], &clear[2], &clear[3]) != 4) return 1;
    } else if (strcmp(word, "font") == 0) {
      if (fscanf(in, " %4095[^\n]", font) != 1) return 1;
    } else if (strcmp(word, "tex") == 0) {
      char path[4096];
      if (fscanf(in, " %4095[^\n]", path) != 1) return 1;
      SDL_Surface* s = IMG_Load(path);
      SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer, s) : NULL;
      if (s) SDL_FreeSurface(s);
      if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      }
      textures = realloc(textures, sizeof(SDL_Texture*) * (size_t)(textureCount + 1));
      textures[textureCount++] = t;
    } else if (strcmp(word, "geo") == 0 || strcmp(word, "text") == 0) {
      if (itemCount == itemCap) {
        itemCap = itemCap ? itemCap * 2 : 64;
        items = realloc(items, sizeof(Item) * (size_t)itemCap);
      }
      Item* it = &items[itemCount++];
      memset(it, 0, sizeof *it);
      if (word[0] == 'g') {
        if (fscanf(in, "%d %d %d", &it->texture, &it->vertexCount, &it->indexCount) != 3) return 1;
        it->vertices = malloc(sizeof(SDL_Vertex) * (size_t)(it->vertexCount ? it->vertexCount : 1));
        it->indices = malloc(sizeof(int) * (size_t)(it->indexCount ? it->indexCount : 1));
        for (int i = 0; i < it->vertexCount; ++i) {
          SDL_Vertex* v = &it->vertices[i];
          unsigned r, g, b, a;
          if (fscanf(in, "%f %f %u %u %u %u %f %f", &v->position.x, &v->position.y, &r, &g, &b, &a,
                     &v->tex_coord.x, &v->tex_coord.y) != 8)
            return 1;
          v->color.r = (Uint8)r;
          v->color.g = (Uint8)g;
          v->color.b = (Uint8)b;
          v->color.a = (Uint8)a;
        }
        for (int i = 0; i < it->indexCount; ++i) {
          if (fscanf(in, "%d", &it->indices[i]) != 1) return 1;
        }
        if (itemCount >= 2 && Join(&items[itemCount - 2], it)) --itemCount;
      } else {
        int size, bold, wrap, length;
        unsigned r, g, b, a;
        float x, y, w, h;
        if (fscanf(in, "%d %d %u %u %u %u %f %f %f %f %d %d ", &size, &bold, &r, &g, &b, &a, &x, &y, &w, &h, &wrap,
                   &length) != 12)
          return 1;
        char* text = malloc((size_t)length + 1);
        if (fread(text, 1, (size_t)length, in) != (size_t)length) return 1;
        text[length] = 0;
        it->texture = -1;
        TTF_Font* f = font[0] ? TTF_OpenFont(font, size > 0 ? size : 1) : NULL;
        if (f) {
          if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
          SDL_Color white = {255, 255, 255, 255};
          SDL_Surface* s = length == 0 ? NULL
                           : wrap      ? TTF_RenderUTF8_Blended_Wrapped(f, text, white, (Uint32)(w > 1 ? w : 1))
                                       : TTF_RenderUTF8_Blended(f, text, white);
          if (s) {
            it->text = SDL_CreateTextureFromSurface(renderer, s);
            /* Centred in its box, as most of the game's labels are. */
            it->textRect.w = s->w;
            it->textRect.h = s->h;
            it->textRect.x = (int)(x + (w - (float)s->w) / 2);
            it->textRect.y = (int)(y + (h - (float)s->h) / 2);
            SDL_FreeSurface(s);
          }
          TTF_CloseFont(f);
        }
        it->textColor.r = (Uint8)r;
        it->textColor.g = (Uint8)g;
        it->textColor.b = (Uint8)b;
        it->textColor.a = (Uint8)a;
        free(text);
      }
    } else {
      fprintf(stderr, "bare_sdl: unknown record '%s'\n", word);
      return 1;
    }
  }
  fclose(in);
  frame->window = window;
  frame->renderer = renderer;
  frame->textures = textures;
  frame->textureCount = textureCount;
  frame->items = items;
  frame->itemCount = itemCount;
  memcpy(frame->clear, clear, sizeof clear);
  return 0;
}

static void DrawFrame(const Frame* f) {
  SDL_Renderer* renderer = f->renderer;
  SDL_SetRenderDrawColor(renderer, (Uint8)(f->clear[0] * 255), (Uint8)(f->clear[1] * 255), (Uint8)(f->clear[2] * 255),
                         (Uint8)(f->clear[3] * 255));
  SDL_RenderClear(renderer);
  for (int i = 0; i < f->itemCount; ++i) {
    Item* it = &f->items[i];
    if (it->text) {
      SDL_SetTextureColorMod(it->text, it->textColor.r, it->textColor.g, it->textColor.b);
      SDL_SetTextureAlphaMod(it->text, it->textColor.a);
      SDL_RenderCopy(renderer, it->text, NULL, &it->textRect);
    } else if (it->indexCount > 0) {
      SDL_Texture* t = it->texture >= 0 && it->texture < f->textureCount ? f->textures[it->texture] : NULL;
      SDL_RenderGeometry(renderer, t, it->vertices, it->vertexCount, it->indices, it->indexCount);
    }
  }
  SDL_RenderPresent(renderer);
}

static double CpuSeconds(void) {
  struct timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static double Seconds(void) { return (double)SDL_GetPerformanceCounter() / (double)SDL_GetPerformanceFrequency(); }

static int Replay(const char* file, int frames) {
  Frame f;
  if (LoadFrame(file, 0, &f) != 0) return 1;
  Uint64 start = 0;
  const int warm = 30;
  for (int frame = 0; frame < warm + frames; ++frame) {
    if (frame == warm) start = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    DrawFrame(&f);
  }
  double seconds = (double)(SDL_GetPerformanceCounter() - start) / (double)SDL_GetPerformanceFrequency();
  printf("fps %.2f rss_kb %ld\n", frames / seconds, PeakRssKb());
  TTF_Quit();
  SDL_Quit();
  return 0;
}

static int Paced(const char* file, double seconds, double rate) {
  Frame f;
  if (LoadFrame(file, 1, &f) != 0) return 1;
  DrawFrame(&f); /* the first frame, not counted */
  const double tick = 1.0 / 60;
  double begin = Seconds(), cpuBegin = CpuSeconds(), due = 0;
  long presented = 0;
  for (long k = 1;; ++k) {
    double next = begin + (double)k * tick;
    if (next - begin > seconds) break;
    SDL_Event e;
    for (double now = Seconds(); now < next; now = Seconds()) {
      int ms = (int)((next - now) * 1000);
      if (SDL_WaitEventTimeout(&e, ms > 0 ? ms : 1)) {
        while (SDL_PollEvent(&e)) {
        }
      }
    }
    due += rate * tick;
    if (due >= 1) {
      due -= 1;
      DrawFrame(&f);
      ++presented;
    }
  }
  double wall = Seconds() - begin, cpu = CpuSeconds() - cpuBegin;
  printf("cpu_pct %.2f presented_fps %.2f rss_kb %ld\n", 100 * cpu / wall, (double)presented / wall, PeakRssKb());
  TTF_Quit();
  SDL_Quit();
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 2 && strcmp(argv[1], "start-headless") == 0) return StartHeadless();
  if (argc >= 2 && strcmp(argv[1], "start-window") == 0) return StartWindow();
  if (argc >= 4 && strcmp(argv[1], "replay") == 0) return Replay(argv[2], atoi(argv[3]));
  if (argc >= 5 && strcmp(argv[1], "paced") == 0) return Paced(argv[2], atof(argv[3]), atof(argv[4]));
  fprintf(stderr, "usage: bare_sdl start-headless | start-window | replay FILE FRAMES | paced FILE SECONDS RATE\n");
  return 2;
}
