#include <cstdio>

int main() {
  std::puts("floorshot");
  return 0;
}
