/*
 * Builds and runs the SQL that lists, counts, adds and removes the catalogue rows a farm has
 * chosen for a phase. LotesFechados and FichaLote each produce a TCatalogo, and the other
 * functions work on either one, taking the table names and the extra condition from it. The farm
 * always comes from the global ContextoGranja, so a change of current farm changes what the same
 * call reads and writes. The Abre functions leave the query open for the caller, while the
 * counting functions, and Envia through them, close the query they are given.
 */
#include "data/reports/SelecaoCamposFase.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

namespace SelecaoCamposFase {

namespace {

void abre(TvdQuery& q, const QStringList& linhas) { ConvencoesSQL::Abre(q, linhas.join(QLatin1Char('\n'))); }
void executa(TvdQuery& q, const QStringList& linhas) { ConvencoesSQL::Executa(q, linhas.join(QLatin1Char('\n'))); }

QString n(qint64 v) { return QString::number(v); }
QString empresa() { return TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa); }
// Table names cannot be quoted like values, so both go through the identifier check before they
// are joined into a statement; condicao is joined as it stands and has to be valid SQL already.
QString origem(const TCatalogo& c) { return ExigeIdentificadorSQL(c.origem); }
QString selecao(const TCatalogo& c) { return ExigeIdentificadorSQL(c.selecao); }
// The farm's codes of the phase.
QString escolhidos(const TCatalogo& c, int fase) {
    return QStringLiteral("(SELECT cdCampo FROM ") + selecao(c) + QStringLiteral(" WHERE cdEmpresa = ") + empresa() +
           QStringLiteral(" AND cdFase = ") + n(fase) + QLatin1Char(')');
}
// One letter as a quoted literal.
QString letra(const QString& v) { return TextoSQL(v.trimmed().left(1).toUpper()); }
// The statement must return one row with the count in its first column; the value is read before
// the close, and q is free for the next statement.
int contagem(TvdQuery& q, const QStringList& linhas) {
    abre(q, linhas);
    const int r = int(q.Fields(0).AsInteger());
    q.Close();
    return r;
}

}  // namespace

// Phase 6 with "S" leaves the condition empty and offers group 4; phase 6 with "N", or phase 5
// with any flag, excludes it. An empty flag is not "N" and so counts as typing.
TCatalogo LotesFechados(int fase, const QString& tipificacao) {
    TCatalogo c{QStringLiteral("emrCamposRelDesempLote"), QStringLiteral("emrConfigRelDesempLote"), {}};
    if (!(fase == 6 && tipificacao.trimmed() != QLatin1String("N"))) c.condicao = QStringLiteral(" AND C.ordemGrupo <> 4");
    return c;
}

// Gives an empty string when the farm has no row.
QString TipificacaoGranja(TvdQuery& q) {
    abre(q, {QStringLiteral("SELECT flTipificacaoCarcaca FROM emrEmpresa WHERE cdEmpresa = ") + empresa()});
    const QString r = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    return r;
}

// Takes a copy of the settings, so a filter built from it does not follow later changes of the
// current farm.
TGranjaFicha TGranjaFicha::Atual() {
    const TGlobaisGranja& g = ContextoGranja;
    TGranjaFicha f;
    f.preCreche = g.flPreCreche;
    f.creche = g.flCreche;
    f.recria = g.flRecria;
    f.sistema = g.flSPS;
    f.ultimaFaseLote = g.UltimaFaseLote();
    return f;
}

// Each term turns the code into itself where the operation must be refused and into 0 where it may
// pass, then compares with that operation's code. For phase 4, no pre-nursery, system U and last
// lot phase 6, semPreCreche holds: 3 and 6 are refused, while 1, 10 and 11 pass.
QString FiltroOperacoes(int fase, const TGranjaFicha& g) {
    const QString p = n(fase), pre = letra(g.preCreche), creche = letra(g.creche), recria = letra(g.recria), sistema = letra(g.sistema);
    // Phase 4 counts as the first lot phase when the farm has no pre-nursery, except on systems H
    // and T.
    const QString semPreCreche = QStringLiteral("(") + p + QStringLiteral("=4) AND (") + pre + QStringLiteral(" = 'N') AND (") + sistema +
                                 QStringLiteral(" NOT IN ('H','T'))");
    QString f;
    f += QStringLiteral(" AND IIF((") + p + QStringLiteral("=3),0, IIF(") + semPreCreche + QStringLiteral(", 0, C.cdCampo)) <> 1");
    f += QStringLiteral(" AND IIF(") + sistema + QStringLiteral(" IN ('H','T') AND (") + recria + QStringLiteral(" = 'N') AND (") + creche +
         QStringLiteral(" = 'N'), C.cdCampo, IIF((") + p + QStringLiteral("=3), C.cdCampo, IIF(") + semPreCreche +
         QStringLiteral(", C.cdCampo, 0))) <> 3");
    // One of the two codes is refused on every system: 6 on U, 10 on the others.
    f += QStringLiteral(" AND C.cdCampo <> IIF(") + sistema + QStringLiteral(" = 'U', 6, 10)");
    // With ultimaFaseLote 0 no lot phase matches, so 11 stays available in all of them.
    f += QStringLiteral(" AND IIF(") + p + QStringLiteral(" <> ") + n(g.ultimaFaseLote) + QStringLiteral(", 0, C.cdCampo) <> 11");
    return f;
}

TCatalogo FichaLote(int fase, const TGranjaFicha& g) {
    return {QStringLiteral("emrCamposRelFichaLote"), QStringLiteral("emrConfigRelFichaLote"), FiltroOperacoes(fase, g)};
}

// The WHERE 1 = 1 is there because condicao is either empty or starts with AND.
QList<TGrupoCampos> Grupos(TvdQuery& q, const TCatalogo& c) {
    abre(q, {QStringLiteral("SELECT C.ordemGrupo, C.Grupo FROM ") + origem(c) + QStringLiteral(" C WHERE 1 = 1") + c.condicao,
             QStringLiteral("GROUP BY C.ordemGrupo, C.Grupo ORDER BY C.ordemGrupo")});
    QList<TGrupoCampos> r;
    for (q.First(); !q.Eof(); q.Next()) r.append({int(q.Fields(0).AsInteger()), q.Fields(1).AsString().trimmed()});
    q.Close();
    return r;
}

void AbreDisponiveis(TvdQuery& q, const TCatalogo& c, int fase, int grupo) {
    abre(q, {QStringLiteral("SELECT C.* FROM ") + origem(c) + QStringLiteral(" AS C"),
             QStringLiteral("WHERE C.cdCampo NOT IN ") + escolhidos(c, fase) + QStringLiteral(" AND C.ordemGrupo = ") + n(grupo) + c.condicao,
             QStringLiteral("ORDER BY C.ordemGrupo, C.cdCampo")});
}

// The condition also applies to rows chosen earlier: one it now refuses stays in the table but is
// not listed. Group 0 is filtered like any other number; only a negative one drops the filter.
void AbreSelecionados(TvdQuery& q, const TCatalogo& c, int fase, int grupo) {
    abre(q, {QStringLiteral("SELECT E.*, C.grupo FROM ") + origem(c) + QStringLiteral(" AS C INNER JOIN ") + selecao(c) +
                 QStringLiteral(" AS E ON C.cdCampo = E.cdCampo"),
             QStringLiteral("WHERE E.cdEmpresa = ") + empresa() + QStringLiteral(" AND E.cdFase = ") + n(fase) +
                 (grupo < 0 ? QString() : QStringLiteral(" AND C.ordemGrupo = ") + n(grupo)) + c.condicao,
             QStringLiteral("ORDER BY C.ordemGrupo, C.cdCampo")});
}

void AbreCamposEscolhidos(TvdQuery& q, const TCatalogo& c, int fase) {
    abre(q, {QStringLiteral("SELECT C.* FROM ") + origem(c) + QStringLiteral(" AS C INNER JOIN ") + selecao(c) +
                 QStringLiteral(" AS E ON C.cdCampo = E.cdCampo"),
             QStringLiteral("WHERE E.cdEmpresa = ") + empresa() + QStringLiteral(" AND E.cdFase = ") + n(fase) + c.condicao,
             QStringLiteral("ORDER BY C.ordemGrupo, C.cdCampo")});
}

// Uses the same join and condition as AbreCamposEscolhidos, so the count equals the rows that one
// lists, over all groups. Keep the two in step.
int ContaSelecionados(TvdQuery& q, const TCatalogo& c, int fase) {
    return contagem(q, {QStringLiteral("SELECT COUNT(*) FROM ") + origem(c) + QStringLiteral(" AS C INNER JOIN ") + selecao(c) +
                            QStringLiteral(" AS E ON C.cdCampo = E.cdCampo"),
                        QStringLiteral("WHERE E.cdEmpresa = ") + empresa() + QStringLiteral(" AND E.cdFase = ") + n(fase) + c.condicao});
}

// Repeats the WHERE of AbreDisponiveis, so a change to one has to be made in the other.
int ContaDisponiveis(TvdQuery& q, const TCatalogo& c, int fase, int grupo) {
    return contagem(q, {QStringLiteral("SELECT COUNT(*) FROM ") + origem(c) + QStringLiteral(" AS C"),
                        QStringLiteral("WHERE C.cdCampo NOT IN ") + escolhidos(c, fase) + QStringLiteral(" AND C.ordemGrupo = ") + n(grupo) +
                            c.condicao});
}

bool Envia(TvdQuery& q, const TCatalogo& c, int fase, qint64 cdCampo) {
    if (contagem(q, {QStringLiteral("SELECT COUNT(*) FROM ") + selecao(c) + QStringLiteral(" WHERE cdEmpresa = ") + empresa() +
                     QStringLiteral(" AND cdFase = ") + n(fase) + QStringLiteral(" AND cdCampo = ") + n(cdCampo)}) > 0)
        return false;
    // Zero here means the code is not in the catalogue or the condition refuses it; the insert
    // below relies on this check and does not repeat the condition.
    if (contagem(q, {QStringLiteral("SELECT COUNT(*) FROM ") + origem(c) + QStringLiteral(" AS C WHERE C.cdCampo = ") + n(cdCampo) + c.condicao}) ==
        0)
        return false;
    // The group number is stored in ordem, which is how RetiraTodos later finds the rows of a
    // group.
    executa(q, {QStringLiteral("INSERT INTO ") + selecao(c) + QStringLiteral(" (cdCampo, cdEmpresa, cdFase, descricao, ordem)"),
                QStringLiteral("SELECT C.cdCampo, ") + empresa() + QStringLiteral(", ") + n(fase) + QStringLiteral(", C.descricao, C.ordemGrupo FROM ") +
                    origem(c) + QStringLiteral(" AS C"),
                QStringLiteral("WHERE C.cdCampo = ") + n(cdCampo)});
    return true;
}

// The NOT IN skips codes already chosen for this farm and phase, so a second call adds nothing.
void EnviaTodos(TvdQuery& q, const TCatalogo& c, int fase, int grupo) {
    executa(q, {QStringLiteral("INSERT INTO ") + selecao(c) + QStringLiteral(" (cdCampo, cdEmpresa, cdFase, descricao, Ordem)"),
                QStringLiteral("SELECT C.cdCampo, ") + empresa() + QStringLiteral(", ") + n(fase) + QStringLiteral(", C.descricao, C.ordemGrupo FROM ") +
                    origem(c) + QStringLiteral(" AS C"),
                QStringLiteral("WHERE C.ordemGrupo = ") + n(grupo) + QStringLiteral(" AND C.cdCampo NOT IN ") + escolhidos(c, fase) + c.condicao});
}

// The condition plays no part in removal, so a chosen row that the lists hide can still be taken
// out. Removing a code that is not chosen changes nothing.
void Retira(TvdQuery& q, const TCatalogo& c, int fase, qint64 cdCampo) {
    executa(q, {QStringLiteral("DELETE FROM ") + selecao(c) + QStringLiteral(" WHERE (cdEmpresa = ") + empresa() + QStringLiteral(") AND (cdCampo = ") +
                n(cdCampo) + QStringLiteral(") AND (cdFase = ") + n(fase) + QLatin1Char(')')});
}

// Matches the group number copied into Ordem when the row was added, without looking at the
// catalogue; rows the condition hides go too.
void RetiraTodos(TvdQuery& q, const TCatalogo& c, int fase, int grupo) {
    executa(q, {QStringLiteral("DELETE FROM ") + selecao(c) + QStringLiteral(" WHERE (cdEmpresa = ") + empresa() + QStringLiteral(") AND (cdFase = ") +
                n(fase) + QStringLiteral(") AND (Ordem = ") + n(grupo) + QLatin1Char(')')});
}

}  // namespace SelecaoCamposFase
