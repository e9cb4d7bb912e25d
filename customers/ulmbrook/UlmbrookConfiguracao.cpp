/*
 * Reads and saves one farm's cooperative settings in ecusConfigImportaUlmbrook and answers yes/no
 * questions for the reminders. Flags are stored as the texts 'S' and 'N', and anything but 'S'
 * reads as false. The cooperative code is a position shared by the name list, the entity names and
 * the stored rows, so these must keep the same order. Saving only updates: a farm without a row
 * stays without one.
 */
#include "customers/ulmbrook/UlmbrookConfiguracao.h"

#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "customers/ulmbrook/UlmbrookMetodos.h"
#include "data/herd/mrCustomSQL.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

bool flagHabilitada(TvdConnection& conexao, const QString& empresa, const char* coluna) {
    // The column name goes into the text as it is, so callers pass fixed names only. arg() acts on
    // the literal before the farm code is appended, so a percent sign in the code is not taken for
    // a placeholder.
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT %1 FROM ecusConfigImportaUlmbrook WHERE cdEmpresa = ").arg(QLatin1String(coluna)) +
                                      TmrCustomSQL::CodigoSQL(empresa),
                                  QStringLiteral("ImportaHabilitado"));
    return q.next() && q.value(0).toString().trimmed() == QLatin1String("S");
}

QString simNao(bool v) { return TextoSQL(v ? QStringLiteral("S") : QStringLiteral("N")); }

}  // namespace

QStringList CooperativasUlmbrook() {
    // Stored rows hold these positions, so a new name belongs at the end; inserting one earlier
    // would change the cooperative of farms already saved.
    return {QStringLiteral("Ulmbrook"), QStringLiteral("Fennick"), QStringLiteral("Tarsel")};
}

QString NomeEntidadeCooperativa(int codigo) {
    switch (codigo) {
        case 0: return QStringLiteral("Coop Agro Ulmbrook");
        case 1: return QStringLiteral("Coop Agro Fennick");
        case 2: return QStringLiteral("Tarsel Coop Agro");
        default: return {};
    }
}

TConfigImportaUlmbrook LeConfigImportaUlmbrook(TvdConnection& conexao, const QString& empresa) {
    TConfigImportaUlmbrook c;
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT flImportaRacao, flImportaFinanceiro, codCooperativa FROM ecusConfigImportaUlmbrook "
                                                 "WHERE cdEmpresa = ") +
                                      TmrCustomSQL::CodigoSQL(empresa),
                                  QStringLiteral("LeConfigImportaUlmbrook"));
    if (!q.next()) return c;
    c.importaRacao = q.value(0).toString().trimmed() == QLatin1String("S");
    c.importaFinanceiro = q.value(1).toString().trimmed() == QLatin1String("S");
    c.codCooperativa = q.value(2).isNull() ? 0 : q.value(2).toInt();
    return c;
}

void GravaConfigImportaUlmbrook(TvdConnection& conexao, const QString& empresa, const TConfigImportaUlmbrook& config) {
    TEscopoTransacao t(conexao, QStringLiteral("GravaConfigImportaUlmbrook"));
    conexao.ExecutaComando(QStringLiteral("UPDATE ecusConfigImportaUlmbrook SET flImportaRacao = ") + simNao(config.importaRacao) +
                               QStringLiteral(", flImportaFinanceiro = ") + simNao(config.importaFinanceiro) +
                               QStringLiteral(", codCooperativa = ") + QString::number(config.codCooperativa) +
                               QStringLiteral(" WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(empresa),
                           QStringLiteral("GravaConfigImportaUlmbrook"));
    const QString nome = NomeEntidadeCooperativa(config.codCooperativa);
    // Code 1 renames entity 1 to "Coop Agro Fennick"; code -1 gives an empty name and the entity
    // keeps the one it has.
    if (!nome.isEmpty())
        conexao.ExecutaComando(QStringLiteral("UPDATE evdEntidade SET nmEntidade = ") + TextoSQL(nome) +
                                   QStringLiteral(" WHERE cdEntidade = 1"),
                               QStringLiteral("GravaConfigImportaUlmbrook"));
    // An exception from either update leaves the function before this point, so settings and
    // entity name are committed together.
    t.Commit();
}

bool ImportaRacaoHabilitado(TvdConnection& conexao, const QString& empresa) { return flagHabilitada(conexao, empresa, "flImportaRacao"); }

bool ImportaFinanceiroHabilitado(TvdConnection& conexao, const QString& empresa) {
    return flagHabilitada(conexao, empresa, "flImportaFinanceiro");
}

bool ExportacaoRealizada(TvdConnection& conexao, const QString& mes) {
    const QDate inicio = PrimeiroDiaMesUlmbrook(mes);
    if (!inicio.isValid()) return false;
    // The period is half-open: for "12/2024" it runs from 1 December 2024 up to but not including
    // 1 January 2025, so the month's length and any time of day on its last day do not matter. The
    // farm is the current one of the application, not a parameter as in the flag readers above.
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT FIRST 1 IDREGISTRO FROM emrExportacaoCentral WHERE cdEmpresa = ") +
                                      TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()) + QStringLiteral(" AND dtPeriodo >= ") +
                                      vdCustomSQL.getFormatedDate(inicio) + QStringLiteral(" AND dtPeriodo < ") +
                                      vdCustomSQL.getFormatedDate(inicio.addMonths(1)),
                                  QStringLiteral("ExportacaoRealizada"));
    return q.next();
}
