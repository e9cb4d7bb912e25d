#include "core/herd/GranjaRebanho.h"

TGranjaRebanho& GranjaRebanho() { return GlobaisGranja(); }

bool CarregaGranjaRebanho(TvdConnection& conexao, int cdEmpresa, TGranjaRebanho& g) {
    DefineEmpresaGlobais(g, QString::number(cdEmpresa));
    const bool achou = CarregaConfiguracaoGranja(conexao, g, g.traducaoAtiva);
    if (achou) {
        CarregaMetasGranja(conexao, g);
        CalculaParametrosConversao(g);
    }
    return achou;
}

QString TermoMarra() { return GranjaRebanho().TermoMarra(); }
QString TermoReprodutor() { return GranjaRebanho().TermoReprodutor(); }
QString TermoTerminado() { return GranjaRebanho().TermoTerminado(); }
