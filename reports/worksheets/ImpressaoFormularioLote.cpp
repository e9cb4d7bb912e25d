/*
 * Collects the data sets for one printed lot sheet. PreparaImpressaoFormLote first settles which
 * lot applies, then fetches the header, the causes legend, the tasks and the ruled lines in turn.
 * A header query without rows is replaced by a blank one, so the sheet has a header row to print.
 * Sections switched off get a set with no rows rather than a null pointer.
 */
#include "reports/worksheets/ImpressaoFormularioLote.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/text/Traduz.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "data/reports/mrSQLFormularios.h"
#include "data/reports/mrSQLPlanilhaTrabalho.h"
#include "reportengine/ConjuntoDados.h"

namespace {

// One header to fill by hand: the phase, the lot's name when one was chosen, the location's caption.
std::shared_ptr<const IConjuntoDados> cabecalhoEmBranco(int fase, const QString& nomeLote) {
    // The row added below must give its values in the order of these nine names. Null values leave
    // the spaces to be filled in by hand.
    auto c = std::make_shared<TConjuntoDadosMemoria>(QStringList{
        QStringLiteral("nmFase"), QStringLiteral("Lote"), QStringLiteral("DataEntradaF"), QStringLiteral("TotalEntradas"),
        QStringLiteral("IdadeEntrada"), QStringLiteral("PesoEntrada"), QStringLiteral("PrevisaoSaida"), QStringLiteral("Saldo"),
        QStringLiteral("TextoLocalizacao")});
    const QString nome = nomeLote.trimmed();
    c->AdicionaLinha({RetornaNomeFase(fase), nome.isEmpty() ? QVariant() : QVariant(nome), QVariant(), QVariant(), QVariant(),
                      QVariant(), QVariant(), QVariant(), Traduz(QStringLiteral("Localização")) + QLatin1Char(':')});
    return c;
}

}  // namespace

std::shared_ptr<const IConjuntoDados> LinhasNumeradasFormLote(int n) {
    auto c = std::make_shared<TConjuntoDadosMemoria>(QStringList{QStringLiteral("Codigo")});
    // With n at 0 or below the loop does not run, and the set keeps its column but has no rows.
    for (int i = 1; i <= n; ++i) c->AdicionaLinha({i});
    return c;
}

std::shared_ptr<const IConjuntoDados> TarefasFormLote(TvdConnection& conexao, const QString& lote, int fase) {
    TvdQuery q(&conexao);
    TmrSQLPlanilhaTrabalho::RetornaTarefasPlanilhaTrabalho(q, lote.trimmed(), QString::number(fase));
    return ConjuntoDaConsulta(q);
}

TImpressaoFormLote PreparaImpressaoFormLote(TvdConnection& conexao, int fase, const QString& lote, const QString& nomeLote,
                                           const TFaseModeloFormLote& opcoes) {
    TImpressaoFormLote r;
    // For phase 9 the lote argument is ignored, and the tasks further down also use the hospital's
    // code.
    const bool hospital = fase == 9;
    // the hospital sheet is always of the farm's one hospital lot
    const QString codigo = hospital ? QString::number(LoteHospitalDaGranja(vdAplicacao.GetEmpresa().toLongLong())) : lote.trimmed();
    if (hospital) {
        TvdQuery q(&conexao);
        mrSQLFirebird.RetornaLotesFormulario(q, codigo);
        r.geral = ConjuntoDaConsulta(q);
    } else if (!codigo.isEmpty()) {
        TOpcoesFichaLoteCompleta o;
        o.Fases = QString::number(fase);
        o.Lotes = codigo;
        TvdQuery q(&conexao);
        TmrSQLDesempenhoLote::AbreFichaLoteCompleta(q, o);
        r.geral = ConjuntoDaConsulta(q);
    }
    // a lot with nothing open in the phase still gets its sheet, its header left to fill in
    if (!r.geral || r.geral->NumLinhas() == 0) r.geral = cabecalhoEmBranco(fase, codigo.isEmpty() ? QString() : nomeLote);

    TvdQuery causas(&conexao);
    // Phases 5 and 6 take the causes flagged flTerminado; the others, the hospital included, take
    // those flagged flLeitao.
    const QString flag = fase == 5 || fase == 6 ? QStringLiteral("flTerminado") : QStringLiteral("flLeitao");
    r.legenda = TmrSQLFormularios::RetornaCausasOcorrencia(causas, {flag}, 1);

    r.tarefas = opcoes.marcado[0] ? TarefasFormLote(conexao, codigo, fase) : LinhasNumeradasFormLote(0);
    // marcado has one entry more than linhas, because entry 0 is the task list. Section 0 is thus
    // ruled by marcado[1] and linhas[0].
    for (int k = 0; k < SecoesLinhasFormLote; ++k) r.linhas[k] = LinhasNumeradasFormLote(opcoes.marcado[k + 1] ? opcoes.linhas[k] : 0);
    return r;
}
