/*
 * Maps a numeric listing code to its on-screen title and, separately, to a report template with
 * the SQL that feeds it. Both functions are pure switches that share no state, so each can be
 * called alone and in any order. A code may have a title in the first and no query in the second:
 * 14, 15, 16 and 51 do.
 */
#include "ui/forms/ListagensBasicas.h"

#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/ListasCadastros.h"

// The caller's own title comes back unchanged for a code that is not in the switch, such as 18.
QString NomeListagemBasica(int codigo, const QString& padrao) {
    switch (codigo) {
    case 11: return QStringLiteral("Listagem de Raças");
    case 12: return QStringLiteral("Listagem de Rações");
    case 13: return QStringLiteral("Listagem de Salas");
    case 14: return QStringLiteral("Listagem de Lotes");
    case 15: return QStringLiteral("Listagem de Causas");
    case 16: return QStringLiteral("Listagem de Vacinas/Medicamentos");
    case 17: return QStringLiteral("Listagem de Funcionários");
    case 19: return QStringLiteral("Listagem de Instalações/Equipamentos");
    case 20: return QStringLiteral("Listagem de Receitas/Despesas");
    case 24: return QStringLiteral("Listagem de Grupos de Coberturas");
    case 51: return QStringLiteral("Listagem da Tabela de Crescimento");
    default: return padrao;
    }
}

TListagemBasica ListagemBasica(int codigo, bool porNome, const QString& empresa) {
    // A farm code that parses as an integer is written as a bare number, so " 7 " and "007" both
    // become 7. Text that does not parse, empty text included, goes through TextoSQL before it
    // joins the query.
    bool ok = false;
    const int cdEmpresa = empresa.trimmed().toInt(&ok);
    const QString farm = ok ? QString::number(cdEmpresa) : TextoSQL(empresa.trimmed());
    switch (codigo) {
    case 11:
        return {QStringLiteral("mrRacas.rtm"),
                QStringLiteral("SELECT * FROM emrRaca ORDER BY ") + (porNome ? QStringLiteral("nmRaca") : QStringLiteral("cdRaca"))};
    case 12:
        // The ration query comes as a list of lines, joined here with newlines. The order column
        // carries the alias R, so it must match the alias used inside SQLRacoes; the employee
        // listing depends on F in the same way.
        return {QStringLiteral("mrTiposRacao.rtm"),
                ListaSQL::SQLRacoes(porNome ? QStringLiteral("R.nmRacao") : QStringLiteral("R.cdRacao")).join(QLatin1Char('\n'))};
    case 13:
        return {QStringLiteral("mrSalasMaternidade.rtm"), QStringLiteral("SELECT * FROM emrSala WHERE cdEmpresa = ") + farm +
                                                             QStringLiteral(" ORDER BY ") +
                                                             (porNome ? QStringLiteral("nmSala") : QStringLiteral("nuSala"))};
    case 17:
        return {QStringLiteral("mrFuncionarios.rtm"),
                ListaSQL::SQLFuncionarios(porNome ? QStringLiteral("F.nmFuncionario") : QStringLiteral("F.cdFuncionario"))
                    .join(QLatin1Char('\n'))};
    case 19:
        return {QStringLiteral("mrInstalacoes.rtm"),
                ListaSQL::SQLInstalacoes(porNome ? QStringLiteral("nmInstalacao") : QStringLiteral("cdInstalacao")).join(QLatin1Char('\n'))};
    case 20:
        return {QStringLiteral("mrContasFinanceiras.rtm"),
                ListaSQL::SQLContasReceitaDespesa(porNome ? QStringLiteral("nmConta") : QStringLiteral("nuConta")).join(QLatin1Char('\n'))};
    case 24:
        return {QStringLiteral("mrGrupoCobertura.rtm"),
                QStringLiteral("SELECT * FROM emrGrupoCobertura WHERE cdEmpresa = ") + farm + QStringLiteral(" ORDER BY ") +
                    (porNome ? QStringLiteral("nmGrupoCobertura") : QStringLiteral("cdGrupoCobertura"))};
    default:
        // Both strings stay empty, so the caller has to test arquivo before opening a report.
        return {};
    }
}
