/*
 * Loads a farm's settings step by step and passes on its words from ContextoGranja.
 */
#include "core/herd/GranjaRebanho.h"

bool CarregaGranjaRebanho(TvdConnection& conexao, int cdEmpresa, TGlobaisGranja& g) {
    DefineEmpresaGlobais(g, QString::number(cdEmpresa));
    const bool achou = CarregaConfiguracaoGranja(conexao, g, g.traducaoAtiva);
    // Goals and conversion parameters are skipped without a row, though DefineEmpresaGlobais has
    // already run on g.
    if (achou) {
        CarregaMetasGranja(conexao, g);
        CalculaParametrosConversao(g);
    }
    return achou;
}

QString TermoMarra() { return ContextoGranja.TermoMarra(); }
QString TermoReprodutor() { return ContextoGranja.TermoReprodutor(); }
QString TermoTerminado() { return ContextoGranja.TermoTerminado(); }
