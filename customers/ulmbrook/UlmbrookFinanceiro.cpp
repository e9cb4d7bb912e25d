/*
 * Builds the SQL for the farm's financial entries, keeps one saved filter row per farm and user,
 * and writes typed entries. The filter row is read into a struct, PeriodoFiltroFinanceiroUlmbrook
 * turns it into two dates, and those dates go into the list query. Signs run as a pair:
 * ValorGravadoUlmbrook negates on writing and the list's SELECT negates debit accounts back on
 * reading, so a change to one needs the other. Statements are assembled as text, so each value has
 * to become an SQL literal before it is joined in.
 */
#include "customers/ulmbrook/UlmbrookFinanceiro.h"

#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/GeradoresChave.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"
#include "customers/ulmbrook/UlmbrookMetodos.h"
#include "data/herd/mrCustomSQL.h"

#include <QSqlQuery>
#include <tuple>

namespace {

// Joined into statements without quotes, so the column gets a real NULL and not the word as text.
const QString kNulo = QStringLiteral("NULL");

// Shared by the read, the update and the clearing of the filter, so all three address the same
// row. The leading space lets it be appended straight after a table name or the last assignment.
QString chaveFiltro(const QString& empresa, const QString& usuario) {
    return QStringLiteral(" WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(empresa) + QStringLiteral(" AND cdUsuario = ") +
           TmrCustomSQL::CodigoSQL(usuario);
}

// A code of blanks only counts as not given: "   " becomes NULL, which FiltroFinanceiroDaLinha
// later reads back as an empty string.
QString codigoOuNulo(const QString& c) { return c.trimmed().isEmpty() ? kNulo : TmrCustomSQL::CodigoSQL(c); }
QString textoOuNulo(const QString& t) { return t.trimmed().isEmpty() ? kNulo : TextoSQL(t.trimmed()); }

}  // namespace

QStringList SQLContasTipoUlmbrook(QChar tipo) {
    return {QStringLiteral("SELECT cdConta, nmConta FROM ecusUlmbrookConta"),
            QStringLiteral("WHERE flTipoConta = ") + TextoSQL(QString(tipo)), QStringLiteral("ORDER BY cdConta")};
}

// The caller's order is compared with these strings exactly, so a different case or spacing is
// refused. A new order has to be added here before SQLLancamentosFinanceiros accepts it. The list
// is static because a reference to it is returned.
const QStringList& OrdensLancamentosUlmbrook() {
    static const QStringList ordens{kOrdemLancamentosUlmbrook, QStringLiteral("G.cdGrupoConta, C.cdConta, F.nmProduto, F.dtLancamento"),
                                    QStringLiteral("F.dtLancamento, C.nmConta"), QStringLiteral("C.nmConta, F.dtLancamento")};
    return ordens;
}

QStringList SQLLancamentosFinanceiros(const QString& tipoConta, const QString& conta, const QString& ordem, const QDate& inicio,
                                      const QDate& fim, const QString& origem, const QString& entidade) {
    // A blank order falls back to the default, which is itself in the permitted list and so passes
    // the next check.
    const QString o = ordem.trimmed().isEmpty() ? kOrdemLancamentosUlmbrook : ordem.trimmed();
    // The order is joined into the statement unquoted, so this check must stay ahead of the ORDER
    // BY line below.
    if (!OrdensLancamentosUlmbrook().contains(o)) throw EvdErro(QStringLiteral("Ordenação não prevista: %1").arg(o));
    // Keeps the column's own name as alias, so readers of the query find the field under the usual
    // name. An expense stored as -150 on a 'D' account lists as 150, and its reversal, stored as
    // 150, lists as -150. An entry without a matching account has a NULL type, takes the second
    // branch and keeps its stored sign.
    const auto sinal = [](const char* campo) {
        return QStringLiteral("IIF(C.flTipoConta = 'D', -F.%1, F.%1) AS %1").arg(QString::fromLatin1(campo));
    };
    // LEFT JOINs keep entries whose account, group or entity is missing. The farm is the
    // application's current one, not a parameter, so the list follows the farm in use.
    QStringList sql{
        QStringLiteral("SELECT F.cdUlmbrookFinanceiro, F.dtLancamento, F.cdContaFinanceira, C.nmConta, F.nmProduto, ") +
            sinal("Quantidade") + QStringLiteral(", ") + sinal("ValorTotal") + QStringLiteral(", ") + sinal("Volume") +
            QStringLiteral(","),
        QStringLiteral("F.cdEntidade, E.nmEntidade, F.nuNota, F.nuSerie, F.Obs, F.flImportaUlmbrook, C.cdGrupoConta, G.nmGrupoConta, "
                       "C.cdConta"),
        QStringLiteral("FROM ((ecusUlmbrookFinanceiro F"),
        QStringLiteral("LEFT JOIN ecusUlmbrookConta C ON F.cdContaFinanceira = C.cdConta)"),
        QStringLiteral("LEFT JOIN ecusUlmbrookGrupoConta G ON C.cdGrupoConta = G.cdGrupoConta)"),
        QStringLiteral("LEFT JOIN evdEntidade E ON F.cdEntidade = E.cdEntidade"),
        QStringLiteral("WHERE F.cdEmpresa = ") + TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa())};
    // This condition is on the joined account, so once a type is given, entries without a matching
    // account drop out of the list.
    if (!tipoConta.trimmed().isEmpty()) sql << QStringLiteral("AND C.flTipoConta = ") + TextoSQL(tipoConta.trimmed());
    if (!conta.trimmed().isEmpty()) sql << QStringLiteral("AND F.cdContaFinanceira = ") + TmrCustomSQL::CodigoSQL(conta);
    if (!entidade.trimmed().isEmpty()) sql << QStringLiteral("AND F.cdEntidade = ") + TmrCustomSQL::CodigoSQL(entidade);
    // Both limits are inclusive and independent: a start date alone leaves the end open, and two
    // invalid dates list the whole history.
    if (TmrCustomSQL::DataInformada(inicio)) sql << QStringLiteral("AND F.dtLancamento >= ") + vdCustomSQL.getFormatedDate(inicio);
    if (TmrCustomSQL::DataInformada(fim)) sql << QStringLiteral("AND F.dtLancamento <= ") + vdCustomSQL.getFormatedDate(fim);
    // NULL needs its own test below because in SQL a comparison with 'N' is not true for NULL, and
    // GravaLancamentoUlmbrook never fills this column.
    const QString origemFiltro = origem.trimmed().toUpper();
    if (origemFiltro == QLatin1String("I")) sql << QStringLiteral("AND F.flImportaUlmbrook = 'S'");
    else if (origemFiltro == QLatin1String("N"))
        sql << QStringLiteral("AND (F.flImportaUlmbrook = 'N' OR F.flImportaUlmbrook IS NULL)");
    sql << QStringLiteral("ORDER BY ") + o;
    return sql;
}

void AbreLancamentosFinanceiros(TvdQuery& query, const QString& tipoConta, const QString& conta, const QString& ordem,
                                const QDate& inicio, const QDate& fim, const QString& origem, const QString& entidade) {
    // Closed before its text is replaced. If the order is refused, the exception leaves the query
    // closed with its former SQL.
    query.Close();
    query.SQL() = SQLLancamentosFinanceiros(tipoConta, conta, ordem, inicio, fim, origem, entidade);
    query.Open();
}

TFiltroFinanceiroUlmbrook FiltroFinanceiroDaLinha(const TvdQuery& q) {
    TFiltroFinanceiroUlmbrook f;
    // With no row the struct keeps its defaults, empty strings and invalid dates, which all mean
    // "no filter".
    if (!q.Active() || q.IsEmpty()) return f;
    const auto texto = [&](const char* c) {
        const TvdField v = q.FindField(QString::fromLatin1(c));
        return v.IsNull() ? QString() : v.AsString().trimmed();
    };
    const auto data = [&](const char* c) {
        const TvdField v = q.FindField(QString::fromLatin1(c));
        return v.IsNull() ? QDate() : v.AsDate();
    };
    f.dias = texto("dias");
    f.inicial = data("dtInicial");
    f.final = data("dtFinal");
    f.conta = texto("cdContaFinanceira");
    f.entidade = texto("cdEntidade");
    return f;
}

TFiltroFinanceiroUlmbrook GaranteFiltroFinanceiroUlmbrook(TvdConnection& conexao, const QString& empresa, const QString& usuario) {
    TvdQuery q(&conexao);
    // Called once to look for the row and again after an insert, so the returned filter always
    // comes from the table and not from assumed values.
    const auto le = [&] {
        q.Close();
        q.SQL() = QStringList{QStringLiteral("SELECT * FROM ecusUlmbrookFiltroFinanceiro") + chaveFiltro(empresa, usuario)};
        q.Open();
    };
    le();
    // The insert names only the key, farm and user. It is committed before the second read, and
    // later calls find the row and skip this branch.
    if (q.IsEmpty()) {
        TEscopoTransacao t(conexao);
        conexao.ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookFiltroFinanceiro (cdFiltroFinanceiro, cdEmpresa, cdUsuario) "
                                              "VALUES (GEN_ID(") +
                                   NomeGeradorTabela(kTabelaFiltroFinanceiroUlmbrook) + QStringLiteral(", 1), ") +
                                   TmrCustomSQL::CodigoSQL(empresa) + QStringLiteral(", ") + TmrCustomSQL::CodigoSQL(usuario) +
                                   QStringLiteral(")"),
                               QStringLiteral("GaranteFiltroFinanceiroUlmbrook"));
        t.Commit();
        le();
    }
    return FiltroFinanceiroDaLinha(q);
}

// The UPDATE creates nothing: without a row for this farm and user it changes no data, so
// GaranteFiltroFinanceiroUlmbrook has to have run before.
void GravaContaEntidadeFiltroUlmbrook(TvdConnection& conexao, const QString& empresa, const QString& usuario, const QString& conta,
                                      const QString& entidade) {
    conexao.ExecutaComando(QStringLiteral("UPDATE ecusUlmbrookFiltroFinanceiro SET cdContaFinanceira = ") + codigoOuNulo(conta) +
                               QStringLiteral(", cdEntidade = ") + codigoOuNulo(entidade) + chaveFiltro(empresa, usuario),
                           QStringLiteral("GravaContaEntidadeFiltroUlmbrook"));
}

void LimpaFiltroFinanceiroUlmbrook(TvdConnection& conexao, const QString& empresa, const QString& usuario) {
    TEscopoTransacao t(conexao);
    conexao.ExecutaComando(QStringLiteral("UPDATE ecusUlmbrookFiltroFinanceiro SET dtInicial = NULL, dtFinal = NULL, dias = NULL, "
                                          "cdContaFinanceira = NULL, cdEntidade = NULL") +
                               chaveFiltro(empresa, usuario),
                           QStringLiteral("LimpaFiltroFinanceiroUlmbrook"));
    t.Commit();
}

// A positive day count wins over saved dates. With "30" and today 31/03/2024 the window runs from
// 01/03/2024 to 31/03/2024. Empty text, "0", "-5" or "abc" fall through to the saved dates, which
// may be invalid and then set no limit in the list.
void PeriodoFiltroFinanceiroUlmbrook(const TFiltroFinanceiroUlmbrook& f, const QDate& hoje, QDate& inicio, QDate& fim) {
    bool ok = false;
    const int dias = f.dias.toInt(&ok);
    if (ok && dias > 0) {
        inicio = hoje.addDays(-dias);
        fim = hoje;
        return;
    }
    inicio = f.inicial;
    fim = f.final;
}

// Expects an unsigned amount. For 100: 'R' gives 100, 'R' reversed gives -100, 'D' gives -100, and
// 'D' reversed is negated twice and gives 100.
double ValorGravadoUlmbrook(double magnitude, bool estorno, QChar tipoConta) {
    double v = magnitude;
    if (estorno) v = -v;
    if (tipoConta != QLatin1Char('R')) v = -v;
    return v;
}

QString VerificaTextosLancamentoUlmbrook(const TLancamentoUlmbrook& l) {
    // The tuples hold references to the entry's texts, not copies, so the array must not outlive
    // this call.
    const std::tuple<const QString&, int, QString> textos[] = {{l.produto, 100, QStringLiteral("Produto")},
                                                               {l.nota, 10, QStringLiteral("Número da Nota")},
                                                               {l.serie, 10, QStringLiteral("Série")},
                                                               {l.obs, 100, QStringLiteral("Observação")}};
    // Stops at the first text that is too long, so the user sees one refusal at a time, in the
    // order of the array.
    for (const auto& [texto, maximo, campo] : textos)
        if (QString r = VerificaTamanhoTextoUlmbrook(texto, maximo, campo); !r.isEmpty()) return r;
    return {};
}

QString GravaLancamentoUlmbrook(TvdConnection& conexao, QChar modo, QChar tipoConta, const QString& chave, const QString& empresa,
                                const TLancamentoUlmbrook& l, const QDate& hoje) {
    // Runs before a key is drawn, so a refused entry uses up no generator number.
    if (const QString recusa = VerificaTextosLancamentoUlmbrook(l); !recusa.isEmpty()) throw EvdErro(recusa);
    const QString valor = NumeroSQL(ValorGravadoUlmbrook(l.valor, l.estorno, tipoConta), 6);
    // An entry without a quantity stores NULL, which stays distinct from a typed 0. A given
    // quantity takes the same sign as the value.
    const QString quantidade = l.temQuantidade ? NumeroSQL(ValorGravadoUlmbrook(l.quantidade, l.estorno, tipoConta), 6) : kNulo;
    const QString dataLanc = TmrCustomSQL::DataInformada(l.data) ? vdCustomSQL.getFormatedDate(l.data) : kNulo;
    // One table of column and literal pairs feeds both the INSERT and the UPDATE, so a new column
    // added here reaches both. The date of registration is part of it, so an alteration renews it.
    const QString campos[][2] = {{QStringLiteral("dtLancamento"), dataLanc},
                                 {QStringLiteral("cdContaFinanceira"), codigoOuNulo(l.conta)},
                                 {QStringLiteral("nmProduto"), TextoSQL(l.produto)},
                                 {QStringLiteral("Quantidade"), quantidade},
                                 {QStringLiteral("ValorTotal"), valor},
                                 {QStringLiteral("cdEntidade"), codigoOuNulo(l.entidade)},
                                 {QStringLiteral("nuNota"), textoOuNulo(l.nota)},
                                 {QStringLiteral("nuSerie"), textoOuNulo(l.serie)},
                                 {QStringLiteral("Obs"), textoOuNulo(l.obs)},
                                 {QStringLiteral("dtRegistro"), vdCustomSQL.getFormatedDate(hoje)}};
    if (modo == QLatin1Char('I')) {
        QString novo = chave.trimmed();
        if (novo.isEmpty()) {
            // The key is drawn in a statement of its own, not inside the INSERT, because it has to
            // be returned to the caller. RDB$DATABASE is Firebird's one-row system table, so the
            // SELECT yields one value.
            QSqlQuery q = conexao.Executa(QStringLiteral("SELECT GEN_ID(") + NomeGeradorTabela(QStringLiteral("ecusUlmbrookFinanceiro")) +
                                              QStringLiteral(", 1) FROM RDB$DATABASE"),
                                          QStringLiteral("GravaLancamentoUlmbrook"));
            if (q.next()) novo = q.value(0).toString();
        }
        if (novo.isEmpty()) throw EvdErroBanco(QStringLiteral("O gerador de chaves dos lançamentos não respondeu."));
        // Key and farm are set only on insertion, which is why they stay out of the shared pairs.
        QStringList nomes{QStringLiteral("cdUlmbrookFinanceiro"), QStringLiteral("cdEmpresa")};
        QStringList valores{TmrCustomSQL::CodigoSQL(novo), TmrCustomSQL::CodigoSQL(empresa)};
        for (const auto& c : campos) {
            nomes << c[0];
            valores << c[1];
        }
        conexao.ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookFinanceiro (") + nomes.join(QStringLiteral(", ")) +
                                   QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")"),
                               QStringLiteral("GravaLancamentoUlmbrook"));
        return novo;
    }
    // Reached for any mode other than 'I'; the key must then name an existing entry, and it is
    // returned unchanged.
    QStringList atribuicoes;
    for (const auto& c : campos) atribuicoes << c[0] + QStringLiteral(" = ") + c[1];
    conexao.ExecutaComando(QStringLiteral("UPDATE ecusUlmbrookFinanceiro SET ") + atribuicoes.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE cdUlmbrookFinanceiro = ") + TmrCustomSQL::CodigoSQL(chave),
                           QStringLiteral("GravaLancamentoUlmbrook"));
    return chave;
}
