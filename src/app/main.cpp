#include <iostream>

int main() {
  std::cout << "parkora\n";
  return 0;
}
