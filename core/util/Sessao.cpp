#include "core/util/Sessao.h"

namespace {
TSessao* g_sessao = nullptr;
}  // namespace

void DefineSessao(TSessao& sessao) { g_sessao = &sessao; }

TSessao& Sessao() {
    static TSessao padrao;  // until the program's session is handed over
    return g_sessao ? *g_sessao : padrao;
}
