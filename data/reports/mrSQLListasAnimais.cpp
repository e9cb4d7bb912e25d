// Animal lists of the report centre (see mrSQLListasAnimais.h).
#include "data/reports/mrSQLListasAnimais.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLSelecaoMarras.h"

#include <QDate>

namespace {
QString n(int v) { return QString::number(v); }
}  // namespace

void TmrSQLListasAnimais::RetornaListaMatrizes(TvdQuery& query, const QString& ciclo, const QString& racas, const QString& fornecedor,
                                               const QString& incluiMarras, const QString& descartadas, int ordem, const QString& sala) {
    TmrCustomSQL& s = mrSQLFirebird;
    const QString c = ConvencoesSQL::FiltroCodigos(ciclo), listaRacas = ConvencoesSQL::FiltroCodigos(racas),
                  cdFornecedor = ConvencoesSQL::FiltroCodigos(fornecedor), cdSala = ConvencoesSQL::FiltroCodigos(sala);
    const bool culled = descartadas == QStringLiteral("S"), marras = incluiMarras == QStringLiteral("S");
    const QString cc = s.GetSQLConcat();
    auto t = [&](const char* x) { return TmrCustomSQL::ComoTexto(s.TextoTraduzido(QString::fromUtf8(x)), 30); };
    QStringList sql;
    sql << QStringLiteral("SELECT ") + s.RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS Matriz, M.nuCiclos, ") +
               s.GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento")) +
               QStringLiteral(" AS Idade, M.dtEntrada, R.nmRaca, E.nmEntidade, M.PesoEntrada, M.dtNascimento, M.vlCompra,")
        << QStringLiteral("IIF(S.nmSala IS NOT NULL AND M.nuBaia IS NOT NULL, S.nmSala ") + cc + QStringLiteral(" '-' ") + cc +
               QStringLiteral(" M.nuBaia, IIF(S.nmSala IS NOT NULL, S.nmSala, ") + s.getFormatedString(QString()) + QStringLiteral(")) AS nmSala,")
        << QStringLiteral("M.flSituacao, M.flEstadoReprodutivo, CASE WHEN M.flEstadoReprodutivo = 'V' THEN ") + t("Vazia") +
               QStringLiteral(" WHEN M.flEstadoReprodutivo = 'G' THEN ") + t("Gestante") + QStringLiteral(" WHEN M.flLactanteCoberta = 'S' THEN ") +
               t("Lactante coberta") + QStringLiteral(" ELSE ") + t("Lactante") + QStringLiteral(" END AS nmEstadoReprodutivo, M.dtEntrada AS dtInicial,")
        << QStringLiteral("IIF(M.CicloEntrada = 0 AND M.dtPrimeiraCobertura IS NOT NULL, ") +
               s.GetSQLDiferencaDias(QStringLiteral("M.dtPrimeiraCobertura"), QStringLiteral("M.dtNascimento")) +
               QStringLiteral(", NULL) AS Idade1Cobertura") + (culled ? QStringLiteral(", O.dtOcorrencia, C.nmCausa") : QString())
        << QStringLiteral("FROM emrMatriz M") << QStringLiteral("LEFT JOIN emrRaca R ON M.cdRaca = R.cdRaca")
        << QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade") << QStringLiteral("LEFT JOIN emrSala S ON M.cdSala = S.cdSala");
    if (culled)
        sql << QStringLiteral("LEFT JOIN emrOcorrencia O ON O.cdMatriz = M.cdMatriz") << QStringLiteral("LEFT JOIN emrCausa C ON O.cdCausa = C.cdCausa");
    sql << QStringLiteral("WHERE M.") + FiltroEmpresa()
        << (culled ? QStringLiteral("AND M.flSituacao = 'D' AND O.cdTipoOcorrencia = 2") : QStringLiteral("AND M.flSituacao = 'A'"));
    if (!listaRacas.isEmpty()) sql << QStringLiteral("AND M.cdRaca IN (") + listaRacas + QLatin1Char(')');
    if (!cdFornecedor.isEmpty()) sql << QStringLiteral("AND M.cdEntidade = ") + cdFornecedor;
    if (!c.isEmpty())
        sql << QStringLiteral("AND (M.nuCiclos = ") + c + (marras ? QStringLiteral(" OR M.nuCiclos = 0") : QString()) + QLatin1Char(')');
    else if (!marras)
        sql << QStringLiteral("AND M.nuCiclos > 0");
    if (!cdSala.isEmpty()) sql << QStringLiteral("AND M.cdSala = ") + cdSala;
    const QString porCiclo = ordem >= 10 ? QStringLiteral("M.nuCiclos, ") : QString();
    switch (ordem % 10) {
        case 1: sql << QStringLiteral("ORDER BY ") + porCiclo + QStringLiteral("M.dtEntrada DESC, M.ID1"); break;
        case 2: sql << QStringLiteral("ORDER BY ") + porCiclo + QStringLiteral("M.flEstadoReprodutivo, M.ID1"); break;
        default: sql << QStringLiteral("ORDER BY ") + porCiclo + QStringLiteral("M.ID1"); break;
    }
    ConvencoesSQL::Abre(query, sql.join(QLatin1Char('\n')));
}

void TmrSQLListasAnimais::RetornaMarrasEmAnestro(TvdQuery& query, int idadeAnestro, int idadeMaxima, int idadeCobertura,
                                                 const QString& racas, int ordem) {
    TmrCustomSQL& s = mrSQLFirebird;
    const QString listaRacas = ConvencoesSQL::FiltroCodigos(racas);
    const QString idade = s.GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento"));
    QStringList sql;
    // one row per gilt: her latest occurrence, not one row per occurrence
    sql << QStringLiteral("SELECT M.cdMatriz, ") + s.RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) +
               QStringLiteral(" AS Matriz, M.dtEntrada, R.nmRaca, E.nmEntidade, O.dtOcorrencia, M.dtNascimento,")
        << QStringLiteral("IIF(") + idade + QStringLiteral(" > 0, ") + idade + QStringLiteral(", 0) AS Idade,")
        << QStringLiteral("IIF(") + idade + QStringLiteral(" > ") + n(idadeCobertura) + QStringLiteral(", ") + idade + QStringLiteral(" - ") +
               n(idadeAnestro) + QStringLiteral(", 0) AS Dias,")
        << s.GetSQLDiasAdd(QStringLiteral("M.dtNascimento"), idadeCobertura) + QStringLiteral(" AS Prev1Cobertura")
        << QStringLiteral("FROM emrMatriz M") << QStringLiteral("INNER JOIN emrRaca R ON M.cdRaca = R.cdRaca")
        << QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade")
        << QStringLiteral("LEFT JOIN (SELECT cdMatriz, MAX(dtOcorrencia) AS dtOcorrencia FROM emrOcorrencia WHERE flAnimal = 'M' "
                          "GROUP BY cdMatriz) O ON O.cdMatriz = M.cdMatriz")
        << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.nuCiclos = 0 AND M.flSituacao = 'A'")
        << QStringLiteral("AND M.cdMatriz NOT IN (SELECT OC.cdMatriz FROM emrOcorrencia OC WHERE OC.") + FiltroEmpresa() +
               QStringLiteral(" AND OC.flAnimal = 'M' AND OC.cdTipoOcorrencia = 5 AND OC.cdMatriz IS NOT NULL)");
    if (idadeAnestro > 0) sql << QStringLiteral("AND ") + idade + QStringLiteral(" >= ") + n(idadeAnestro);
    if (idadeMaxima > 0) sql << QStringLiteral("AND ") + idade + QStringLiteral(" <= ") + n(idadeMaxima);
    if (!listaRacas.isEmpty()) sql << QStringLiteral("AND M.cdRaca IN (") + listaRacas + QLatin1Char(')');
    sql << (ordem == 1 ? QStringLiteral("ORDER BY M.dtNascimento") : QStringLiteral("ORDER BY M.ID1"));
    ConvencoesSQL::Abre(query, sql.join(QLatin1Char('\n')));
}

void TmrSQLListasAnimais::RetornaCiosMarras(TvdQuery& query, const QString& cios, int idadeMinima, int idadeMaxima,
                                            const QDate& inicio, const QDate& fim) {
    TmrCustomSQL& s = mrSQLFirebird;
    const QString listaCios = ConvencoesSQL::FiltroCodigos(cios);
    const QString idadeNoCio = s.GetSQLDiferencaDias(QStringLiteral("O.dtOcorrencia"), QStringLiteral("M.dtNascimento"));
    auto rotulo = [&](const char* t) { return TmrCustomSQL::ComoTexto(s.TextoTraduzido(QString::fromUtf8(t)), 30); };
    const QString colunas =
        QStringLiteral("M.cdMatriz, ") + s.RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) +
        QStringLiteral(", M.dtEntrada, R.nmRaca, E.nmEntidade, O.dtOcorrencia, ") + s.GetSQLDiasAteHoje(QStringLiteral("M.dtEntrada")) +
        QStringLiteral(", ") + s.GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento")) + QStringLiteral(", O.CioMarra, IIF(O.dtOcorrencia IS NULL, NULL, ") +
        idadeNoCio + QStringLiteral("), CASE O.CioMarra WHEN 1 THEN ") + rotulo("Primeiro") + QStringLiteral(" WHEN 2 THEN ") +
        rotulo("Segundo") + QStringLiteral(" WHEN 3 THEN ") + rotulo("Terceiro") + QStringLiteral(" WHEN 4 THEN ") + rotulo("Quarto") +
        QStringLiteral(" WHEN 5 THEN ") + rotulo("Quinto") + QStringLiteral(" WHEN 6 THEN ") + rotulo("Sexto") + QStringLiteral(" ELSE ") +
        rotulo("Acima do Sexto") + QStringLiteral(" END, IIF(O.CioMarra > 0, ") + s.GetSQLDiasAdd(QStringLiteral("O.dtOcorrencia"), 21) +
        QStringLiteral(", M.dtEntrada)");
    QStringList sql;
    // the grouping collapses identical rows; Firebird groups by the expressions, so the
    // select list names them once and the GROUP BY repeats them without aliases
    sql << QStringLiteral("SELECT M.cdMatriz, ") + s.RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) +
               QStringLiteral(" AS Matriz, M.dtEntrada, R.nmRaca, E.nmEntidade, O.dtOcorrencia, ") +
               s.GetSQLDiasAteHoje(QStringLiteral("M.dtEntrada")) + QStringLiteral(" AS Dias, ") +
               s.GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento")) + QStringLiteral(" AS Idade, O.CioMarra AS Cios, IIF(O.dtOcorrencia IS NULL, NULL, ") +
               idadeNoCio + QStringLiteral(") AS IdadeNaOcorrencia, CASE O.CioMarra WHEN 1 THEN ") + rotulo("Primeiro") +
               QStringLiteral(" WHEN 2 THEN ") + rotulo("Segundo") + QStringLiteral(" WHEN 3 THEN ") + rotulo("Terceiro") +
               QStringLiteral(" WHEN 4 THEN ") + rotulo("Quarto") + QStringLiteral(" WHEN 5 THEN ") + rotulo("Quinto") +
               QStringLiteral(" WHEN 6 THEN ") + rotulo("Sexto") + QStringLiteral(" ELSE ") + rotulo("Acima do Sexto") +
               QStringLiteral(" END AS CioPrevisto, IIF(O.CioMarra > 0, ") + s.GetSQLDiasAdd(QStringLiteral("O.dtOcorrencia"), 21) +
               QStringLiteral(", M.dtEntrada) AS DataPrevisao")
        << QStringLiteral("FROM emrMatriz M") << QStringLiteral("INNER JOIN emrRaca R ON M.cdRaca = R.cdRaca")
        << QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade")
        << QStringLiteral("LEFT JOIN emrOcorrencia O ON O.cdMatriz = M.cdMatriz")
        << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND O.cdTipoOcorrencia = 5");
    if (inicio.isValid()) sql << QStringLiteral("AND O.dtOcorrencia >= ") + s.getFormatedDate(inicio);
    if (fim.isValid()) sql << QStringLiteral("AND O.dtOcorrencia <= ") + s.getFormatedDate(fim);
    if (idadeMinima > 0) sql << QStringLiteral("AND ") + idadeNoCio + QStringLiteral(" >= ") + n(idadeMinima);
    if (idadeMaxima > 0) sql << QStringLiteral("AND ") + idadeNoCio + QStringLiteral(" <= ") + n(idadeMaxima);
    if (!listaCios.isEmpty()) sql << QStringLiteral("AND IIF(O.CioMarra IS NOT NULL, O.CioMarra, 1) IN (") + listaCios + QLatin1Char(')');
    sql << QStringLiteral("GROUP BY ") + colunas << QStringLiteral("ORDER BY O.CioMarra");
    ConvencoesSQL::Abre(query, sql.join(QLatin1Char('\n')));
}

void TmrSQLListasAnimais::InsereMarrasGrupoFormulario(TvdQuery& query) {
    QStringList selecao;
    TmrSQLSelecaoMarras::RetornaSelecaoMarrasFormulario(selecao, false);
    QStringList sql;
    sql << QStringLiteral("INSERT INTO emrGrupoFormularioMarra (cdMarra, cdEmpresa, Marra, Ordem)")
        << QStringLiteral("SELECT G.cdMatriz, G.cdEmpresa, G.ID1, 9999999 FROM (") + selecao.join(QLatin1Char('\n')) + QStringLiteral(") G")
        << QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM emrGrupoFormularioMarra X WHERE X.cdMarra = G.cdMatriz)");
    ConvencoesSQL::Executa(query, sql.join(QLatin1Char('\n')));
}
