/*
 * Reads the rooms of one farm and prints them with a fixed template. ImprimeListagemSalas queries
 * the current farm's rows and passes them to the base together with PreparaListagemSalas, which
 * the base calls only when there are rows, before it prints.
 */
#include "reportengine/salas/ListagemSalas.h"

#include "reportengine/Relatorio.h"
#include "reportengine/base/ConsultaParametros.h"
#include "reportengine/base/RelatorioBase.h"
#include "core/app/vdAplicacao.h"
#include "core/herd/Fases.h"

const QString kModeloListagemSalas = QStringLiteral("mrListagemSalas.rtm");

std::shared_ptr<TConjuntoDadosMemoria> ConsultaSalas(TvdConnection& conexao, int empresa) {
    // cdFase leads the sort so that the rooms of one phase come together; the text handler below
    // turns that code into the phase name.
    QSqlQuery q = ExecutaComParametros(conexao,
                                       QStringLiteral("SELECT cdSala, nuSala, nmSala, cdFase, nuBaias FROM emrSala "
                                                      "WHERE cdEmpresa = :EMPRESA AND cdSala >= 0 ORDER BY cdFase, nuSala"),
                                       {{"EMPRESA", empresa}});
    return ConjuntoDaConsulta(q);
}

void PreparaListagemSalas(TRelatorio& relatorio) {
    relatorio.RegistraEventoTexto(QStringLiteral("eventoNomeFaseSala"), [](TComponenteImpresso& c, QString& texto) {
        texto = RetornaNomeFase(c.Valor(QStringLiteral("cdFase")).toInt(), true);
    });
}

bool ImprimeListagemSalas(TRelatorioBase& base) {
    if (base.TituloRelatorio.isEmpty()) base.TituloRelatorio = QStringLiteral("Listagem de Localizações");
    return base.ImprimeDataSet(ConsultaSalas(base.Conexao(), vdAplicacao.GetEmpresa().toInt()), kModeloListagemSalas, PreparaListagemSalas);
}
