/*
 * Builds the SELECT texts of four register lists: feeds, employees, installations, and income and
 * expense accounts. The functions return lines and run nothing. Stored flags are selected together
 * with a translated text column, so a caller gets both the raw value and its label. The requested
 * order is SQL text rather than a value that could be quoted, so it passes through OrdemVerificada
 * before it joins the statement.
 */
#include "core/sql/listas/ListasCadastros.h"
#include "core/sql/RotuloSQL.h"
#include "core/app/GlobaisGranja.h"
#include "core/text/Traduz.h"

#include "core/sql/listas/LiteraisLista.h"

namespace ListaSQL {

namespace {

// A flag shown as one of two texts: `sim` when the column holds `valor`, else `nao`.
QString textoFlag(const QString& coluna, const QString& valor, const QString& sim, const QString& nao, const QString& nome) {
    // The comparison is not true for NULL, so an empty flag gets the `nao` text: a feed whose
    // flTipoEntrada is NULL is listed as Comprada. The caller adds the comma when another column
    // follows.
    return QStringLiteral("IIF(") + coluna + QStringLiteral(" = ") + Texto(valor) + QStringLiteral(", ") + RotuloSQL(Traduz(sim)) +
           QStringLiteral(", ") + RotuloSQL(Traduz(nao)) + QStringLiteral(") AS ") + nome;
}

// The share of an employee's hours in one phase (NULL when none is recorded).
QString rateioFase(int fase, const QString& coluna) {
    // The subquery refers to F.cdFuncionario, so the outer query must give the employee table the
    // alias F. Summing here keeps one row per employee, where a join to the shares would repeat
    // the employee for each share.
    return QStringLiteral("(SELECT SUM(RF.Rateio) FROM emrFuncionarioRateioFase RF WHERE RF.cdFuncionario = F.cdFuncionario "
                          "AND RF.cdFase = ") +
           QString::number(fase) + QStringLiteral(") AS ") + coluna;
}

}  // namespace

// A feed without an efabTipoRacao row is dropped by the inner join, while one without a group
// stays with a NULL nmGrupoRacao. The parentheses around the first join are needed by Access,
// which does not accept a chain of joins without them. FiltroEmpresa has to start with a column
// name, because the alias "T." is put directly in front of it.
QStringList SQLRacoes(const QString& ordem) {
    return {QStringLiteral("SELECT R.cdRacao, R.nmRacao, G.nmGrupoRacao, T.flTipoEntrada, T.flSituacao,"),
            textoFlag(QStringLiteral("T.flTipoEntrada"), QStringLiteral("P"), QStringLiteral("Produzida"), QStringLiteral("Comprada"),
                      QStringLiteral("nmTipoEntrada")) + ',',
            textoFlag(QStringLiteral("T.flSituacao"), QStringLiteral("I"), QStringLiteral("Inativa"), QStringLiteral("Ativa"),
                      QStringLiteral("nmSituacao")),
            QStringLiteral("FROM (efabRacao R"),
            QStringLiteral("INNER JOIN efabTipoRacao T ON T.cdRacao = R.cdRacao)"),
            QStringLiteral("LEFT JOIN efabGrupoRacao G ON G.cdGrupoRacao = R.cdGrupoRacao"),
            QStringLiteral("WHERE T.") + FiltroEmpresa(TGranjaZero::SoAGranjaZero),
            QStringLiteral("ORDER BY ") + OrdemVerificada(ordem)};
}

QStringList SQLFuncionarios(const QString& ordem) {
    // The test is for 'N', so any other flAtivo, NULL included, shows as Sim. The last phase
    // column has no comma because FROM follows; a column added after it must bring one.
    return {QStringLiteral("SELECT F.cdFuncionario, F.nmFuncionario, F.peEncargo, F.vlSalario, F.flAtivo, F.hrTrabalhoDia,"),
            textoFlag(QStringLiteral("F.flAtivo"), QStringLiteral("N"), QStringLiteral("Não"), QStringLiteral("Sim"), QStringLiteral("nmAtivo")) +
                ',',
            rateioFase(1, QStringLiteral("peReproducao")) + ',',
            rateioFase(2, QStringLiteral("peMaternidade")) + ',',
            rateioFase(3, QStringLiteral("pePreCreche")) + ',',
            rateioFase(4, QStringLiteral("peCreche")) + ',',
            rateioFase(5, QStringLiteral("peRecria")) + ',',
            rateioFase(6, QStringLiteral("peTerminacao")),
            QStringLiteral("FROM emrFuncionario F"),
            QStringLiteral("WHERE F.") + FiltroEmpresa(TGranjaZero::SoAGranjaZero),
            QStringLiteral("ORDER BY ") + OrdemVerificada(ordem)};
}

// Only 'E' is shown as Equipamento; other values of flTipo, and NULL, count as Instalação.
QStringList SQLInstalacoes(const QString& ordem) {
    return {QStringLiteral("SELECT I.cdInstalacao, I.nmInstalacao, I.flTipo, I.vlInstalacao, I.VidaUtil, I.Quantidade, I.dtInicio,"),
            textoFlag(QStringLiteral("I.flTipo"), QStringLiteral("E"), QStringLiteral("Equipamento"), QStringLiteral("Instalação"),
                      QStringLiteral("nmTipo")),
            QStringLiteral("FROM emrInstalacao I"),
            QStringLiteral("WHERE I.") + FiltroEmpresa(TGranjaZero::SoAGranjaZero),
            QStringLiteral("ORDER BY ") + OrdemVerificada(ordem)};
}

// Unlike the other lists, this one has no farm filter, so it returns the accounts whatever the
// current farm. The left join keeps accounts that have no group.
QStringList SQLContasReceitaDespesa(const QString& ordem) {
    return {QStringLiteral("SELECT C.cdConta, C.nuConta, C.nmConta, C.flOperacao, C.cdGrupoConta, G.nmGrupoConta,"),
            textoFlag(QStringLiteral("C.flOperacao"), QStringLiteral("E"), QStringLiteral("Receita"), QStringLiteral("Despesa"),
                      QStringLiteral("nmOperacao")),
            QStringLiteral("FROM evdConta C"),
            QStringLiteral("LEFT JOIN evdGrupoConta G ON G.cdGrupoConta = C.cdGrupoConta"),
            QStringLiteral("ORDER BY ") + OrdemVerificada(ordem)};
}

}  // namespace ListaSQL
