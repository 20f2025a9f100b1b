/* Runs a command several times and prints the least and the median wall
 * time in microseconds:
 *
 *   timer REPEATS OUTPUT COMMAND [ARG...]
 *
 * Standard input is /dev/null; standard output goes to OUTPUT, created or
 * emptied before every run, so that the shell's redirection is not part of
 * the time.  The least time is the one least disturbed by the rest of the
 * machine; the median shows how steady the runs were. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

static int by_value(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

/* One run; its wall time, or a negative value when it failed. */
static double run_once(char** command, const char* output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  double start = now_us();
  pid_t child;
  int failed = posix_spawnp(&child, command[0], &actions, NULL, command, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status;
  if (waitpid(child, &status, 0) != child) return -1;
  double elapsed = now_us() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return elapsed;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: timer REPEATS OUTPUT COMMAND [ARG...]\n");
    return 2;
  }
  int repeats = atoi(argv[1]);
  if (repeats < 1) repeats = 1;
  double* times = malloc(sizeof(double) * (size_t)repeats);
  if (times == NULL) return 2;
  for (int i = 0; i < repeats; ++i) {
    times[i] = run_once(argv + 3, argv[2]);
    if (times[i] < 0) {
      fprintf(stderr, "timer: %s failed\n", argv[3]);
      return 1;
    }
  }
  qsort(times, (size_t)repeats, sizeof(double), by_value);
  printf("%.1f %.1f\n", times[0], times[repeats / 2]);
  free(times);
  return 0;
}
