/*
 * Decides whether a lot may consume a product in a phase on a date, testing the phase first and
 * the lot second, and stopping at the first refusal. The two validators refuse by throwing, and
 * VerificaMovimentoProduto turns the exception into a translated message and the field to focus.
 * One query object serves every step, so results are copied into strings and dates before the next
 * statement replaces them. TValidaLote does its reading in the constructor; its Valida only
 * compares the stored dates, which the messages then reuse.
 */
#include "data/herd/ValidacaoMovimentoProduto.h"

#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"

namespace ValidacaoMovimento {
namespace {

// The shared query may still hold the previous step's result, so it is closed before its text is
// replaced.
void abre(TvdQuery& q, const QStringList& sql) {
    q.Close();
    q.SQL() = sql;
    q.Open();
}

// Trimming lets a blank-padded code such as "4 " equal "4" when the constructor compares
// flSituacao with the phase.
QString texto(TvdQuery& q, const char* campo) {
    const TvdField f = q.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

// NULL becomes an invalid date, which the checks below read as "not recorded".
QDate data(TvdQuery& q, const char* campo) {
    const TvdField f = q.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? QDate() : f.AsDate();
}

QString dataCurta(const QDate& d) { return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : QString(); }

}  // namespace

// The query only lends its connection here, so it must be bound to one before the call.
QString TValidaFaseMovimentacao::FasesPermitidas() const {
    return RetornaFasesEmpresa(*m_query.Connection(), m_produto, m_empresa.toInt());
}

// Returns silently on a match. With the list "3,4,5", phase "4" passes and "6" throws, as does an
// empty list. The "-1" test comes first because the loop would otherwise treat it as an ordinary
// code and raise the other exception.
void TValidaFaseMovimentacao::Valida(const QString& cdFase) const {
    const QString fases = FasesPermitidas();
    if (fases.trimmed() == QLatin1String("-1")) throw EFaseNaoLocalizadaNaGranjaDestino();
    const QStringList codigos = fases.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& c : codigos)
        if (c.trimmed() == cdFase.trimmed()) return;
    throw EFaseNaoUtilizadaNaGranjaDestino();
}

// Missing input leaves dtEntrada invalid, so a later Valida reports the lot as empty.
TValidaLote::TValidaLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, const QDate& dataMovimento,
                         const QString& cdEmpresa)
    : dtMovimento(dataMovimento) {
    if (cdLote.trimmed().isEmpty() || cdFase.trimmed().isEmpty() || !dataMovimento.isValid()) return;
    mrSQLFirebird.RetornaHistoricoLotes(query, cdLote, cdFase);
    // Asking again without the phase still gives names, dates and situation for a lot with no row
    // in this phase.
    if (query.IsEmpty()) mrSQLFirebird.RetornaHistoricoLotes(query, cdLote, {});
    if (query.IsEmpty()) {
        query.Close();
        return;
    }
    query.First();
    dtEntrada = data(query, "dtEntrada");
    dtSaida = data(query, "dtSaida");
    flSituacao = texto(query, "flSituacao");
    nmLote = texto(query, "nmLote");
    nmFase = texto(query, "nmFase");
    query.Close();
    // Only a lot standing in the phase now gets a predicted exit; for the others Valida relies on
    // the recorded one.
    NaFase = flSituacao == cdFase.trimmed();
    if (!NaFase) return;
    // A lot whose entries carry no birth date has no predicted exit: counting from day 0
    // would alert on every movement.
    const QDate nascimento = mrSQLFirebird.RetornaDataNascimentoMediaLote(query, cdEmpresa, cdLote, cdFase, QDate());
    query.Close();
    // Counted from birth: a goal of 63 days gives day 263. Without a goal the limit is day 200,
    // the tolerance alone.
    if (nascimento.isValid())
        dtPrevisaoSaida = nascimento.addDays(metaSaida(query, cdFase, cdEmpresa) + kToleranciaSaida);
}

// Phases 3 to 6 map to indexes 0 to 3, so phase 4 reads IdadeSaida_C. Any other phase, or text
// that is no number, returns 0.
int TValidaLote::metaSaida(TvdQuery& query, const QString& cdFase, const QString& cdEmpresa) const {
    static const char* const colunas[] = {"IdadeSaida_PC", "IdadeSaida_C", "IdadeSaida_RC", "IdadeSaida_T"};
    const int fase = cdFase.toInt();
    if (fase < 3 || fase > 6) return 0;
    const QString coluna = QString::fromLatin1(colunas[fase - 3]);
    abre(query, {QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM emrMetaSuino WHERE cdEmpresa = ") +
                 TmrCustomSQL::CodigoSQL(cdEmpresa)});
    // The row is tested before the field is touched; a fractional goal is rounded to whole days,
    // 62.5 becoming 63.
    const int meta = query.IsEmpty() || query.Fields(0).IsNull() ? 0 : qRound(query.Fields(0).AsFloat());
    query.Close();
    return meta;
}

// The entry date is tested first because the comparisons below need a valid one.
void TValidaLote::Valida() const {
    if (!dtEntrada.isValid()) throw ELoteVazioNoPeriodoInformado();
    if (NaFase) {
        if (dtPrevisaoSaida.isValid() && dtPrevisaoSaida < dtMovimento) {
            // Takes the tolerance off again so the user sees the goal itself. With the limit at
            // day 263, a movement on day 270 reports day 63 and 207 days past it; the count is
            // therefore at least 201.
            const QDate previsao = dtPrevisaoSaida.addDays(-kToleranciaSaida);
            throw ELotePeriodoInformadoAcimaDoEstimadoParaSaida(nmFase, nmLote, previsao, int(previsao.daysTo(dtMovimento)));
        }
        if (dtEntrada > dtMovimento) throw ELotePeriodoInformadoAbaixoDaEntrada();
        return;
    }
    // Both comparisons are strict: movements on the entry day and on the exit day pass.
    if (dtEntrada > dtMovimento) throw ELotePeriodoInformadoAbaixoDaEntrada();
    if (dtSaida.isValid() && dtSaida < dtMovimento) throw ELotePeriodoInformadoAcimaDaSaida();
}

// The order of the tests decides for a name holding several words: "material" wins over "vacina".
// Empty text gives 3.
int TipoProduto(const QString& formProduto) {
    const QString f = formProduto.toLower();
    if (f.contains(QLatin1String("material"))) return 2;
    if (f.contains(QLatin1String("vacina"))) return 1;
    if (f.contains(QLatin1String("racao"))) return 0;
    return 3;
}

TFalhaMovimentoProduto VerificaMovimentoProduto(TvdQuery& query, const TDadosMovimentoProduto& d) {
    TFalhaMovimentoProduto falha;
    // These cases return Nenhum and skip the phase test as well as the lot test. A lot code that
    // is not a number converts to 0 and ends here too.
    if (!d.habilitado || d.cdEmpresa.trimmed().isEmpty() || d.cdLote.trimmed().toLongLong() <= 0) return falha;

    // The names are only for the messages, and are read before the validators reuse the query.
    abre(query, {QStringLiteral("SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(d.cdEmpresa)});
    const QString nmEmpresa = query.IsEmpty() ? QString() : texto(query, "nmEmpresa");
    QString nmFase = d.nmFase;
    if (nmFase.isEmpty() && !d.cdFase.trimmed().isEmpty()) {
        abre(query, {QStringLiteral("SELECT nmFase FROM emrFase WHERE cdFase = ") + TmrCustomSQL::CodigoSQL(d.cdFase)});
        nmFase = query.IsEmpty() ? QString() : texto(query, "nmFase");
    }
    query.Close();

    const int tipo = TipoProduto(d.formProduto);
    // Indexed by TipoProduto's result, so the order must follow its codes.
    static const char* const nomes[] = {"ração", "vacina", "material", "produto"};
    QString produto = Traduz(QString::fromUtf8(nomes[tipo]));
    if (tipo == 1) produto += QStringLiteral("/") + Traduz(QStringLiteral("medicamento"));
    // The demonstrative agrees in gender: "esta" for ração and vacina, "este" for material and
    // produto.
    const QString demonstrativo = tipo <= 1 ? QStringLiteral("esta") : QStringLiteral("este");

    try {
        if (d.testaFase && !d.cdFase.trimmed().isEmpty())
            TValidaFaseMovimentacao(query, d.fasesProduto, d.cdEmpresa).Valida(d.cdFase);
    } catch (const EFaseNaoUtilizadaNaGranjaDestino&) {
        falha.foco = TFocoFalha::Fase;
        // The values must stand in the order of the %p marks in the text.
        falha.mensagem = SubstituiParametros(
            Traduz(QStringLiteral("A fase de consumo \"%p\" não pode ser utilizada na granja \"%p\"."),
                   QStringLiteral("msg_FaseConsumoNaoUtilizavel")),
            {nmFase, nmEmpresa});
        return falha;
    } catch (const EFaseNaoLocalizadaNaGranjaDestino&) {
        falha.foco = TFocoFalha::Fase;
        falha.mensagem = SubstituiParametros(Traduz(QStringLiteral("Não há fase \"%p\" para consumir %p %p na granja \"%p\"."),
                                                    QStringLiteral("msg_FaseConsumoNaoLocalizada")),
                                             {nmFase, demonstrativo, produto, nmEmpresa});
        return falha;
    }

    if (!d.temLote) return falha;
    // Built outside the try so that the handlers can still read its names and dates.
    TValidaLote lote(query, d.cdLote, d.cdFase, d.data, d.cdEmpresa);
    const QString nmLote = lote.nmLote.isEmpty() ? d.nmLote : lote.nmLote;
    const QString faseLote = lote.nmFase.isEmpty() ? nmFase : lote.nmFase;
    // Set before the check and cleared only when Valida returns, so each handler just fills in the
    // message.
    falha.foco = TFocoFalha::Lote;
    try {
        lote.Valida();
        falha.foco = TFocoFalha::Nenhum;
    } catch (const ELoteVazioNoPeriodoInformado&) {
        falha.mensagem = SubstituiParametros(
            Traduz(QStringLiteral("Em \"%p\" não há leitões no lote \"%p\" na fase \"%p\" para que você possa registrar a operação."),
                   QStringLiteral("msg_eNaoHaLeitoesLoteNaData")),
            {dataCurta(d.data), nmLote, nmFase});
    } catch (const ELotePeriodoInformadoAcimaDaSaida&) {
        falha.mensagem = SubstituiParametros(
            Traduz(QStringLiteral("A data de saída do lote \"%p\" na %p foi %p.\r\rVocê está tentando registrar uma operação com data "
                                  "posterior."),
                   QStringLiteral("umrConst_msg_eDataMaiorSaidaLote")),
            {nmLote, faseLote, dataCurta(lote.dtSaida)});
    } catch (const ELotePeriodoInformadoAcimaDoEstimadoParaSaida& e) {
        // Uses the exception's date, which is without the tolerance; lote.dtPrevisaoSaida still
        // includes it.
        falha.mensagem = SubstituiParametros(
            Traduz(QStringLiteral("A previsão de saída do lote \"%p\" da %p é \"%p\".\r\rEssa operação está %p dia(s) acima do "
                                  "esperado."),
                   QStringLiteral("umrConst_msg_eAlertaDataLoteAcima")),
            {e.nmLote, e.nmFase, dataCurta(e.dtPrevisaoSaida), QString::number(e.Dias)});
    } catch (const ELotePeriodoInformadoAbaixoDaEntrada&) {
        falha.mensagem = SubstituiParametros(
            Traduz(QStringLiteral("A data de entrada do lote \"%p\" na %p foi %p.\r\rVocê está tentando registrar uma operação com data "
                                  "anterior."),
                   QStringLiteral("umrConst_msg_eDataMenorEntradaLote")),
            {nmLote, faseLote, dataCurta(lote.dtEntrada)});
    }
    return falha;
}

}  // namespace ValidacaoMovimento
