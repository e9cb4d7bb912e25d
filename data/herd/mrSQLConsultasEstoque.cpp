// Lookups of the pharmacy and the material store: the suggested sale price, the stock and
// cost of one item at a date, the end of the withdrawal period of a lot, the consumptions
// tied to a lot and whether an item was ever used.
#include "data/herd/mrCustomSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"

namespace {

// Stock and cost of the item after the rebuild: the work table's last day up to the date;
// with cost basis "C" the cost is the last purchase price instead.
void estoqueCusto(TmrCustomSQL& s, TvdQuery& query, const QString& tabelaTrabalho, const QString& lancamentos, const QString& chave,
                  const QString& codigo, const QString& tipoCalculo, const QDate& data, double& custo, double& estoque) {
    const QString cd = TmrCustomSQL::CodigoSQL(codigo);
    // The same condition serves both queries below, as the work table and the entries table both
    // name their date column dtLancamento.
    const QString limite = TmrCustomSQL::DataInformada(data) ? QStringLiteral("AND dtLancamento <= ") + s.getFormatedDate(data) : QString();
    QStringList l{QStringLiteral("SELECT qtEstoqueAtual, vlCustoAtual"), QStringLiteral("FROM ") + RetornaTabelaTemp(tabelaTrabalho),
                  QStringLiteral("WHERE ") + chave + QStringLiteral(" = ") + cd};
    if (!limite.isEmpty()) l << limite;
    // Newest first, and only the first row is read, so that row is the state at the requested date
    // even if nothing was entered on that very day.
    l << QStringLiteral("ORDER BY dtLancamento DESC");
    query.Close();
    query.SQL() = l;
    query.Open();
    // With no row up to the date, custo and estoque keep the values the caller passed in, so
    // callers should set them beforehand.
    if (!query.IsEmpty()) {
        custo = query.FieldByName(QStringLiteral("vlCustoAtual")).AsFloat();
        estoque = query.FieldByName(QStringLiteral("qtEstoqueAtual")).AsFloat();
    }
    // The stock always comes from the work table; basis "C" replaces only the cost.
    if (tipoCalculo.trimmed() != QLatin1String("C")) return;
    l = QStringList{QStringLiteral("SELECT vlUnitario"), QStringLiteral("FROM ") + lancamentos,
                    QStringLiteral("WHERE flTipoLancamento in ('S','C','P') "), QStringLiteral("AND ") + chave + QStringLiteral(" = ") + cd,
                    QStringLiteral("AND ") + FiltroEmpresa()};
    if (!limite.isEmpty()) l << limite;
    l << QStringLiteral("ORDER BY dtLancamento DESC");
    query.Close();
    query.SQL() = l;
    query.Open();
    // If no such entry exists, the cost read from the work table stands.
    if (!query.IsEmpty()) custo = query.FieldByName(QStringLiteral("vlUnitario")).AsFloat();
}

}  // namespace

// The rebuild has to run first, because the lookup reads the work table it leaves behind. Both use
// the same query object, so any result the caller had open in it is lost.
void TmrCustomSQL::RetornaEstoqueCustoVacina(TvdQuery& query, const QString& cdVacina, const QString& tipoCalculo, const QDate& data,
                                             double& custo, double& estoque) {
    RecalculaCustoVacina(query, cdVacina);
    estoqueCusto(*this, query, QStringLiteral("EstoqueCustoVacina"), QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdVacina"),
                 cdVacina, tipoCalculo, data, custo, estoque);
}

// Same order as for vaccines, with the material's own rebuild, work table and entries table.
void TmrCustomSQL::RetornaEstoqueCustoMaterial(TvdQuery& query, const QString& cdMaterial, const QString& tipoCalculo,
                                               const QDate& data, double& custo, double& estoque) {
    CalculaEstoqueCustoMaterial(query, cdMaterial);
    estoqueCusto(*this, query, QStringLiteral("EstoqueCustoMaterial"), QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdMaterial"),
                 cdMaterial, tipoCalculo, data, custo, estoque);
}

// preco first receives the item's cost and is then raised by the configured percentage. It returns
// false when no cost above zero was found, and preco is then no suggestion, though estoque may
// already have been filled.
bool TmrCustomSQL::RetornaPercentualVenda(TvdQuery& query, const QString& tipoProduto, const QString& cdItem,
                                          const QString& /*tipoLancamentoRacao*/, const QDate& data, double& preco, double& estoque) {
    preco = 0;
    double percentual = 0;
    QString tipoCalculo;
    const QString tipo = tipoProduto.trimmed();
    // The type is stored as one letter, normally the first of the name. "Mistura" needs an
    // exception because its M is already used by "Material".
    const QString letra = tipo == QLatin1String("Mistura") ? QStringLiteral("T") : tipo.left(1).toUpper();
    AbreTexto(query, {QStringLiteral("SELECT * FROM emrPercentualVenda"), QStringLiteral("WHERE flTipo =") + getFormatedString(letra),
                      QStringLiteral("AND ") + FiltroEmpresa()});
    // Without a configured row the percentage stays 0 and the basis empty, so the suggestion is
    // simply the work table's cost.
    if (!query.IsEmpty()) {
        percentual = query.FieldByName(QStringLiteral("percentual")).AsFloat();
        tipoCalculo = query.FieldByName(QStringLiteral("flTipoCalculo")).AsString().trimmed();
    }
    if (tipo == QLatin1String("Vacina"))
        RetornaEstoqueCustoVacina(query, cdItem, tipoCalculo, data, preco, estoque);
    else if (tipo == QLatin1String("Material"))
        RetornaEstoqueCustoMaterial(query, cdItem, tipoCalculo, data, preco, estoque);
    // rations, products and mixtures have no price lookup of their own: no suggestion
    if (preco <= 0) return false;
    // A cost of 8.00 with a percentage of 25 becomes 8.00 + 2.00 = 10.00.
    preco += preco * percentual / 100;
    return true;
}

// Returns the latest withdrawal end among the lot's vaccine entries that is still after data, or a
// null QDate if there is none. An entry of 10 March with 21 days ends on 31 March and outranks one
// of 15 March with 7 days, which ends on 22 March.
QDate TmrCustomSQL::RetornaCarenciaLote(TvdQuery& query, const QString& cdFase, const QDate& data, const QString& cdLote) {
    // The date is turned into a day number, the vaccine's days are added and the sum is turned
    // back into a date. The expression is used in both the MAX and the filter, so the two cannot
    // drift apart.
    const QString fim = GetSQLIntToDate(GetSQLDateToInt(QStringLiteral("LV.dtLancamento"), true) + QStringLiteral("+V.nuDiasCarencia"));
    QStringList l{QStringLiteral("SELECT MAX(") + fim + QStringLiteral(") AS dtVencimentoCarencia"),
                  QStringLiteral("FROM emrLancamentoVacina AS LV INNER JOIN emrVacina AS V ON LV.cdVacina = V.cdVacina"),
                  QStringLiteral("WHERE LV.") + FiltroEmpresa()};
    if (!cdFase.trimmed().isEmpty()) l << QStringLiteral("AND LV.cdFase = ") + CodigoSQL(cdFase);
    // The comparison is strict: an end that falls on data itself no longer counts.
    l << QStringLiteral("AND LV.cdLote =") + CodigoSQL(cdLote) << QStringLiteral("AND (") + fim + QStringLiteral(")>") + getFormatedDate(data);
    AbreTexto(query, l);
    if (query.IsEmpty()) return {};
    const TvdField f = query.FieldByName(QStringLiteral("dtVencimentoCarencia"));
    // MAX without grouping yields one row even when nothing matches, so the null test, not
    // IsEmpty, detects the absence of a pending withdrawal.
    return f.IsNull() ? QDate() : f.AsDate();
}

namespace {

// Shared by vaccines and materials, which differ only in the table and its origin column. It keeps
// entries of type 'U' whose origin is filled, and the inner join limits them to entries with an
// existing lot even when no lot code is given. The rows stay open in query for the caller.
bool consumoLote(TmrCustomSQL& s, TvdQuery& query, const QString& tabela, const QString& origem, const QString& cdLote,
                 const QString& situacoes) {
    QStringList l{QStringLiteral("SELECT *"), QStringLiteral("FROM ") + tabela + QStringLiteral(" AS LR INNER JOIN emrLote AS LO"),
                  QStringLiteral("ON LR.cdLote = LO.cdLote"), QStringLiteral("WHERE LR.") + FiltroEmpresa(),
                  QStringLiteral("AND LR.flTipoLancamento = 'U'"), QStringLiteral("AND LR.") + origem + QStringLiteral(" IS NOT NULL")};
    if (!cdLote.trimmed().isEmpty()) l << QStringLiteral("AND LO.cdLote =") + TmrCustomSQL::CodigoSQL(cdLote);
    // The situation belongs to the lot, not to the entry, hence the LO alias; a blank list accepts
    // lots in any situation.
    if (!situacoes.trimmed().isEmpty()) l << QStringLiteral("AND LO.flSituacao IN (") + s.ListaTextosSQL(situacoes) + QLatin1Char(')');
    query.Close();
    query.SQL() = l;
    query.Open();
    return !query.IsEmpty();
}

}  // namespace

bool TmrCustomSQL::RetornaConsumoVacinaLote(TvdQuery& query, const QString& cdLote, const QString& situacoes) {
    return consumoLote(*this, query, QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacinaOrigem"), cdLote, situacoes);
}

bool TmrCustomSQL::RetornaConsumoMaterialLote(TvdQuery& query, const QString& cdLote, const QString& situacoes) {
    return consumoLote(*this, query, QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterialOrigem"), cdLote,
                       situacoes);
}

// Entries of type 'S' do not count as use, so a material that has only those gives false.
bool TmrCustomSQL::RetornaLancamentosMaterialUso(TvdQuery& query, const QString& cdMaterial) {
    AbreTexto(query, {QStringLiteral("SELECT cdMaterial"), QStringLiteral("FROM emrLancamentoMaterial"),
                      QStringLiteral("WHERE cdMaterial = ") + CodigoSQL(cdMaterial), QStringLiteral("AND flTipoLancamento <> 'S'")});
    return !query.IsEmpty();
}
