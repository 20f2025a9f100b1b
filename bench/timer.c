/* Times two commands in alternating pairs, so that whatever else the
 * machine does at a moment weighs on both alike:
 *
 *   timer PAIRS OUTPUT_A COMMAND_A [ARG...] -- OUTPUT_B COMMAND_B [ARG...]
 *
 * or one command alone, printing its least and median wall time:
 *
 *   timer REPEATS OUTPUT COMMAND [ARG...]
 *
 * Each run's standard input is /dev/null and its standard output goes to
 * its OUTPUT, created or emptied before every run, so that the shell's
 * redirection is not part of the time.  Prints one line of numbers:
 *
 *   least_a median_a least_b median_b wall_ratio cpu_a cpu_b cpu_ratio peak_a peak_b
 *
 * Times are microseconds.  least is the run least disturbed by the rest of
 * the machine; median the middle one.  wall_ratio and cpu_ratio are the
 * medians of the pairs' own ratios A/B, of the wall time and of the CPU
 * time (user and system) of the run; cpu_a and cpu_b are median CPU times.
 * peak is the most resident memory either run reached, in kilobytes. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

struct run {
  double wall_us;
  double cpu_us;
  long peak_kb;
};

static double now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

static double seconds_us(struct timeval t) { return (double)t.tv_sec * 1e6 + (double)t.tv_usec; }

static int by_value(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static double median(double* values, int count) {
  qsort(values, (size_t)count, sizeof(double), by_value);
  return values[count / 2];
}

/* One run; false when it could not be started or did not exit with 0. */
static int run_once(char** command, const char* output, struct run* result) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  double start = now_us();
  pid_t child;
  int failed = posix_spawnp(&child, command[0], &actions, NULL, command, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return 0;
  int status;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) != child) return 0;
  result->wall_us = now_us() - start;
  result->cpu_us = seconds_us(usage.ru_utime) + seconds_us(usage.ru_stime);
  result->peak_kb = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct side {
  const char* output;
  char** command;
  double* wall;
  double* cpu;
  long peak_kb;
};

static int run_side(struct side* side, int index) {
  struct run result;
  if (!run_once(side->command, side->output, &result)) {
    fprintf(stderr, "timer: %s failed\n", side->command[0]);
    return 0;
  }
  side->wall[index] = result.wall_us;
  side->cpu[index] = result.cpu_us;
  if (result.peak_kb > side->peak_kb) side->peak_kb = result.peak_kb;
  return 1;
}

static double least(const double* values, int count) {
  double result = values[0];
  for (int i = 1; i < count; ++i)
    if (values[i] < result) result = values[i];
  return result;
}

static int time_alone(int repeats, char** argv) {
  double* wall = malloc(sizeof(double) * (size_t)repeats * 2);
  if (wall == NULL) return 2;
  struct side alone = {argv[2], argv + 3, wall, wall + repeats, 0};
  for (int i = 0; i < repeats; ++i)
    if (!run_side(&alone, i)) return 1;
  printf("%.1f %.1f\n", least(wall, repeats), median(wall, repeats));
  free(wall);
  return 0;
}

int main(int argc, char** argv) {
  int split = 0;
  for (int i = 1; i < argc; ++i)
    if (strcmp(argv[i], "--") == 0) split = i;
  if (split == 0 && argc >= 4) {
    int repeats = atoi(argv[1]);
    return time_alone(repeats < 1 ? 1 : repeats, argv);
  }
  if (argc < 7 || split < 4 || argc - split < 3) {
    fprintf(stderr,
            "usage: timer PAIRS OUTPUT_A COMMAND_A [ARG...] -- OUTPUT_B COMMAND_B [ARG...]\n");
    return 2;
  }
  int pairs = atoi(argv[1]);
  if (pairs < 1) pairs = 1;
  argv[split] = NULL;
  double* values = malloc(sizeof(double) * (size_t)pairs * 6);
  if (values == NULL) return 2;
  struct side a = {argv[2], argv + 3, values, values + pairs, 0};
  struct side b = {argv[split + 1], argv + split + 2, values + 2 * pairs, values + 3 * pairs, 0};
  double* wall_ratio = values + 4 * pairs;
  double* cpu_ratio = values + 5 * pairs;
  for (int i = 0; i < pairs; ++i) {
    /* Which side goes first alternates too, so that neither always runs
     * on a cache the other warmed. */
    int ok = i % 2 == 0 ? run_side(&a, i) && run_side(&b, i) : run_side(&b, i) && run_side(&a, i);
    if (!ok) return 1;
    wall_ratio[i] = a.wall[i] / b.wall[i];
    cpu_ratio[i] = b.cpu[i] > 0 ? a.cpu[i] / b.cpu[i] : 0;
  }
  double least_a = least(a.wall, pairs), least_b = least(b.wall, pairs);
  printf("%.1f %.1f %.1f %.1f %.3f %.1f %.1f %.3f %ld %ld\n", least_a, median(a.wall, pairs),
         least_b, median(b.wall, pairs), median(wall_ratio, pairs), median(a.cpu, pairs),
         median(b.cpu, pairs), median(cpu_ratio, pairs), a.peak_kb, b.peak_kb);
  free(values);
  return 0;
}
