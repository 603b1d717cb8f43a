/* Runs commands alternately, each RUNS times, and prints for each the median and the fastest
 * wall time and the median CPU time (user + system, of the process alone) in microseconds.
 * Standard output and standard error of the commands go to /dev/null.
 *   spawn_timer RUNS [-r FILE] COMMAND ARGS... [-- [-r FILE] COMMAND ARGS...]...
 * "-r FILE" removes FILE before each run of that command (a report file that would grow). */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

enum { kMaxCommands = 8 };

static int compare(const void* a, const void* b) {
  const long x = *(const long*)a, y = *(const long*)b;
  return (x > y) - (x < y);
}

static long median(long* values, int count) {
  qsort(values, (size_t)count, sizeof *values, compare);
  return values[(count - 1) / 2];
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: spawn_timer RUNS [-r FILE] COMMAND ARGS... [-- ...]\n");
    return 2;
  }
  const int runs = atoi(argv[1]);
  char** commands[kMaxCommands];
  const char* remove_first[kMaxCommands] = {0};
  int count = 0;
  for (int i = 2; i < argc && count < kMaxCommands;) {
    if (strcmp(argv[i], "-r") == 0 && i + 2 < argc) {
      remove_first[count] = argv[i + 1];
      i += 2;
    }
    commands[count++] = &argv[i];
    while (i < argc && strcmp(argv[i], "--") != 0) ++i;
    if (i < argc) argv[i++] = NULL;
  }
  if (runs < 1 || count == 0) return 2;
  long* wall = calloc((size_t)(runs * count), sizeof(long));
  long* cpu = calloc((size_t)(runs * count), sizeof(long));
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  for (int run = 0; run < runs; ++run) {
    for (int c = 0; c < count; ++c) {
      if (remove_first[c]) unlink(remove_first[c]);
      struct timespec start, end;
      struct rusage usage;
      int status;
      pid_t pid;
      clock_gettime(CLOCK_MONOTONIC, &start);
      if (posix_spawn(&pid, commands[c][0], &quiet, NULL, commands[c], environ) != 0) {
        fprintf(stderr, "cannot run %s\n", commands[c][0]);
        return 1;
      }
      wait4(pid, &status, 0, &usage);
      clock_gettime(CLOCK_MONOTONIC, &end);
      wall[c * runs + run] =
          (end.tv_sec - start.tv_sec) * 1000000L + (end.tv_nsec - start.tv_nsec) / 1000;
      cpu[c * runs + run] = usage.ru_utime.tv_sec * 1000000L + usage.ru_utime.tv_usec +
                            usage.ru_stime.tv_sec * 1000000L + usage.ru_stime.tv_usec;
    }
  }
  for (int c = 0; c < count; ++c) {
    long* w = &wall[c * runs];
    const long wall_median = median(w, runs);
    printf("%ld %ld %ld\n", wall_median, w[0], median(&cpu[c * runs], runs));
  }
  return 0;
}
