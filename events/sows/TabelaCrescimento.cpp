/*
 * Reads, checks and stores the weekly growth table of a company, together with its per-day table.
 * The weight check compares a week with the one before it and returns a message, or empty text
 * when the weight is accepted. Saving does not run that check, so a caller that needs it must
 * validate first. Numbers enter the SQL as literals built by the shared helpers.
 */
#include "events/sows/TabelaCrescimento.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Numeros.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
const QString kMsgPesoSemanaAnterior = QStringLiteral(
    "O valor do peso da semana selecionada não pode ser menor do que o valor da semana anterior (%p).");

// An absent value is written as the bare word NULL, so saving an empty field clears the column.
QString valor(const std::optional<double>& v, int decimais) {
    return v ? NumeroSQL(*v, decimais) : QStringLiteral("NULL");
}
}  // namespace

double PesoSemanaAnterior(TvdConnection& conexao, const QString& cdEmpresa, int semana) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT Peso FROM emrTabelaCrescimento WHERE cdEmpresa = ") +
                                  ListaSQL::Codigo(cdEmpresa) + QStringLiteral(" AND Semana = ") +
                                  QString::number(semana - 1));
    // A missing row and a null weight both give 0, so the first week, or one after a gap, accepts
    // any weight from 0 up.
    return q.next() && !q.value(0).isNull() ? q.value(0).toDouble() : 0.0;
}

QString ValidaPesoSemana(TvdConnection& conexao, const QString& cdEmpresa, int semana, double peso) {
    const double anterior = PesoSemanaAnterior(conexao, cdEmpresa, semana);
    // An equal weight passes: after 7.50, another 7.50 is accepted and 7.40 returns the message
    // with the earlier weight.
    if (peso >= anterior) return {};
    return Traduz(kMsgPesoSemanaAnterior)
        .replace(QStringLiteral("%p"), FormataFloat(2, anterior));
}

// Gain and consumption are formatted once and reused, so three statements write the same figures;
// the weight goes only to the weekly table. For week 4 at 28 days, the first two update the week 4
// rows at day 28, and the last fills the week 3 days except day 21. That day is week 3's own age,
// and its figures come from saving week 3.
void GravaSemanaCrescimento(TvdConnection& conexao, const TSemanaCrescimento& s) {
    const QString empresa = ListaSQL::Codigo(s.cdEmpresa);
    const QString semana = QString::number(s.semana);
    const QString dias = QString::number(s.dias);
    const QString gpd = valor(s.gpd, 5), consumo = valor(s.consumo, 5);
    TvdQuery q(&conexao);
    // The age in days is part of the key, so the week number alone does not select the row.
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrTabelaCrescimento"),
                          {{QStringLiteral("Peso"), valor(s.peso, 5)}, {QStringLiteral("GPD"), gpd}, {QStringLiteral("Consumo"), consumo}},
                          {{QStringLiteral("cdEmpresa"), empresa}, {QStringLiteral("Semana"), semana}, {QStringLiteral("Dias"), dias}});
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrTabelaCrescimentoPorDia"),
                          {{QStringLiteral("GPD"), gpd}, {QStringLiteral("Consumo"), consumo}},
                          {{QStringLiteral("cdEmpresa"), empresa}, {QStringLiteral("Semana"), semana}, {QStringLiteral("Dias"), dias}});
    // The previous week's days but the one at its own age: a condition the key-equality form cannot say.
    conexao.ExecutaComando(QStringLiteral("UPDATE emrTabelaCrescimentoPorDia SET GPD = %1, Consumo = %2 "
                                          "WHERE cdEmpresa = %3 AND Semana = %4 AND Dias <> %5")
                               .arg(gpd, consumo, empresa, QString::number(s.semana - 1), QString::number(s.dias - 7)),
                           QStringLiteral("GravaSemanaCrescimento"));
}

QString SQLListagemTabelaCrescimento(const QString& cdEmpresa, bool porSemana) {
    // The flag chooses between two fixed column names, and the text is returned without being run.
    return QStringLiteral("SELECT * FROM emrTabelaCrescimento WHERE cdEmpresa = ") + ListaSQL::Codigo(cdEmpresa) +
           QStringLiteral(" ORDER BY ") + (porSemana ? QStringLiteral("Semana") : QStringLiteral("cdTabelaCrescimento"));
}
