/*
 * Lists and changes the farm's choice of performance indices through SQL on one catalogue table
 * and one choice table. Unlike a choice kept per phase, a row here is identified by farm and index
 * code alone, and its phase and group are copied from the catalogue when it is added. The farm
 * comes from the global ContextoGranja at each call. AbreDisponiveis and AbreSelecionados leave
 * the query open for the caller to read; the functions that return lists close it first.
 */
#include "data/reports/SelecaoIndicesDesempenho.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

namespace SelecaoIndicesDesempenho {

namespace {

void abre(TvdQuery& q, const QStringList& linhas) { ConvencoesSQL::Abre(q, linhas.join(QLatin1Char('\n'))); }
void executa(TvdQuery& q, const QStringList& linhas) { ConvencoesSQL::Executa(q, linhas.join(QLatin1Char('\n'))); }

QString n(qint64 v) { return QString::number(v); }
QString empresa() { return TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa); }
// Holds the farm's codes of all phases, since the code alone identifies a chosen index.
QString escolhidos() {
    return QStringLiteral("(SELECT cdCampo FROM emrConfigRelDesempAgrup WHERE cdEmpresa = ") + empresa() + QLatin1Char(')');
}

}  // namespace

// Grouping by number and caption gives one entry per distinct pair, so a number stored with two
// captions would appear twice.
QList<TGrupoIndices> Grupos(TvdQuery& q, int fase) {
    abre(q, {QStringLiteral("SELECT C.ordemGrupo, C.Grupo FROM emrCamposRelDesempAgrup C WHERE C.cdFase = ") + n(fase),
             QStringLiteral("GROUP BY C.ordemGrupo, C.Grupo ORDER BY C.ordemGrupo")});
    QList<TGrupoIndices> r;
    for (q.First(); !q.Eof(); q.Next()) r.append({int(q.Fields(0).AsInteger()), q.Fields(1).AsString().trimmed()});
    q.Close();
    return r;
}

// Rows with a null phase are left out because no other query here could reach them: they all
// compare cdFase with a number.
QList<int> FasesDoCatalogo(TvdQuery& q) {
    abre(q, {QStringLiteral("SELECT DISTINCT cdFase FROM emrCamposRelDesempAgrup WHERE cdFase IS NOT NULL ORDER BY cdFase")});
    QList<int> r;
    for (q.First(); !q.Eof(); q.Next()) r << int(q.Fields(0).AsInteger());
    q.Close();
    return r;
}

void AbreDisponiveis(TvdQuery& q, int fase, int grupo) {
    abre(q, {QStringLiteral("SELECT c.cdCampo, c.cdFase, c.ordemGrupo, c.descricao, c.grupo FROM emrCamposRelDesempAgrup AS C"),
             QStringLiteral("WHERE C.cdCampo NOT IN ") + escolhidos() + QStringLiteral(" AND C.cdFase = ") + n(fase) +
                 QStringLiteral(" AND C.ordemGrupo = ") + n(grupo),
             QStringLiteral("ORDER BY C.ordemGrupo, C.cdCampo")});
}

// Phase and group are tested on the catalogue row, not on the copies in the choice, so the list
// follows the catalogue's present grouping. A chosen code that has left the catalogue drops out
// through the inner join.
void AbreSelecionados(TvdQuery& q, int fase, int grupo) {
    abre(q, {QStringLiteral("SELECT E.cdCampo, E.cdEmpresa, E.descricao, E.ordem, E.cdFase, C.grupo"),
             QStringLiteral("FROM emrCamposRelDesempAgrup AS C INNER JOIN emrConfigRelDesempAgrup AS E ON C.cdCampo = E.cdCampo"),
             QStringLiteral("WHERE E.cdEmpresa = ") + empresa() + QStringLiteral(" AND C.cdFase = ") + n(fase) +
                 (grupo < 0 ? QString() : QStringLiteral(" AND C.ordemGrupo = ") + n(grupo)),
             QStringLiteral("ORDER BY C.ordemGrupo, C.cdCampo")});
}

// No phase is passed because the insert takes cdFase from the catalogue row. The check runs on q
// and closes it, so a list open on the same query is lost.
bool Envia(TvdQuery& q, qint64 cdCampo) {
    abre(q, {QStringLiteral("SELECT COUNT(*) FROM emrConfigRelDesempAgrup WHERE cdEmpresa = ") + empresa() +
             QStringLiteral(" AND cdCampo = ") + n(cdCampo)});
    const bool existe = q.Fields(0).AsInteger() > 0;
    q.Close();
    if (existe) return false;
    executa(q, {QStringLiteral("INSERT INTO emrConfigRelDesempAgrup (cdCampo, cdEmpresa, descricao, ordem, cdFase)"),
                QStringLiteral("SELECT cdCampo, ") + empresa() + QStringLiteral(", descricao, ordemGrupo, cdFase FROM emrCamposRelDesempAgrup"),
                QStringLiteral("WHERE cdCampo = ") + n(cdCampo)});
    return true;
}

// Codes already chosen are skipped, so repeating the call adds no second row.
void EnviaTodos(TvdQuery& q, int fase, int grupo) {
    executa(q, {QStringLiteral("INSERT INTO emrConfigRelDesempAgrup (cdCampo, cdEmpresa, descricao, Ordem, cdFase)"),
                QStringLiteral("SELECT cdCampo, ") + empresa() + QStringLiteral(", descricao, ordemGrupo, cdFase FROM emrCamposRelDesempAgrup"),
                QStringLiteral("WHERE cdFase = ") + n(fase) + QStringLiteral(" AND ordemGrupo = ") + n(grupo) +
                    QStringLiteral(" AND cdCampo NOT IN ") + escolhidos()});
}

void Retira(TvdQuery& q, qint64 cdCampo) {
    executa(q, {QStringLiteral("DELETE FROM emrConfigRelDesempAgrup WHERE (cdEmpresa = ") + empresa() + QStringLiteral(") AND (cdCampo = ") +
                n(cdCampo) + QLatin1Char(')')});
}

// Works on the cdFase and Ordem copied at insertion, so Envia and EnviaTodos must keep filling
// both columns for this delete to find their rows.
void RetiraTodos(TvdQuery& q, int fase, int grupo) {
    executa(q, {QStringLiteral("DELETE FROM emrConfigRelDesempAgrup WHERE (cdEmpresa = ") + empresa() + QStringLiteral(") AND (cdFase = ") +
                n(fase) + QStringLiteral(") AND (Ordem = ") + n(grupo) + QLatin1Char(')')});
}

// Three keys are replaced by the farm's own caption: with "BP" they give "BP", "BP (%)" and "BP ("
// plus the translated word for mean and ")". The description is trimmed first, so padding from the
// database does not defeat the comparison.
QString NomeIndice(const QString& descricao, const QString& rotuloBaixoPeso) {
    const QString d = descricao.trimmed();
    if (d == QLatin1String("nmCampoEspecificoPartoTotal")) return rotuloBaixoPeso;
    if (d == QLatin1String("nmCampoEspecificoPartoPerc")) return rotuloBaixoPeso + QStringLiteral(" (%)");
    if (d == QLatin1String("nmCampoEspecificoPartoMedia")) return rotuloBaixoPeso + QStringLiteral(" (") + Traduz(QStringLiteral("média")) + u')';
    return Traduz(d);
}

}  // namespace SelecaoIndicesDesempenho
