// The rules every graph query follows (see ConvencoesGraficos.h).
#include "data/reports/ConvencoesGraficos.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/Intervalos.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

namespace ConvencoesGraficos {

namespace {

// "AD.Data" gives "AD"; a column without a dot gives an empty alias.
QString aliasDe(const QString& colunaData) {
    return colunaData.contains(QLatin1Char('.')) ? colunaData.section(QLatin1Char('.'), 0, 0) : QString();
}

}  // namespace

// The expression builders below call this before composing any SQL, so a wrong kind ends in an
// exception and not in a malformed statement.
void ExigeTipoPeriodo(int tipoPeriodo) {
    switch (tipoPeriodo) {
    case tpMes: case tpTrimestre: case tpSemestre: case tpAno: case tpSemana: case tpGrupo: return;
    default: throw EvdErro(QStringLiteral("Tipo de período inválido: %1.").arg(tipoPeriodo));
    }
}

QString TabelaDatas() { return RetornaTabelaTemp(QStringLiteral("Datas")); }

QString ExpressaoPeriodo(const QString& colunaData, int tipoPeriodo, bool inicioGrupo) {
    ExigeTipoPeriodo(tipoPeriodo);
    // The batch start is dropped for kinds other than tpGrupo, so callers may pass the flag
    // without checking the kind themselves.
    return mrSQLFirebird.RetornaExpressaoPeriodoDatas(colunaData, tipoPeriodo, inicioGrupo && tipoPeriodo == tpGrupo);
}

QString ExpressaoAno(const QString& colunaData, int tipoPeriodo) {
    ExigeTipoPeriodo(tipoPeriodo);
    return mrSQLFirebird.GetSQLAnoCampo(colunaData, aliasDe(colunaData), tipoPeriodo);
}

QString ColunasPeriodo(const QString& colunaData, int tipoPeriodo, bool comContPeriodo, bool inicioGrupo) {
    QString r = ExpressaoAno(colunaData, tipoPeriodo) + QStringLiteral(" AS Ano, ");
    if (comContPeriodo) r += QStringLiteral("1 AS ContPeriodo, ");
    // The batch start gets a column and name of its own here, which is why ExpressaoPeriodo is
    // called below without the flag: its two-column form could not take the single name Periodo.
    if (inicioGrupo && tipoPeriodo == tpGrupo)
        r += aliasDe(colunaData) + QStringLiteral(".DataInicioGrupo AS DataInicioGrupo, ");
    return r + ExpressaoPeriodo(colunaData, tipoPeriodo) + QStringLiteral(" AS Periodo");
}

// Pass the same kind and inicioGrupo as to ColunasPeriodo. Here the flag does go through, so
// DataInicioGrupo joins the grouping; left out, the select list would hold a column that is not
// grouped.
QString AgrupamentoPeriodo(const QString& colunaData, int tipoPeriodo, bool inicioGrupo) {
    return ExpressaoAno(colunaData, tipoPeriodo) + QStringLiteral(", ") + ExpressaoPeriodo(colunaData, tipoPeriodo, inicioGrupo);
}

QString CondicaoPeriodoSelecionado(const QString& colunaData, int tipoPeriodo, int numeroPeriodo) {
    ExigeTipoPeriodo(tipoPeriodo);
    // tpAno is 1, the smallest of the accepted kinds, so "<=" means the year here. The kind is
    // checked before this, so an invalid one is refused even when no period was chosen.
    if (numeroPeriodo == 0 || tipoPeriodo <= tpAno) return {};
    return QStringLiteral("AND ") + ExpressaoPeriodo(colunaData, tipoPeriodo) + QStringLiteral(" = ") + QString::number(numeroPeriodo);
}

TFiltro FiltroAno(const QString& colunaData, int tipoPeriodo, int ano, const QString& legenda) {
    // Without a caption the year itself is shown. The closing -1 says that the filter comes from
    // no series of the chart.
    return {ChaveFiltroAno, legenda.isEmpty() ? QString::number(ano) : legenda,
            ExpressaoAno(colunaData, tipoPeriodo) + QStringLiteral(" = ") + QString::number(ano), -1};
}

TFiltro FiltroCategoria(int categoria, const QString& expressao, const QVariant& codigo, const QString& legenda) {
    QString valor;
    // A comparison "= NULL" is never true in SQL, so a bar without a code needs its own form of
    // condition to find its rows.
    if (!codigo.isValid() || codigo.isNull()) {
        return {categoria, legenda, expressao + QStringLiteral(" IS NULL"), -1};
    }
    // The variant's type decides how the value is written: whole numbers as digits, decimals
    // through NumeroSQL, and other types as quoted text. The code therefore has to arrive with the
    // type of its column, since a number held as a string would be compared as text.
    switch (codigo.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Short:
        valor = QString::number(codigo.toLongLong());
        break;
    case QMetaType::Double: case QMetaType::Float: valor = NumeroSQL(codigo.toDouble(), 5); break;
    default: valor = TextoSQL(codigo.toString()); break;
    }
    return {categoria, legenda, expressao + QStringLiteral(" = ") + valor, -1};
}

bool AplicaFiltro(const TFiltro& filtro, TRegraFiltro regra) {
    switch (regra) {
    case TRegraFiltro::A: return filtro.chave != ChaveFiltroAno;
    case TRegraFiltro::B: return filtro.chave != ChaveFiltroAno && filtro.chave != 1;
    case TRegraFiltro::C: return true;
    }
    // Reached just for a value outside the three enumerators; the filter is then applied, not
    // dropped.
    return true;
}

QStringList LinhasFiltros(const TFiltros& filtros, TRegraFiltro regra) {
    QStringList l;
    // The parentheses keep an OR inside one condition from escaping the AND that joins it to the
    // rest of the query.
    for (const TFiltro& f : filtros)
        if (AplicaFiltro(f, regra) && !f.condicao.trimmed().isEmpty()) l << QStringLiteral("AND (") + f.condicao + QLatin1Char(')');
    return l;
}

QString JuncaoEmpresa(const QString& colunaEmpresa) { return mrSQLFirebird.RetornaJuncaoEmpresa(colunaEmpresa); }

QString ColunaLegenda() { return QStringLiteral("'legenda' as nmLegenda"); }

QString TipoClasse(const QString& prefixo, int fase) { return prefixo + QString::number(fase); }

// The auxiliary query lends its connection and is not itself opened here. Caption and sort key are
// filled by one call, so both rest on the same class limits.
TClassesGrafico Classes(TvdQuery& auxiliar, const QString& tipo, const QString& valor, const QString& semClasse) {
    TClassesGrafico c;
    ListaSQL::GetSQLIntervalos(*auxiliar.Connection(), tipo, QString::number(OrdemSemClasse), Traduz(semClasse), c.ordem, c.descricao,
                               valor);
    return c;
}

TClassesGrafico ClassesResumidas(TvdQuery& auxiliar, const QString& tipo, const QString& valor) {
    TClassesGrafico c;
    ListaSQL::GetSQLIntervalosResumido(*auxiliar.Connection(), tipo, c.ordem, c.descricao, valor);
    return c;
}

QString NomeTabelaCruzamento(int numeroTabela) { return QStringLiteral("DadosCruzamentos") + QString::number(numeroTabela); }

QString RetornaGraficoTotaisReproducao(int numeroTabela, QChar tipoOrdem) {
    // The number becomes part of a table name, where a minus sign would not be valid.
    if (numeroTabela < 0) throw EvdErro(QStringLiteral("Número de tabela de cruzamento inválido: %1.").arg(numeroTabela));
    // The work-table registry runs the RECREATE as DDL committed on its own, so the INSERT
    // that follows sees the new, empty table.
    mrSQLFirebird.RegistraTabelaDadosCruzamentos(QString::number(numeroTabela), tipoOrdem);
    return RetornaTabelaTemp(NomeTabelaCruzamento(numeroTabela));
}

// The text is parsed and printed again, so what enters the statement is a number and not the
// caller's string: " 07 " becomes "7", while "7a" or an empty text throws.
QString CodigoTipoOcorrencia(const QString& tipo) {
    bool ok = false;
    const int n = tipo.trimmed().toInt(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Tipo de ocorrência inválido: %1.").arg(tipo));
    return QString::number(n);
}

}  // namespace ConvencoesGraficos
