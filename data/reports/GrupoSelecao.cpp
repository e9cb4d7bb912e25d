/*
 * Keeps the ordered list of chosen items in a selection table, where Ordem holds each row's
 * position within the current farm. Operations build their SQL from the names in TTabelasSelecao
 * and run it on the caller's query, whose previous result is lost on each call. Single additions
 * take the count plus one as their position, so they rely on positions running from 1 without
 * gaps, which removal restores by moving later rows up. Sending all rows for a general table takes
 * two steps: EnviaTodos inserts them at a provisional position and NumeraProvisorios then gives
 * the final ones. The sow group does both in EnviaTodasMatrizes.
 */
#include "data/reports/GrupoSelecao.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

namespace GrupoSelecao {

namespace {

void abre(TvdQuery& q, const QStringList& linhas) { ConvencoesSQL::Abre(q, linhas.join(QLatin1Char('\n'))); }
void executa(TvdQuery& q, const QStringList& linhas) { ConvencoesSQL::Executa(q, linhas.join(QLatin1Char('\n'))); }

QString numero(qint64 n) { return QString::number(n); }

QString chave(const TTabelasSelecao& t) { return ExigeIdentificadorSQL(t.campoCodigoSelecao); }

}  // namespace

// The source names are checked only when there is a source table, because a selection without one
// is allowed and EnviaTodos then does nothing.
void TTabelasSelecao::Valida() const {
    for (const QString* nome : {&tabelaSelecao, &campoCodigoSelecao, &campoDescricaoSelecao}) ExigeIdentificadorSQL(*nome);
    if (!tabelaOrigem.isEmpty())
        for (const QString* nome : {&tabelaOrigem, &campoDescricao, &campoCodigo}) ExigeIdentificadorSQL(*nome);
}

QString TItemSelecao::Legenda() const { return QString::number(ordem) + QStringLiteral(":  ") + texto; }

QString CondicaoGranja() { return FiltroEmpresa(TGranjaZero::SoAGranjaZero); }

// The base table is a work table, so its logical name has to be resolved to the real one; other
// names go into the statement as given, once checked as identifiers.
QString NomeTabelaSelecao(const TTabelasSelecao& t) {
    if (t.tabelaSelecao.compare(kTabelaGrupoSelecao, Qt::CaseInsensitive) == 0) return RetornaTabelaTemp(kTabelaGrupoSelecao);
    return ExigeIdentificadorSQL(t.tabelaSelecao);
}

void AbreSelecionados(TvdQuery& q, const TTabelasSelecao& t) {
    // The key breaks ties between rows that share a position, as the provisional ones do;
    // NumeraProvisorios depends on this order.
    abre(q, {QStringLiteral("SELECT * FROM ") + NomeTabelaSelecao(t), QStringLiteral("WHERE (") + CondicaoGranja() + QLatin1Char(')'),
             QStringLiteral("ORDER BY Ordem, ") + chave(t)});
}

QList<TItemSelecao> Selecionados(TvdQuery& q, const TTabelasSelecao& t) {
    AbreSelecionados(q, t);
    QList<TItemSelecao> itens;
    for (q.First(); !q.Eof(); q.Next())
        itens.append({q.FieldByName(t.campoCodigoSelecao).AsInteger(), static_cast<int>(q.FieldByName(QStringLiteral("Ordem")).AsInteger()),
                      q.FieldByName(t.campoDescricaoSelecao).AsString().trimmed()});
    return itens;
}

int ContaSelecionados(TvdQuery& q, const TTabelasSelecao& t) {
    abre(q, {QStringLiteral("SELECT COUNT(*) FROM ") + NomeTabelaSelecao(t) + QStringLiteral(" WHERE ") + CondicaoGranja()});
    return static_cast<int>(q.Fields(0).AsInteger());
}

int OrdemDe(TvdQuery& q, const TTabelasSelecao& t, qint64 codigo) {
    abre(q, {QStringLiteral("SELECT Ordem FROM ") + NomeTabelaSelecao(t) + QStringLiteral(" WHERE ") + CondicaoGranja() +
             QStringLiteral(" AND ") + chave(t) + QStringLiteral(" = ") + numero(codigo)});
    return q.IsEmpty() ? 0 : static_cast<int>(q.Fields(0).AsInteger());
}

bool Selecionado(TvdQuery& q, const TTabelasSelecao& t, qint64 codigo) {
    abre(q, {QStringLiteral("SELECT COUNT(*) FROM ") + NomeTabelaSelecao(t) + QStringLiteral(" WHERE ") + CondicaoGranja() +
             QStringLiteral(" AND ") + chave(t) + QStringLiteral(" = ") + numero(codigo)});
    return q.Fields(0).AsInteger() > 0;
}

qint64 CodigoNaOrdem(TvdQuery& q, const TTabelasSelecao& t, int ordem) {
    abre(q, {QStringLiteral("SELECT ") + chave(t) + QStringLiteral(" FROM ") + NomeTabelaSelecao(t) + QStringLiteral(" WHERE ") +
             CondicaoGranja() + QStringLiteral(" AND Ordem = ") + numero(ordem)});
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// Neither looks for an existing row nor moves others: the caller must have checked the key and
// chosen a free position.
void InsereSelecionado(TvdQuery& q, const TTabelasSelecao& t, qint64 codigo, const QString& texto, int ordem) {
    mrSQLFirebird.SQLInsert(q, NomeTabelaSelecao(t),
                            {{chave(t), numero(codigo)},
                             {QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa)},
                             {ExigeIdentificadorSQL(t.campoDescricaoSelecao), TextoSQL(texto)},
                             {QStringLiteral("Ordem"), numero(ordem)}});
}

int EnviaSelecionado(TvdQuery& q, const TTabelasSelecao& t, qint64 codigo, const QString& texto) {
    if (Selecionado(q, t, codigo)) return 0;
    // With three rows at 1, 2 and 3 the new one gets 4. A gap in the positions would make this
    // number collide with an existing row.
    const int ordem = ContaSelecionados(q, t) + 1;
    InsereSelecionado(q, t, codigo, texto, ordem);
    return ordem;
}

void RetiraSelecionado(TvdQuery& q, const TTabelasSelecao& t, qint64 codigo) {
    // The position must be read before anything changes, since it tells which rows have to move; 0
    // means the row is not chosen and nothing is touched.
    const int ordem = OrdemDe(q, t, codigo);
    if (ordem <= 0) return;
    mrSQLFirebird.DeslocaOrdem(q, NomeTabelaSelecao(t), QStringLiteral("-"), ordem);
    // The deletion goes by key, not by position: after the shift the next row holds the same
    // position. Taking out 2 from 1, 2, 3 first turns 3 into 2, and then the chosen key is
    // deleted.
    executa(q, {QStringLiteral("DELETE FROM ") + NomeTabelaSelecao(t), QStringLiteral("WHERE (") + CondicaoGranja() + QLatin1Char(')'),
                QStringLiteral("AND (") + chave(t) + QStringLiteral(" = ") + numero(codigo) + QLatin1Char(')')});
}

void RetiraTodos(TvdQuery& q, const TTabelasSelecao& t) {
    executa(q, {QStringLiteral("DELETE FROM ") + NomeTabelaSelecao(t), QStringLiteral("WHERE (") + CondicaoGranja() + QLatin1Char(')')});
}

// The neighbour must be the row standing at ordem + passo; this is not checked, and another key
// would leave two rows on one position.
void TrocaOrdem(TvdQuery& q, const TTabelasSelecao& t, int ordem, qint64 codigoVizinho, int passo) {
    if (passo != 1 && passo != -1) throw EvdErro(QStringLiteral("Passo inválido em [TrocaOrdem]: %1").arg(passo));
    const QString sinal = passo > 0 ? QStringLiteral("+1") : QStringLiteral("-1");
    const QString tabela = NomeTabelaSelecao(t);
    // After this step both rows share the neighbour's position, so the second update has to find
    // the neighbour by its key. With ordem 3 and passo -1, the row goes from 3 to 2 and the
    // neighbour then from 2 to 2-(-1) = 3.
    executa(q, {QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET Ordem = Ordem") + sinal,
                QStringLiteral("WHERE ") + CondicaoGranja() + QStringLiteral(" AND Ordem = ") + numero(ordem)});
    // The parentheses are needed: without them a step of -1 would write "--", which starts a
    // comment in SQL.
    executa(q, {QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET Ordem = Ordem-(") + sinal + QLatin1Char(')'),
                QStringLiteral("WHERE ") + CondicaoGranja() + QStringLiteral(" AND ") + chave(t) + QStringLiteral(" = ") + numero(codigoVizinho)});
}

void EnviaTodos(TvdQuery& q, const TTabelasSelecao& t) {
    // The names are checked here because they are handed on to the shared SQL object as plain
    // texts.
    t.Valida();
    if (t.tabelaOrigem.isEmpty()) return;
    mrSQLFirebird.AtualizaGrupoSelecao(q, t.tabelaSelecao, t.campoDescricao, t.campoCodigo, t.tabelaOrigem, t.campoDescricaoSelecao,
                                       t.campoCodigoSelecao);
}

QList<TItemSelecao> NumeraProvisorios(TvdQuery& q, const TTabelasSelecao& t, const std::function<bool()>& continua) {
    // The rows are read into memory first, because the updates below reuse the same query and
    // would close the result being walked.
    const QList<TItemSelecao> linhas = Selecionados(q, t);
    QList<TItemSelecao> itens;
    int n = 0;
    for (TItemSelecao item : linhas) {
        if (continua && !continua()) break;
        // Numbered rows sort before the provisional value, so n holds the last real position when
        // the first provisional row comes: 1, 2, 9999999, 9999999 become 1, 2, 3, 4. When the walk
        // is stopped, the remaining rows keep the provisional position.
        if (item.ordem != kOrdemProvisoria) {
            n = item.ordem;
        } else {
            ++n;
            executa(q, {QStringLiteral("UPDATE ") + NomeTabelaSelecao(t) + QStringLiteral(" SET Ordem = ") + numero(n),
                        QStringLiteral("WHERE ") + CondicaoGranja() + QStringLiteral(" AND ") + chave(t) + QStringLiteral(" = ") +
                            numero(item.codigo)});
        }
        item.ordem = n;
        itens.append(item);
    }
    return itens;
}

const TTabelasSelecao& TabelasMatrizes() {
    // The values follow the order of the structure's fields: source table, selection table, source
    // text and key, selection key and text, limit.
    static const TTabelasSelecao t{QStringLiteral("emrMatriz"),   QStringLiteral("emrGrupoFichaMatriz"), QStringLiteral("ID1"),
                                   QStringLiteral("cdMatriz"),    QStringLiteral("cdMatriz"),            QStringLiteral("Matriz"),
                                   0};
    return t;
}

int EnviaMatriz(TvdQuery& q, qint64 cdMatriz, const QString& id1) {
    const TTabelasSelecao& t = TabelasMatrizes();
    if (Selecionado(q, t, cdMatriz)) return 0;
    mrSQLFirebird.ContaMatrizesGrupoFicha(q);
    // An empty result counts as no sows, so the first one gets position 1.
    const int ordem = (q.IsEmpty() ? 0 : static_cast<int>(q.Fields(0).AsInteger())) + 1;
    InsereSelecionado(q, t, cdMatriz, id1, ordem);
    return ordem;
}

QList<TItemSelecao> EnviaTodasMatrizes(TvdQuery& q, const TmrSQLSelecaoMatrizes::TFiltroSelecao& filtro,
                                       const std::function<bool()>& continua) {
    QStringList busca;
    TmrSQLSelecaoMatrizes::TFiltroSelecao f = filtro;
    // The outer statement reads the sow's identification, day count and selection mark, so the
    // search must return full rows and not just keys, whatever the caller's filter asked. The
    // change is made on a copy.
    f.somenteChaves = false;
    TmrSQLSelecaoMatrizes::RetornaSelecaoMatrizes(busca, f);
    // The day count is stored in Ordem only as a sorting value until the loop below replaces it; a
    // sow without one counts as 0 instead of leaving the position null.
    QStringList sql{QStringLiteral("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Matriz, Ordem)"),
                    QStringLiteral("SELECT S.cdMatriz, ") + TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa) +
                        QStringLiteral(", S.ID1, COALESCE(S.Dias, 0) FROM (")};
    sql << busca << QStringLiteral(") S WHERE S.Selecionada = ''");
    executa(q, sql);
    // Rows chosen earlier take part with their old positions. If 1 and 2 were there and sows with
    // 40 and 10 days are added, the order read is 40, 10, 2, 1, and these become 1, 2, 3, 4.
    abre(q, {QStringLiteral("SELECT cdMatriz, Matriz FROM emrGrupoFichaMatriz WHERE ") + CondicaoGranja(),
             QStringLiteral("ORDER BY Ordem DESC, Matriz")});
    QList<TItemSelecao> linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas.append({q.FieldByName(QStringLiteral("cdMatriz")).AsInteger(), 0, q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed()});
    QList<TItemSelecao> itens;
    int n = 0;
    for (TItemSelecao item : linhas) {
        // Stopping here undoes nothing: rows already walked have their new number, the others
        // still hold the day count or their earlier position.
        if (continua && !continua()) break;
        item.ordem = ++n;
        executa(q, {QStringLiteral("UPDATE emrGrupoFichaMatriz SET Ordem = ") + numero(n),
                    QStringLiteral("WHERE ") + CondicaoGranja() + QStringLiteral(" AND cdMatriz = ") + numero(item.codigo)});
        itens.append(item);
    }
    return itens;
}

}  // namespace GrupoSelecao
