/*
 * Writes, changes and deletes single entries of evdMovFinanceira and builds the queries behind the
 * entry form's lookups. The form holds the value without sign; insert and alteration both apply
 * SinalFinanceiro, so expenses are stored negative. Inserts go through one of two engines picked
 * by `suino`, while alteration and exclusion address the row directly by its key. Each of the
 * three writes opens its own transaction scope and commits as its last database step, so an
 * exception on the way skips the commit.
 */
#include "finance/LancamentoFinanceiro.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/Financeiro.h"
#include "data/herd/mrCustomSQL.h"

namespace {
const QString kTabela = QStringLiteral("evdMovFinanceira");
const QString kNulo = QStringLiteral("NULL");
}  // namespace

int SinalFinanceiro(QChar tipo) { return tipo == QLatin1Char('E') ? 1 : -1; }

bool IncluiLancamentoFinanceiro(TvdConnection& conexao, const TLancamentoFinanceiro& l, bool suino, QString* cdGravado) {
    TEscopoTransacao transacao(conexao);
    const QString pagamento = l.aVista ? QStringLiteral("V") : QStringLiteral("P");
    // A typed 150 becomes 150 for 'E' and -150 for 'S'.
    const double valor = l.valor * SinalFinanceiro(l.tipo);
    const bool plano = suino ? mrFinanceiro.ExecutaComLote(conexao, QStringLiteral("L"), QString(), l.cdConta, l.cdEntidade,
                                                           QStringLiteral("I"), pagamento, l.obs, l.cdLote, valor, l.data)
                             : vdFinanceiro.Executa(conexao, QStringLiteral("L"), QString(), l.cdConta, l.cdEntidade,
                                                    QStringLiteral("I"), pagamento, l.obs, valor, l.data);
    // Has to ask the same engine that ran the insert, since each is asked for its own last
    // movement.
    const qint64 gravado = suino ? mrFinanceiro.UltimoMovimento() : vdFinanceiro.UltimoMovimento();
    // A key of 0 or below counts as no row and hands back an empty string.
    if (cdGravado) *cdGravado = gravado > 0 ? QString::number(gravado) : QString();
    transacao.Commit();
    return plano;
}

void AlteraLancamentoFinanceiro(TvdConnection& conexao, const QString& cdMovFinanceira, const TLancamentoFinanceiro& l,
                                bool comLote) {
    TEscopoTransacao transacao(conexao);
    // The value is tested before the sign is applied: 80 on an expense is written as -80, while 0
    // or a negative input becomes NULL and never turns into income. A blank observation becomes
    // NULL too.
    TCamposSQL campos{
        {QStringLiteral("cdConta"), TmrCustomSQL::CodigoOuNulo(l.cdConta)},
        {QStringLiteral("cdEntidade"), TmrCustomSQL::CodigoOuNulo(l.cdEntidade)},
        {QStringLiteral("vlMovimento"), l.valor > 0 ? NumeroSQL(l.valor * SinalFinanceiro(l.tipo), 5) : kNulo},
        {QStringLiteral("dtMovimento"), TmrCustomSQL::DataInformada(l.data) ? mrSQLFirebird.getFormatedDate(l.data) : kNulo},
        {QStringLiteral("Obs"), l.obs.trimmed().isEmpty() ? kNulo : TextoSQL(l.obs)}};
    // Without `comLote` the column is not in the update and the row keeps its lot.
    if (comLote) campos.append({QStringLiteral("cdLote"), TmrCustomSQL::CodigoOuNulo(l.cdLote)});
    TvdQuery q(&conexao);
    mrSQLFirebird.SQLUpdate(q, kTabela, campos, {{QStringLiteral("cdMovFinanceira"), TmrCustomSQL::CodigoSQL(cdMovFinanceira)}});
    transacao.Commit();
}

void ExcluiLancamentoFinanceiro(TvdConnection& conexao, const QString& cdMovFinanceira) {
    TEscopoTransacao transacao(conexao);
    TvdQuery q(&conexao);
    mrSQLFirebird.SQLDelete(q, kTabela, {{QStringLiteral("cdMovFinanceira"), TmrCustomSQL::CodigoSQL(cdMovFinanceira)}});
    transacao.Commit();
}

QStringList SQLContasLancamento(QChar tipo, bool suino) {
    QStringList sql{QStringLiteral("SELECT * FROM evdConta"), QStringLiteral("WHERE flOperacao = ") + TextoSQL(QString(tipo))};
    // For whole codes this equals cdConta >= 14.
    if (suino) sql << QStringLiteral("AND (cdConta > 15 OR cdConta IN (14, 15))");
    sql << QStringLiteral("ORDER BY nmConta");
    return sql;
}

QString SituacoesLoteFinanceiro(const QString& flSPS) {
    // Blanks and case do not matter: " h" gives "4,F". MostraLoteFinanceiro relies on the empty
    // result for other systems to hide the lot row.
    const QString s = flSPS.trimmed().toUpper();
    if (s == QLatin1String("H")) return QStringLiteral("4,F");
    if (s == QLatin1String("T")) return QStringLiteral("6,F");
    if (s == QLatin1String("C") || s == QLatin1String("U")) return QStringLiteral("3,4,5,6,F");
    return {};
}

bool MostraLoteFinanceiro(const QString& flSPS, QChar tipo) {
    return tipo == QLatin1Char('S') && !SituacoesLoteFinanceiro(flSPS).isEmpty();
}

std::optional<double> SalariosContaFinanceira(TvdConnection& conexao, const QString& cdConta, const QString& cdEmpresa) {
    if (cdConta.trimmed().isEmpty()) return std::nullopt;
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT cdGrupoConta FROM evdConta WHERE cdConta = ") + TmrCustomSQL::CodigoSQL(cdConta);
    q.Open();
    // An unknown account and one of another group end the same way, with no value, before the
    // employees are read.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("cdGrupoConta")).AsInteger() != kGrupoContaSalarios) return std::nullopt;
    q.Close();
    // SQL() is appended to with <<, so without the clear the second statement would follow the
    // first in the same text.
    q.SQL().clear();
    // A salary of 2000 with peEncargo 10 adds 2200; with NULL the charge is 1% and it adds 2020. A
    // NULL salary adds nothing, as SUM skips NULLs.
    q.SQL() << QStringLiteral("SELECT SUM(vlSalario + vlSalario * COALESCE(peEncargo, 1) / 100) AS Salarios")
            << QStringLiteral("FROM emrFuncionario")
            << QStringLiteral("WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(cdEmpresa)
            << QStringLiteral("AND flAtivo = 'S'");
    q.Open();
    const TvdField soma = q.FieldByName(QStringLiteral("Salarios"));
    // SUM without GROUP BY returns one row even when no employee matches, so "none" shows as a
    // NULL field and not as an empty query.
    if (soma.IsNull()) return std::nullopt;
    return soma.AsFloat();
}

QStringList SQLGruposContaFinanceira(QChar tipo) {
    // Single quotes: in Firebird double quotes name columns.
    return {QStringLiteral("SELECT cdGrupoConta, nmGrupoConta, flOperacao, IIF(flOperacao = 'E', 'Entrada', 'Saída') AS Tipo"),
            QStringLiteral("FROM evdGrupoConta"), QStringLiteral("WHERE flOperacao = ") + TextoSQL(QString(tipo)),
            QStringLiteral("ORDER BY nmGrupoConta")};
}
