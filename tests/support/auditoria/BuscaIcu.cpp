// An audit module of the dynamic loader (LD_AUDIT), set by ctest for every test process and
// inherited by the programs and Firebird tools the tests start. Firebird's engine finds ICU by
// asking the loader for some 160 library names, one version after another, before the installed
// one; for each name the loader maps and unmaps its cache file, and on the virtual machines the
// suite runs on an unmap costs 1.5 ms: 1.6 s of every process that opens a database. Here an ICU
// name is looked up in the loader's default folders instead, the cache untouched: the same file
// for a name that is installed, the same failure for one that is not. Nothing else is changed.
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

extern "C" unsigned int la_version(unsigned int) {
    return LAV_CURRENT;
}

extern "C" char* la_objsearch(const char* nome, uintptr_t*, unsigned int origem) {
    if (origem != LA_SER_ORIG || std::strncmp(nome, "libicu", 6) != 0 || std::strchr(nome, '/'))
        return const_cast<char*>(nome);
    static const char* const pastas[] = {"/lib/x86_64-linux-gnu/", "/usr/lib/x86_64-linux-gnu/", "/lib/",
                                         "/usr/lib/"};
    // The loader copies the name it is given back and calls its audit modules under its own lock.
    static char caminho[4096];
    for (const char* pasta : pastas) {
        std::snprintf(caminho, sizeof caminho, "%s%s", pasta, nome);
        if (access(caminho, F_OK) == 0)
            return caminho;
    }
    return nullptr;  // not installed: the loader's "cannot open shared object file"
}
