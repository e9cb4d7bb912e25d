/*
 * Turns a month and a farm into the SQL that logs an import, looks for earlier ones and clears a
 * month's rows. A file's first line goes through MesDaPrimeiraLinha to MesUlmbrook, whose range
 * starts on the first day and stops before the next month, and noMes writes that range into the
 * conditions. The movement deletions are built as statement lists, by one branch for Access and
 * one for the other databases, then run in list order by executa. That order matters, because
 * dependent rows are found through rows that a later statement removes. An invalid month makes the
 * deletions do nothing.
 */
#include "customers/ulmbrook/UlmbrookSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/sql/GeradoresChave.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "customers/ulmbrook/UlmbrookMetodos.h"
#include "data/herd/mrCustomSQL.h"

#include <QSqlQuery>

namespace {

QString empresaAtual() { return TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()); }

bool access() { return TvdCustomSQL::TipoBanco() == TvdDBType::vddbtypeMSAccess; }

// "campo >= first day AND campo < first day of the next month": every moment of the month's days.
QString noMes(const QString& campo, const TMesUlmbrook& m) {
    // The outer parentheses are needed by RacoesNaoMapeadasForaDoMes, which puts NOT in front:
    // without them NOT would negate just the first comparison.
    return QStringLiteral("(") + campo + QStringLiteral(" >= ") + vdCustomSQL.getFormatedDate(m.inicio) + QStringLiteral(" AND ") +
           campo + QStringLiteral(" < ") + vdCustomSQL.getFormatedDate(m.fim) + QStringLiteral(")");
}

// One command per statement, in list order; an empty list runs nothing. No transaction is opened
// here, so keeping the statements together is up to the caller.
void executa(TvdConnection& conexao, const QStringList& comandos, const QString& operacao) {
    for (const QString& sql : comandos) conexao.ExecutaComando(sql, operacao);
}

}  // namespace

TMesUlmbrook MesUlmbrook(int mes, int ano) {
    TMesUlmbrook m;
    const QDate inicio(ano, mes, 1);
    // Month 13 or year 0 gives an invalid QDate; the month then goes back with both dates null and
    // Valido() is false.
    if (!inicio.isValid()) return m;
    m.inicio = inicio;
    // addMonths carries the year over: 1 December 2023 gives 1 January 2024.
    m.fim = inicio.addMonths(1);
    return m;
}

TMesUlmbrook MesDaPrimeiraLinha(const QString& primeiraLinha) {
    const QDate d = PrimeiroDiaMesUlmbrook(MesReferenciaUlmbrook(primeiraLinha));
    return d.isValid() ? MesUlmbrook(d.month(), d.year()) : TMesUlmbrook{};
}

bool MesImportado(TvdConnection& conexao, const QString& mes, QChar tipo) {
    // One row is enough to answer, hence FIRST 1. Mes is compared as text, so it must be spelled
    // as GravaLogImportacao stored it: "3/2024" does not find "03/2024".
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT FIRST 1 cdAuto FROM ecusLogImportaUlmbrook WHERE cdEmpresa = ") +
                                      empresaAtual() + QStringLiteral(" AND Mes = ") + TextoSQL(mes) +
                                      QStringLiteral(" AND Tipo = ") + TextoSQL(QString(tipo)),
                                  QStringLiteral("MesImportado"));
    return q.next();
}

void GravaLogImportacao(TvdConnection& conexao, QChar tipo, int linhas, const QString& mes) {
    // GEN_ID draws the next key inside the INSERT itself. Earlier rows are not looked for, so
    // logging the same month twice leaves two rows, which MesImportado answers like one.
    conexao.ExecutaComando(QStringLiteral("INSERT INTO ecusLogImportaUlmbrook (cdAuto, Mes, cdEmpresa, qtRegistros, Tipo, dtRegistro) "
                                          "VALUES (GEN_ID(") +
                               NomeGeradorTabela(QStringLiteral("ecusLogImportaUlmbrook")) + QStringLiteral(", 1), ") + TextoSQL(mes) +
                               QStringLiteral(", ") + empresaAtual() + QStringLiteral(", ") + QString::number(linhas) +
                               QStringLiteral(", ") + TextoSQL(QString(tipo)) + QStringLiteral(", ") +
                               vdCustomSQL.getFormatedDate(QDate::currentDate()) + QStringLiteral(")"),
                           QStringLiteral("GravaLogImportacao"));
}

int RacoesNaoMapeadasForaDoMes(TvdConnection& conexao, const TMesUlmbrook& mes) {
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao WHERE cdEmpresa = ") + empresaAtual();
    // A row without a date counts as outside the month. It needs its own IS NULL test, since
    // comparing NULL yields unknown and NOT keeps it unknown, which would drop the row from the
    // count.
    if (mes.Valido()) sql += QStringLiteral(" AND (Data IS NULL OR NOT ") + noMes(QStringLiteral("Data"), mes) + QStringLiteral(")");
    QSqlQuery q = conexao.Executa(sql, QStringLiteral("RacoesNaoMapeadasForaDoMes"));
    return q.next() ? q.value(0).toInt() : 0;
}

void ApagaRacoesNaoMapeadasMes(TvdConnection& conexao, const QString& primeiraLinha) {
    const TMesUlmbrook m = MesDaPrimeiraLinha(primeiraLinha);
    // Unlike the count above, which widens to every row, an invalid month deletes nothing.
    if (!m.Valido()) return;
    // The parentheses around the cdOrigem test keep the OR from splitting the condition; without
    // them, rows with a NULL cdOrigem would escape the farm filter.
    conexao.ExecutaComando(QStringLiteral("DELETE FROM ecusUlmbrookRacao WHERE cdEmpresa = ") + empresaAtual() +
                               QStringLiteral(" AND (cdOrigem = 0 OR cdOrigem IS NULL) AND ") + noMes(QStringLiteral("Data"), m),
                           QStringLiteral("ApagaRacoesNaoMapeadasMes"));
}

void ApagaFinanceiroMes(TvdConnection& conexao, const QString& primeiraLinha) {
    const TMesUlmbrook m = MesDaPrimeiraLinha(primeiraLinha);
    if (!m.Valido()) return;
    // The flag condition spares the month's entries that are not marked as imported.
    conexao.ExecutaComando(QStringLiteral("DELETE FROM ecusUlmbrookFinanceiro WHERE cdEmpresa = ") + empresaAtual() +
                               QStringLiteral(" AND flImportaUlmbrook = 'S' AND ") + noMes(QStringLiteral("dtLancamento"), m),
                           QStringLiteral("ApagaFinanceiroMes"));
}

QStringList SQLApagaMovimentosImportadosMes(const QString& empresa, int mes, int ano) {
    const TMesUlmbrook m = MesUlmbrook(mes, ano);
    if (!m.Valido()) return {};
    const QString f = TmrCustomSQL::CodigoSQL(empresa);
    if (access()) {
        // The month filters the purchase date alone. A consumption dated in April is therefore
        // deleted with its March purchase when March is cleared.
        const QString compras = QStringLiteral("SELECT cdMovRacao FROM efarMovRacao WHERE flImportaUlmbrook = 'S' AND flMovRacao = 'C' "
                                               "AND cdEmpresa = ") +
                                f + QStringLiteral(" AND ") + noMes(QStringLiteral("dtMovRacao"), m);
        // Use movements go first, because they are found through emrLancamentoRacao rows, and
        // those in turn through the purchases. Deleting a parent earlier would empty the
        // subqueries and leave its dependants behind, so the purchases come last.
        return {QStringLiteral("DELETE FROM efarMovRacao WHERE flImportaUlmbrook = 'S' AND flMovRacao = 'U' AND cdOrigem IN "
                               "(SELECT cdLancamentoRacao FROM emrLancamentoRacao WHERE flImportaUlmbrook = 'S' AND cdMovRacao IN (") +
                    compras + QStringLiteral("))"),
                QStringLiteral("DELETE FROM emrLancamentoRacao WHERE flImportaUlmbrook = 'S' AND cdMovRacao IN (") + compras +
                    QStringLiteral(")"),
                QStringLiteral("DELETE FROM ecusUlmbrookRacao WHERE cdOrigem IN (") + compras + QStringLiteral(")"),
                QStringLiteral("DELETE FROM efarMovRacao WHERE flImportaUlmbrook = 'S' AND flMovRacao = 'C' AND cdEmpresa = ") + f +
                    QStringLiteral(" AND ") + noMes(QStringLiteral("dtMovRacao"), m)};
    }
    // Here purchases ('C') and their consumptions ('U') share one table, linked by
    // cdOrigemLancamento. The same condition feeds the subquery and the final DELETE, so both pick
    // the same purchases.
    const QString condicaoCompras = QStringLiteral("flImportaUlmbrook = 'S' AND flTipoLancamento = 'C' AND cdEmpresa = ") + f +
                                    QStringLiteral(" AND ") + noMes(QStringLiteral("dtLancamento"), m);
    const QString compras = QStringLiteral("SELECT cdLancamentoRacao FROM efabLancamentoRacao WHERE ") + condicaoCompras;
    return {QStringLiteral("DELETE FROM efabLancamentoRacao WHERE flImportaUlmbrook = 'S' AND flTipoLancamento = 'U' AND "
                           "cdOrigemLancamento IN (") +
                compras + QStringLiteral(")"),
            QStringLiteral("DELETE FROM ecusUlmbrookRacao WHERE cdOrigem IN (") + compras + QStringLiteral(")"),
            QStringLiteral("DELETE FROM efabLancamentoRacao WHERE ") + condicaoCompras};
}

void ApagaMovimentosImportadosMes(TvdConnection& conexao, const QString& empresa, int mes, int ano) {
    executa(conexao, SQLApagaMovimentosImportadosMes(empresa, mes, ano), QStringLiteral("ApagaMovimentosImportadosMes"));
}

QStringList SQLApagaConsumosOrigem(const QString& compra, int mes, int ano) {
    const TMesUlmbrook m = MesUlmbrook(mes, ano);
    if (!m.Valido()) return {};
    const QString p = TmrCustomSQL::CodigoSQL(compra);
    if (access()) {
        // The month applies to the consumption's date, not the purchase's: clearing April for a
        // March purchase leaves its March consumptions, and the purchase itself, in place.
        const QString consumos = QStringLiteral("flImportaUlmbrook = 'S' AND cdMovRacao = ") + p + QStringLiteral(" AND ") +
                                 noMes(QStringLiteral("dtLancamento"), m);
        // The shared condition must still match the consumptions when their use movements are
        // looked up, so the movements are deleted first.
        return {QStringLiteral("DELETE FROM efarMovRacao WHERE flImportaUlmbrook = 'S' AND flMovRacao = 'U' AND cdOrigem IN "
                               "(SELECT cdLancamentoRacao FROM emrLancamentoRacao WHERE ") +
                    consumos + QStringLiteral(")"),
                QStringLiteral("DELETE FROM emrLancamentoRacao WHERE ") + consumos};
    }
    return {QStringLiteral("DELETE FROM efabLancamentoRacao WHERE flImportaUlmbrook = 'S' AND flTipoLancamento = 'U' AND "
                           "cdOrigemLancamento = ") +
            p + QStringLiteral(" AND ") + noMes(QStringLiteral("dtLancamento"), m)};
}

void ApagaConsumosOrigem(TvdConnection& conexao, const QString& compra, int mes, int ano) {
    executa(conexao, SQLApagaConsumosOrigem(compra, mes, ano), QStringLiteral("ApagaConsumosOrigem"));
}
