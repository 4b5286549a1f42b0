/* Preloaded into a game process by bench_quality: after every present it waits for the
   rasteriser to finish (glFinish) and notes the time; at exit it writes one line per frame, the
   frame's end in microseconds since the first, to the file named by RWD_FRAME_TIMES_OUT. Works
   with any build of the game (the earlier build included) without changing it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#define MAX_FRAMES 100000

static double stamps[MAX_FRAMES];
static int count = 0;

static double nowUs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*) = 0;
  static void (*finish)(void) = 0;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  if (!finish) finish = (void (*)(void))dlsym(RTLD_DEFAULT, "glFinish");
  real(window);
  if (finish) finish();
  if (count < MAX_FRAMES) stamps[count++] = nowUs();
}

__attribute__((destructor)) static void writeStamps(void) {
  const char* path = getenv("RWD_FRAME_TIMES_OUT");
  if (!path || count == 0) return;
  FILE* f = fopen(path, "w");
  if (!f) return;
  for (int i = 0; i < count; ++i) fprintf(f, "%.1f\n", stamps[i] - stamps[0]);
  fclose(f);
}
