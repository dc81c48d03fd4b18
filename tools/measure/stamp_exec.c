// Writes the moment (CLOCK_MONOTONIC, nanoseconds) to the file ASTRAVEX_PRESENT_LOG names,
// then becomes the program given: the start from which the first present is measured.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* path = getenv("ASTRAVEX_PRESENT_LOG");
    if (argc < 2 || path == NULL) {
        fprintf(stderr, "usage: ASTRAVEX_PRESENT_LOG=file stamp_exec program [arguments]\n");
        return 2;
    }
    FILE* log = fopen(path, "w");
    if (log == NULL) return perror(path), 1;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(log, "exec %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fclose(log);
    execv(argv[1], argv + 1);
    perror(argv[1]);
    return 1;
}
