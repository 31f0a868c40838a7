/* Acts at a precise moment of a practice click log and says when that was on the log's clock.
 *
 *   logwatch LOG COUNT PATTERN TIMEOUT_S CMD...
 *
 * Polls LOG every millisecond. Lines already in it are skipped; once COUNT new lines containing
 * PATTERN have been read, CMD runs (and is waited for). The log's first field is the writer's
 * own millisecond clock; every new line read at once gives an upper bound of the offset from
 * that clock to ours (CLOCK_MONOTONIC_RAW, the one Wine's tick count follows), and the smallest
 * bound is taken. Prints key=value lines, times on the log's clock:
 *   offset_ms, action_start_ms, action_end_ms, lines_at_action, last_time_at_action
 * Exit code: 0 when CMD ran and succeeded, 1 on timeout or a failed CMD, 2 on bad usage. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC_RAW, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: logwatch LOG COUNT PATTERN TIMEOUT_S CMD...\n");
        return 2;
    }
    const char* path = argv[1];
    const long want = atol(argv[2]);
    const char* pattern = argv[3];
    const double deadline = now_ms() + atof(argv[4]) * 1000.0;

    /* Whatever the log holds now is old: skip to its end, minding a line still being written. */
    int fd = -1;
    while ((fd = open(path, O_RDONLY)) < 0) {
        if (now_ms() > deadline) {
            fprintf(stderr, "logwatch: no log %s\n", path);
            return 1;
        }
        usleep(1000);
    }
    static char pending[1 << 16];
    size_t used = 0;
    long lines = 0, matched = 0;
    double offset = 1e18, last_time = -1;
    int skipping = 1;
    {
        char chunk[4096];
        ssize_t got;
        while ((got = read(fd, chunk, sizeof chunk)) > 0) {
            for (ssize_t i = 0; i < got; ++i) {
                if (chunk[i] == '\n') {
                    ++lines;
                    used = 0;
                } else if (used < sizeof pending - 1)
                    pending[used++] = chunk[i];
            }
        }
        /* A partial line at the end is finished by the writer shortly: it is still old. */
    }
    skipping = used > 0;

    for (;;) {
        char chunk[4096];
        ssize_t got = read(fd, chunk, sizeof chunk);
        const double seen = now_ms();
        if (got > 0) {
            for (ssize_t i = 0; i < got; ++i) {
                if (chunk[i] != '\n') {
                    if (used < sizeof pending - 1) pending[used++] = chunk[i];
                    continue;
                }
                pending[used] = '\0';
                used = 0;
                ++lines;
                if (skipping) {
                    skipping = 0;
                    continue;
                }
                const double t = atof(pending);
                if (seen - t < offset) offset = seen - t;
                last_time = t;
                if (strstr(pending, pattern)) ++matched;
            }
        }
        if (matched >= want) break;
        if (seen > deadline) {
            fprintf(stderr, "logwatch: %ld of %ld lines with '%s' before the timeout\n", matched, want, pattern);
            return 1;
        }
        if (got <= 0) {
            struct timespec pause = {0, 1000000};
            nanosleep(&pause, NULL);
        }
    }

    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[5], argv + 5);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double end = now_ms();
    printf("offset_ms=%.0f\naction_start_ms=%.0f\naction_end_ms=%.0f\nlines_at_action=%ld\nlast_time_at_action=%.0f\n",
           offset, start - offset, end - offset, lines, last_time);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
