/*
 * Moves a user's saved finance filter between its database row and a TFiltroMovFinanceira, and
 * builds the account list that goes with it. FiltroMovFinanceiraDaLinha turns the row into the
 * struct, and GravaFiltroMovFinanceira writes the struct back, period first and remaining columns
 * second, inside one transaction scope. The "specific account" and "specific note" switches have
 * no column: loading derives them from a filled code, and saving writes NULL when they are off.
 * The write functions do not call ValidaFiltroMovFinanceira, so a caller has to run it first.
 */
#include "finance/FiltroMovFinanceira.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

namespace {
const QString kNulo = QStringLiteral("NULL");
QString textoOuNulo(const QString& t) { return t.isEmpty() ? kNulo : TextoSQL(t); }
}  // namespace

void ExigeOperacaoFiltro(const QString& tipo) {
    if (tipo != QLatin1String("E") && tipo != QLatin1String("S")) throw EvdErro(QStringLiteral("Flag 'Operação' inválido!"));
}

QStringList SQLContasFiltro(const QString& tipo) {
    // Has to come before the kind check, which throws on an empty kind. Past this point the match
    // is exact: "e" or " E" raises the error.
    if (tipo.trimmed().isEmpty()) return {QStringLiteral("SELECT * FROM evdConta"), QStringLiteral("ORDER BY nmConta")};
    ExigeOperacaoFiltro(tipo);
    return {QStringLiteral("SELECT * FROM evdConta"), QStringLiteral("WHERE flOperacao = ") + TextoSQL(tipo),
            QStringLiteral("ORDER BY nmConta, nuConta")};
}

TFiltroMovFinanceira FiltroMovFinanceiraDaLinha(const TvdQuery& q) {
    TFiltroMovFinanceira f;
    // Set before the early return so that the defaults carry the flag too.
    f.periodo.comDiasDepois = true;
    if (!q.Active() || q.IsEmpty()) return f;
    auto texto = [&](const char* c) {
        const TvdField v = q.FindField(QString::fromLatin1(c));
        return v.IsNull() ? QString() : v.AsString().trimmed();
    };
    auto data = [&](const char* c) {
        const TvdField v = q.FindField(QString::fromLatin1(c));
        return v.IsNull() ? QDate() : v.AsDate();
    };
    f.periodo = PeriodoDoFiltro(texto("dias"), data("dtInicial"), data("dtFinal"));
    // PeriodoDoFiltro has just replaced the whole period, so the flag set above has to be set
    // again.
    f.periodo.comDiasDepois = true;
    const QString depois = texto("DiasDepois");
    // Empty and "0" both mean no days after. Any other value, such as "7", switches the period to
    // UltimosDias whatever mode PeriodoDoFiltro picked.
    if (!depois.isEmpty() && depois != QLatin1String("0")) {
        f.periodo.modo = TModoPeriodo::UltimosDias;
        f.periodo.diasDepois = depois;
    }
    f.cdConta = texto("cdConta");
    f.contaEspecifica = !f.cdConta.isEmpty();
    const QString situacao = texto("flSituacao");
    // "A" is split by flAtrasado: "S" gives AbertasAtrasadas, anything else, NULL included, gives
    // AbertasEmDia. A NULL or unknown situation reopens as Todas, which matches the two NULLs
    // saved for Todas.
    if (situacao == QLatin1String("A"))
        f.situacao = texto("flAtrasado") == QLatin1String("S") ? SituacaoFiltro::AbertasAtrasadas : SituacaoFiltro::AbertasEmDia;
    else if (situacao == QLatin1String("F")) f.situacao = SituacaoFiltro::Quitadas;
    else f.situacao = SituacaoFiltro::Todas;
    f.incluiNota = texto("flIncluiNota") == QLatin1String("S");
    f.cdNota = texto("cdNota");
    f.notaEspecifica = !f.cdNota.isEmpty();
    return f;
}

TRecusaFiltro ValidaFiltroMovFinanceira(const TFiltroMovFinanceira& f, bool suino) {
    if (f.contaEspecifica && f.cdConta.trimmed().isEmpty()) return {MsgFiltroConta, {}, QStringLiteral("seNomeConta")};
    TFiltroPeriodo p = f.periodo;
    // Works on a copy because the filter is const, and turns the flag on even if the caller left
    // it off.
    p.comDiasDepois = true;
    if (TRecusaFiltro r = ValidaPeriodoFiltro(p); !r.Valida()) return r;
    if (suino && f.notaEspecifica && f.cdNota.trimmed().isEmpty()) return {MsgFiltroNota, {}, QStringLiteral("seNota")};
    return {};
}

QString SituacaoGravada(int s) {
    if (s == SituacaoFiltro::AbertasAtrasadas || s == SituacaoFiltro::AbertasEmDia) return QStringLiteral("A");
    if (s == SituacaoFiltro::Quitadas) return QStringLiteral("F");
    return {};
}

QString AtrasadoGravado(int s) {
    if (s == SituacaoFiltro::AbertasAtrasadas) return QStringLiteral("S");
    if (s == SituacaoFiltro::AbertasEmDia) return QStringLiteral("N");
    return {};
}

void GravaComplementoFiltroMovFinanceira(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario,
                                         const TFiltroMovFinanceira& f, bool suino) {
    TEscopoTransacao transacao(conexao);
    TvdQuery q(&conexao);
    TFiltroPeriodo p = f.periodo;
    p.comDiasDepois = true;
    const QString depois = DiasDepoisGravados(p);
    // The values are ready SQL fragments, so an empty one has to become the word NULL.
    TCamposSQL campos{{QStringLiteral("DiasDepois"), depois.isEmpty() ? kNulo : depois},
                      {QStringLiteral("flSituacao"), textoOuNulo(SituacaoGravada(f.situacao))},
                      {QStringLiteral("flAtrasado"), textoOuNulo(AtrasadoGravado(f.situacao))},
                      {QStringLiteral("cdConta"), f.contaEspecifica ? TmrCustomSQL::CodigoOuNulo(f.cdConta) : kNulo},
                      {QStringLiteral("flIncluiNota"), TextoSQL(f.incluiNota ? QStringLiteral("S") : QStringLiteral("N"))}};
    // Outside the swine filter the column is left out of the update, so a note code already in the
    // row is not overwritten.
    if (suino) campos.append({QStringLiteral("cdNota"), f.notaEspecifica ? TmrCustomSQL::CodigoOuNulo(f.cdNota) : kNulo});
    // Both keys are needed: the same user's filter on another farm must stay as it is.
    mrSQLFirebird.SQLUpdate(q, kTabelaFiltroMovFinanceira, campos,
                            {{QStringLiteral("cdUsuario"), TmrCustomSQL::CodigoSQL(cdUsuario)},
                             {QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(cdEmpresa)}});
    transacao.Commit();
}

void GravaFiltroMovFinanceira(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario,
                              const TFiltroMovFinanceira& f, bool suino) {
    TEscopoTransacao transacao(conexao);
    // An exception in either step leaves before the Commit below, so the period is not committed
    // without its complement.
    GravaPeriodoFiltro(conexao, kTabelaFiltroMovFinanceira, cdEmpresa, cdUsuario, f.periodo);
    GravaComplementoFiltroMovFinanceira(conexao, cdEmpresa, cdUsuario, f, suino);
    transacao.Commit();
}
