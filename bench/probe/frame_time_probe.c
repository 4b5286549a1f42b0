/* Preloaded into a process by bench_quality and bench/window_fps.sh: after every present it
   waits for the rasteriser to finish (glFinish) and notes the time; at exit it writes one line
   per frame, the frame's end in microseconds since the first, to the file named by
   RWD_FRAME_TIMES_OUT. Works with any build of the game (the earlier build included) without
   changing it, and with any other OpenGL program: it counts presents through SDL
   (SDL_GL_SwapWindow), GLX (glXSwapBuffers) and EGL (eglSwapBuffers), once each, since SDL's own
   present goes through one of the other two. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#define MAX_FRAMES 100000

static double stamps[MAX_FRAMES];
static int count = 0;
static __thread int presenting = 0; /* inside a present already being counted */

static double nowUs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

/* A present begins: true when it is the outermost one (the one that is counted). */
static int begin(void) {
  const int outer = !presenting;
  presenting = 1;
  return outer;
}

/* A present ends: the outermost one waits for the frame to be finished and notes the time. */
static void end(int outer) {
  static void (*finish)(void) = 0;
  if (!outer) return;
  if (!finish) finish = (void (*)(void))dlsym(RTLD_DEFAULT, "glFinish");
  if (finish) finish();
  if (count < MAX_FRAMES) stamps[count++] = nowUs();
  presenting = 0;
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*) = 0;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  const int outer = begin();
  if (real) real(window);
  end(outer);
}

void glXSwapBuffers(void* display, unsigned long drawable) {
  static void (*real)(void*, unsigned long) = 0;
  if (!real) real = (void (*)(void*, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
  const int outer = begin();
  if (real) real(display, drawable);
  end(outer);
}

unsigned int eglSwapBuffers(void* display, void* surface) {
  static unsigned int (*real)(void*, void*) = 0;
  if (!real) real = (unsigned int (*)(void*, void*))dlsym(RTLD_NEXT, "eglSwapBuffers");
  const int outer = begin();
  const unsigned int ok = real ? real(display, surface) : 0u;
  end(outer);
  return ok;
}

__attribute__((destructor)) static void writeStamps(void) {
  const char* path = getenv("RWD_FRAME_TIMES_OUT");
  if (!path || count == 0) return;
  FILE* f = fopen(path, "w");
  if (!f) return;
  for (int i = 0; i < count; ++i) fprintf(f, "%.1f\n", stamps[i] - stamps[0]);
  fclose(f);
}
