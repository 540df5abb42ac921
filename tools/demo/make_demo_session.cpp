// Writes the demo session: make_demo_session [path]; the default path is the
// one the repository ships, resources/Sessions/demo.zrd, when run from the
// repository's top folder.
#include <cstdio>
#include <exception>

#include "tools/demo/demo_session.h"

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "resources/Sessions/demo.zrd";
    try {
        demo::WriteDemoSession(path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_demo_session: %s: %s\n", path, e.what());
        return 1;
    }
    std::printf("wrote %s\n", path);
    return 0;
}
