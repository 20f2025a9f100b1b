/* The floor under a run to standard output: a program that writes the
 * bytes of a finished report from memory, in large blocks, and does
 * nothing else.
 *
 *   floor REPORT
 *
 * It reads the whole file into one block first, since the bytes have to be
 * in memory before they can be written from there; culture makes the same
 * bytes instead of reading them. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

enum { block = 1 << 20 };

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: floor REPORT\n");
    return 2;
  }
  int file = open(argv[1], O_RDONLY);
  struct stat status;
  if (file < 0 || fstat(file, &status) != 0) {
    perror(argv[1]);
    return 1;
  }
  size_t size = (size_t)status.st_size;
  char* bytes = malloc(size > 0 ? size : 1);
  if (bytes == NULL) return 1;
  for (size_t done = 0; done < size;) {
    ssize_t got = read(file, bytes + done, size - done);
    if (got <= 0) {
      perror(argv[1]);
      return 1;
    }
    done += (size_t)got;
  }
  close(file);
  for (size_t done = 0; done < size;) {
    size_t part = size - done < block ? size - done : block;
    ssize_t put = write(1, bytes + done, part);
    if (put <= 0) {
      perror("floor");
      return 1;
    }
    done += (size_t)put;
  }
  free(bytes);
  return 0;
}
