// Female stock graphs (see mrSQLGraficosEstoqueFemeas.h).
#include "data/reports/mrSQLGraficosEstoqueFemeas.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

using namespace ConvencoesGraficos;

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

QString dbl(const QString& x) { return QStringLiteral("CAST(") + x + QStringLiteral(" AS DOUBLE PRECISION)"); }

QString estoqueDiaADia() { return RetornaTabelaTemp(QStringLiteral("EstoqueDiaADia")); }

// Days of Datas in the range, not after today, of the farms read. The farm is compared off its
// index: joined day by day, the index would hand every day of the farm to each day looked up.
QStringList diasAteHoje(const QString& coluna, const QDate& DataInicial, const QDate& DataFinal) {
    return {QStringLiteral("WHERE ") + ConvencoesSQL::FiltroEmpresaSemIndice(QStringLiteral("AD")),
            QStringLiteral("AND ") + coluna + QStringLiteral(" >= ") + s().getFormatedDate(DataInicial),
            QStringLiteral("AND ") + coluna + QStringLiteral(" <= ") + s().getFormatedDate(DataFinal),
            QStringLiteral("AND ") + coluna + QStringLiteral(" <= ") + s().GetSQLDataCorrente()};
}

QString condicaoFemeas(int Femeas) {
    switch (Femeas) {
    case TmrSQLGraficosEstoqueFemeas::FemeasTodas: return {};
    case TmrSQLGraficosEstoqueFemeas::FemeasMatrizes: return QStringLiteral("AND M.Ciclo > 0");
    case TmrSQLGraficosEstoqueFemeas::FemeasMarras: return QStringLiteral("AND M.Ciclo = 0");
    default: throw EvdErro(QStringLiteral("Opção de fêmeas inválida: %1.").arg(Femeas));
    }
}

// The females' farm (a sow's own row: the register's) and breed, so that a filter made from any
// grouped graph reads here. The sow's farm is looked up, not joined: an outer join inside the
// join nest would keep the day's condition from reaching the day table's index.
QStringList juncoesFemea() {
    return {JuncaoEmpresa(QStringLiteral("COALESCE(M.cdEmpresa, (SELECT MT.cdEmpresa FROM emrMatriz MT WHERE MT.cdMatriz = M.cdMatriz))")),
            QStringLiteral("  LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca")};
}

// A single number read on the auxiliary query (0 when nothing is read).
double le(TvdQuery& Auxiliar, const QStringList& sql) {
    ConvencoesSQL::Abre(Auxiliar, sql.join(QLatin1Char('\n')));
    const double v = Auxiliar.Eof() || Auxiliar.Fields(0).IsNull() ? 0 : Auxiliar.Fields(0).AsFloat();
    Auxiliar.Close();
    return v;
}

}  // namespace

void TmrSQLGraficosEstoqueFemeas::RetornaGraficoEstoqueFemeas(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                              const QDate& DataFinal, const TFiltros& Filtros, bool Resumido) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    QStringList tbl1{QStringLiteral("SELECT AD.Data, AD.Semana, AD.AnoSemana, AD.AnoGrupo, AD.nuGrupo, AD.DataInicioGrupo,")};
    if (Resumido) {
        tbl1 << QStringLiteral("  SUM(AD.Valor) + SUM(AD.SaldoMarras) AS SomaAnimais, SUM(AD.Valor) AS SomaMatrizes, SUM(AD.SaldoMarras) AS SomaMarras")
             << QStringLiteral("FROM ") + TabelaDatas() + QStringLiteral(" AD");
    } else {
        // The females' conditions go in the join: a day without any female counts as a day of
        // none. Their farm and breed come along for the filters made from the grouped graph.
        // a row holds Quantidade females
        tbl1 << QStringLiteral("  COALESCE(SUM(M.Quantidade), 0) AS SomaAnimais, SUM(IIF(M.Ciclo > 0, M.Quantidade, 0)) AS SomaMatrizes,")
             << QStringLiteral("  SUM(IIF(M.Ciclo = 0, M.Quantidade, 0)) AS SomaMarras") << QStringLiteral("FROM ") + TabelaDatas() + QStringLiteral(" AD")
             << QStringLiteral("  LEFT JOIN (") + estoqueDiaADia() + QStringLiteral(" M") << juncoesFemea()
             << QStringLiteral("  ) ON M.Data = AD.Data AND M.flSituacao = 'A'");
        for (const QString& f : LinhasFiltros(Filtros, TRegraFiltro::A)) tbl1 << QStringLiteral("    ") + f;
    }
    tbl1 << diasAteHoje(QStringLiteral("AD.Data"), DataInicial, DataFinal)
         << QStringLiteral("GROUP BY AD.Data, AD.Semana, AD.AnoSemana, AD.AnoGrupo, AD.nuGrupo, AD.DataInicioGrupo");

    const QString t = QStringLiteral("tbl1.Data");
    QStringList l{QStringLiteral("SELECT T.*, CAST(SomaAnimais AS DOUBLE PRECISION) / Intervalo AS TotalAnimais,"),
                  QStringLiteral("  CAST(SomaMatrizes AS DOUBLE PRECISION) / Intervalo AS TotalMatrizes,"),
                  QStringLiteral("  CAST(SomaMarras AS DOUBLE PRECISION) / Intervalo AS TotalMarras"),
                  QStringLiteral("FROM (SELECT SUM(tbl1.SomaAnimais) AS SomaAnimais, SUM(tbl1.SomaMatrizes) AS SomaMatrizes,"),
                  QStringLiteral("  SUM(tbl1.SomaMarras) AS SomaMarras, IIF(COUNT(tbl1.Data) > 0, COUNT(tbl1.Data), 1) AS Intervalo,"),
                  QStringLiteral("  ") + ColunasPeriodo(t, TipoPeriodo), QStringLiteral("FROM (")};
    l << tbl1 << QStringLiteral(") tbl1") << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(t, TipoPeriodo) << QStringLiteral(") T");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

void TmrSQLGraficosEstoqueFemeas::RetornaGraficoDistribuicaoEstoque(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                                    const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                                    int TipoPeriodo, int Categoria, int Femeas, bool PorClasses) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    const QString femeas = condicaoFemeas(Femeas);
    QString descricao, ordem, grupo, ordenacao = QStringLiteral("Ordem"), estado;
    switch (Categoria) {
    case 2: {
        const auto t = [](const QString& texto) { return TmrCustomSQL::ComoTexto(s().TextoTraduzido(texto)); };
        descricao = QStringLiteral("IIF(M.flEstadoReprodutivo = 'G', ") + t(QStringLiteral("Gestantes")) +
                    QStringLiteral(", IIF(M.flEstadoReprodutivo = 'L', ") + t(QStringLiteral("Lactantes")) + QStringLiteral(", IIF(M.Ciclo = 0, ") +
                    t(ContextoGranja.Termo(1).plural) + QStringLiteral(", ") + t(QStringLiteral("Vazias")) + QStringLiteral(")))");
        ordem = QStringLiteral("IIF(M.flEstadoReprodutivo = 'G', 3, IIF(M.flEstadoReprodutivo = 'L', 4, IIF(M.Ciclo = 0, 1, 2)))");
        grupo = descricao + QStringLiteral(", ") + ordem;
        // An empty female may carry 'V' or no state: one bar for both.
        estado = QStringLiteral("MAX(M.flEstadoReprodutivo) AS flEstadoReprodutivo, ");
        break;
    }
    case 3:
        if (PorClasses) {
            const TClassesGrafico c = Classes(Auxiliar, QStringLiteral("CCO"), QStringLiteral("M.Ciclo"));
            descricao = c.descricao;
            ordem = c.ordem;
            grupo = c.descricao + QStringLiteral(", ") + c.ordem;
        } else {
            descricao = ordem = grupo = QStringLiteral("M.Ciclo");
        }
        break;
    case 4:
        descricao = QStringLiteral("R.nmRaca");
        ordem = QStringLiteral("R.cdRaca");
        grupo = QStringLiteral("R.cdRaca, R.nmRaca");
        ordenacao = QStringLiteral("Descricao");
        break;
    case CategoriaGranja:
        descricao = QStringLiteral("E.nmEmpresa");
        ordem = QStringLiteral("E.cdEmpresa");
        grupo = QStringLiteral("E.cdEmpresa, E.nmEmpresa");
        break;
    default: throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(Categoria));
    }
    const QString periodo = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);

    // D: the days counted, only the filters from a period bar narrowing them
    QStringList dias{QStringLiteral("SELECT COUNT(AD.Data) FROM ") + TabelaDatas() + QStringLiteral(" AD")};
    dias << diasAteHoje(QStringLiteral("AD.Data"), DataInicial, DataFinal);
    if (!periodo.isEmpty()) dias << periodo;
    for (const TFiltro& f : Filtros)
        if (f.chave == ChaveFiltroAno) dias << LinhasFiltros({f}, TRegraFiltro::C);
    const double d = le(Auxiliar, dias);
    // written as a double: a decimal literal would make the division exact to two places
    const QString D = dbl(s().getFormatedFloat(d > 0 ? d : 1));

    // The range on the day table: read day by day, each day's females come by the day index.
    // N, the females per day of every group, is the groups' integer sums added over the window
    // and divided by D in the statement itself, so that the shares add up to 100 exactly.
    QStringList l{QStringLiteral("SELECT ") + (estado.isEmpty() ? QString() : QStringLiteral("EXT.flEstadoReprodutivo, ")) +
                      QStringLiteral("EXT.Descricao, EXT.Ordem, EXT.Quantidade, EXT.Quantidade / IIF(EXT.N > 0, EXT.N, 1) * 100 AS perc, ") +
                      ColunaLegenda(),
                  QStringLiteral("FROM (SELECT ") + estado + descricao + QStringLiteral(" AS Descricao, ") + ordem + QStringLiteral(" AS Ordem,"),
                  QStringLiteral("  SUM(M.Quantidade) / ") + D + QStringLiteral(" AS Quantidade,"),
                  QStringLiteral("  ") + dbl(QStringLiteral("SUM(SUM(M.Quantidade)) OVER ()")) + QStringLiteral(" / ") + D + QStringLiteral(" AS N"),
                  QStringLiteral("FROM ") + estoqueDiaADia() + QStringLiteral(" M"),
                  QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = M.Data")};
    l << juncoesFemea() << diasAteHoje(QStringLiteral("AD.Data"), DataInicial, DataFinal) << QStringLiteral("AND M.flSituacao = 'A'");
    if (!femeas.isEmpty()) l << femeas;
    if (!periodo.isEmpty()) l << periodo;
    l << LinhasFiltros(Filtros, TRegraFiltro::C);
    l << QStringLiteral("GROUP BY ") + grupo << QStringLiteral(") EXT") << QStringLiteral("ORDER BY ") + ordenacao;
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

QDate TmrSQLGraficosEstoqueFemeas::RetornaDataFinalPeriodo(TvdQuery& Query, int NumeroPeriodo, const QDate& DataInicial,
                                                           const QDate& DataFinal, int TipoPeriodo, const TFiltros& Filtros) {
    ExigeTipoPeriodo(TipoPeriodo);
    QStringList l{QStringLiteral("SELECT MAX(AD.Data) AS DataFinal FROM ") + TabelaDatas() + QStringLiteral(" AD"),
                  QStringLiteral("WHERE AD.") + FiltroEmpresa(), QStringLiteral("AND AD.Data >= ") + s().getFormatedDate(DataInicial),
                  QStringLiteral("AND AD.Data <= ") + s().getFormatedDate(DataFinal)};
    const QString periodo = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);
    if (!periodo.isEmpty()) l << periodo;
    l << LinhasFiltros(Filtros, TRegraFiltro::C);
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
    if (Query.Eof() || Query.FieldByName(QStringLiteral("DataFinal")).IsNull()) return {};
    return Query.FieldByName(QStringLiteral("DataFinal")).AsDate();
}
