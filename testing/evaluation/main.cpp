// Runs the stand-in evaluation service until stdin closes, printing its ports:
//   zorkamo_evaluation_service [key-suffix] [ports]
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "evaluation_service.h"

int main(int argc, char** argv) {
    const std::string suffix = argc > 1 ? argv[1] : "r7Qn";
    const int count = argc > 2 ? std::atoi(argv[2]) : 1;
    evaluation::EvaluationService service(suffix);
    for (int i = 0; i < count; ++i) std::printf("ws://127.0.0.1:%u\n", static_cast<unsigned>(service.AddPort()));
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
